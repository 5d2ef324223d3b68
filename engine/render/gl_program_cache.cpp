/*
 * Saves linked program binaries to disk and restores them, one file per driver and pair of
 * sources. Store writes a header followed by the driver's blob; Load returns a program only if the
 * header, the digest and finally the driver accept the file. Failures are silent: Load gives 0, on
 * which GlProgram::Build compiles and calls Store again, while a failed Store merely leaves
 * nothing new for the next start.
 */
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "engine/render/gl_program_cache_internal.h"

namespace engine::render {
namespace {

constexpr std::uint32_t kMagic = 0x42475250;  // "PRGB"
// Raise this when Header or the meaning of its fields changes, so that Load refuses files written
// the old way.
constexpr std::uint32_t kLayout = 1;

// Written and read as raw memory. The field order leaves no padding: 4 + 4 + 8 + 8 + 4 + 4 = 32
// bytes.
struct Header {
    std::uint32_t magic = kMagic;
    std::uint32_t layout = kLayout;
    std::uint64_t key = 0;
    std::uint64_t blob_digest = 0;
    std::uint32_t format = 0;
    std::uint32_t length = 0;
};

// Pass an earlier result as `hash` to continue over several pieces, as Key does. Changing either
// constant makes every stored file miss.
std::uint64_t Fnv1a(const void* data, std::size_t size,
                    std::uint64_t hash = 1469598103934665603ull) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string DriverString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    // glGetString returns null on an error, and a std::string can't be built from null.
    return text ? text : "";
}

}  // namespace

GlProgramCache::GlProgramCache(std::filesystem::path dir) {
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    // Leaving dir_ empty is what turns the cache off: Enabled is then false, and Load and Store
    // return at once.
    if (dir.empty() || formats <= 0) {
        return;
    }
    dir_ = std::move(dir);
    driver_ = DriverString(GL_VENDOR) + "\n" + DriverString(GL_RENDERER) + "\n" +
              DriverString(GL_VERSION);
}

std::uint64_t GlProgramCache::Key(const std::string& vertex, const std::string& fragment) const {
    std::uint64_t key = Fnv1a(driver_.data(), driver_.size());
    // Hashing the lengths first separates pairs that join to the same text: "ab" + "c" and "a" +
    // "bc" are both "abc", but their sizes are 2, 1 and 1, 2.
    const std::uint64_t sizes[2] = {vertex.size(), fragment.size()};
    key = Fnv1a(sizes, sizeof sizes, key);
    key = Fnv1a(vertex.data(), vertex.size(), key);
    return Fnv1a(fragment.data(), fragment.size(), key);
}

std::filesystem::path GlProgramCache::FileFor(const std::string& vertex,
                                              const std::string& fragment) const {
    char name[32];
    // Sixteen zero-padded hex digits, ".bin" and the terminator take 21 of the 32 characters; key
    // 0x1f gives 000000000000001f.bin.
    std::snprintf(name, sizeof name, "%016llx.bin",
                  static_cast<unsigned long long>(Key(vertex, fragment)));
    return dir_ / name;
}

GLuint GlProgramCache::Load(const std::string& vertex, const std::string& fragment) const {
    if (!Enabled()) {
        return 0;
    }
    std::ifstream in(FileFor(vertex, fragment), std::ios::binary);
    Header header;
    // The checks run left to right, so the fields are looked at only after a whole header was
    // read.
    if (!in || !in.read(reinterpret_cast<char*>(&header), sizeof header) ||
        header.magic != kMagic || header.layout != kLayout || header.key != Key(vertex, fragment) ||
        header.length == 0) {
        return 0;
    }
    std::vector<char> blob(header.length);
    // Catches a file that is cut short or altered before its bytes reach the driver.
    if (!in.read(blob.data(), static_cast<std::streamsize>(blob.size())) ||
        Fnv1a(blob.data(), blob.size()) != header.blob_digest) {
        return 0;
    }
    const GLuint program = glCreateProgram();
    glProgramBinary(program, header.format, blob.data(), static_cast<GLsizei>(blob.size()));
    GLint ok = GL_FALSE;
    // The driver may still refuse a binary it once produced, and reports that as a failed link.
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

void GlProgramCache::Store(GLuint program, const std::string& vertex,
                           const std::string& fragment) const {
    if (!Enabled()) {
        return;
    }
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) {
        return;
    }
    std::vector<char> blob(static_cast<std::size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, blob.data());
    if (written <= 0) {
        return;
    }
    // The driver may write fewer bytes than it announced; the digest and length must cover just
    // those.
    blob.resize(static_cast<std::size_t>(written));
    Header header;
    header.key = Key(vertex, fragment);
    header.blob_digest = Fnv1a(blob.data(), blob.size());
    header.format = format;
    header.length = static_cast<std::uint32_t>(blob.size());
    // Written beside and renamed into place: a game reading it meanwhile sees the old file or
    // the whole new one.
    std::error_code ec;
    // An error here needs no check of its own: without the directory the write below fails and
    // Store gives up.
    std::filesystem::create_directories(dir_, ec);
    const std::filesystem::path file = FileFor(vertex, fragment);
    // Appending to the name keeps the partial file in the same directory, so the rename never has
    // to cross file systems.
    std::filesystem::path partial = file;
    partial += ".part";
    {
        // The enclosing block closes the stream, and so flushes it, before the file is renamed.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out.write(reinterpret_cast<const char*>(&header), sizeof header) ||
            !out.write(blob.data(), static_cast<std::streamsize>(blob.size()))) {
            // Closed first because some platforms won't remove an open file.
            out.close();
            std::filesystem::remove(partial, ec);
            return;
        }
    }
    std::filesystem::rename(partial, file, ec);
    if (ec) {
        std::filesystem::remove(partial, ec);
    }
}

}  // namespace engine::render
