#!/usr/bin/env python3
"""Writes a C++ source that embeds files as byte arrays:
embed_files.py OUT.cpp [--function NAME] NAME=PATH...   (the function is EmbeddedFile unless named)

The tests get their fixtures compiled in, so they run the same natively and under Wine, whatever
the current folder."""
import sys

out, pairs = sys.argv[1], sys.argv[2:]
function = "EmbeddedFile"
if pairs[:1] == ["--function"]:
    function, pairs = pairs[1], pairs[2:]
lines = ['#include "embedded_files.h"', "", "#include <map>", "#include <string>", "",
         "namespace classdrop::fixtures {", "namespace {", ""]
for index, pair in enumerate(pairs):
    name, path = pair.split("=", 1)
    data = open(path, "rb").read()
    body = ",".join(str(b) for b in data)
    lines.append("const std::uint8_t kFile%d[] = {%s};  // %s" % (index, body, name))
lines += ["", "}  // namespace", "",
          "std::span<const std::uint8_t> %s(std::string_view name) {" % function,
          "    static const std::map<std::string, std::span<const std::uint8_t>, std::less<>> files = {"]
for index, pair in enumerate(pairs):
    lines.append('        {"%s", kFile%d},' % (pair.split("=", 1)[0], index))
lines += ["    };", "    const auto found = files.find(name);",
          "    return found == files.end() ? std::span<const std::uint8_t>() : found->second;", "}", "",
          "}  // namespace classdrop::fixtures", ""]
open(out, "w").write("\n".join(lines))
