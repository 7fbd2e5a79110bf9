// The classes a descriptor or a generic signature of a class file names: field descriptors
// ("[Ljava/lang/String;"), method descriptors ("(ILjava/util/List;)V") and the signatures of
// classes, methods and fields with their type parameters, type arguments, wildcards, type
// variables and nested types ("<T:Ljava/lang/Object;>Lcom/x/Outer<TT;>.Inner;").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace classdrop {

// The binary names of the classes the text names, in its order, repeats kept: a nested type
// written after its outer one's type arguments counts as both ("com/x/Outer" and
// "com/x/Outer$Inner"); primitive types and type variables name none. Nothing when the text is
// not one of these forms whole (a member's name, an attribute's name, a file name, ...), or when
// its names together would be more than 16 times as long as the text (nested types deeper than
// any program declares: each one's name repeats its outer ones').
std::optional<std::vector<std::wstring>> ClassesInTypeSignature(std::wstring_view text);

}  // namespace classdrop
