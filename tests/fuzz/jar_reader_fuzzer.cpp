// The jar reader over any bytes, and over jars made around any manifest text:
//  - any bytes: every read lies within the file and the reads add up to little more than the
//    end of the file, its directory (twice) and two entries; the answer is a main class (with or without
//    a version) or a problem, never both; reading again gives the same answer;
//  - a jar (stored or deflated) around fuzzed manifest text: the reader finds exactly the main
//    class the manifest parser finds in that text alone, and that class's version, so the zip
//    layer adds nothing and loses nothing.
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "jar_manifest.h"
#include "jar_reader.h"
#include "zip_builder.h"

namespace {

void Require(bool holds) {
    if (!holds) std::abort();
}

class CheckedFile final : public classdrop::RandomAccessFile {
public:
    explicit CheckedFile(const std::vector<std::uint8_t>& fileBytes) : bytes(fileBytes) {}
    std::uint64_t Size() override { return bytes.size(); }
    bool ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) override {
        Require(offset <= bytes.size() && into.size() <= bytes.size() - offset);
        read += into.size();
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), into.size(), into.begin());
        return true;
    }
    std::uint64_t read = 0;

private:
    const std::vector<std::uint8_t>& bytes;
};

std::vector<std::uint8_t> RawDeflate(const std::string& text) {
    z_stream stream{};
    Require(deflateInit2(&stream, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK);
    std::vector<std::uint8_t> out(deflateBound(&stream, text.size()));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    Require(deflate(&stream, Z_FINISH) == Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

void AnyBytes(const std::vector<std::uint8_t>& bytes) {
    CheckedFile file(bytes);
    const classdrop::JarMainClass jar = classdrop::ReadJarMainClass(file);
    // The end (64 KiB and the record), the zip64 records, the directory twice, two local headers;
    // the two entries' data lie within the file too.
    Require(file.read <= 65557 + 76 + 4 * bytes.size() + 60);
    if (jar.Problem == classdrop::JarProblem::None) {
        Require(!jar.MainClass.empty());
    } else {
        Require(jar.MainClass.empty() && !jar.Version);
    }
    CheckedFile again(bytes);
    Require(classdrop::ReadJarMainClass(again) == jar);
}

void AroundManifest(const std::string& manifest, bool deflated) {
    const std::optional<std::string> mainClass = classdrop::ManifestMainClass(manifest);
    classdrop::fixtures::ZipBuilder builder;
    const std::string name = "META-INF/MANIFEST.MF";
    builder.Add(deflated ? classdrop::fixtures::ZipBuilder::Entry{name, RawDeflate(manifest), 8, 0, manifest.size()}
                         : classdrop::fixtures::ZipBuilder::Entry{name, {manifest.begin(), manifest.end()}, 0, 0, 0});
    if (mainClass) {
        std::string entry = *mainClass;
        for (char& c : entry) c = c == '.' ? '/' : c;
        builder.Add(entry + ".class", std::string("\xCA\xFE\xBA\xBE\0\0\0\x41", 8));
    }
    const std::vector<std::uint8_t> bytes = builder.Bytes();
    CheckedFile file(bytes);
    const classdrop::JarMainClass jar = classdrop::ReadJarMainClass(file);
    if (!mainClass) {
        Require(jar.Problem == classdrop::JarProblem::NoMainClass);
        return;
    }
    Require(jar.Problem == classdrop::JarProblem::None && jar.MainClass == *mainClass);
    Require(jar.Version == classdrop::ClassFileVersion{65, 0});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::vector<std::uint8_t> rest(data + 1, data + size);
    switch (data[0] % 3) {
        case 0: AnyBytes(rest); break;
        case 1: AroundManifest(std::string(rest.begin(), rest.end()), false); break;
        default: AroundManifest(std::string(rest.begin(), rest.end()), true); break;
    }
    return 0;
}
