#include "java_arguments.h"

namespace classdrop {

std::wstring FileArgumentForJava(std::wstring_view fileName) {
    if (fileName.starts_with(L'-') || fileName.starts_with(L'@')) return L".\\" + std::wstring(fileName);
    return std::wstring(fileName);
}

}  // namespace classdrop
