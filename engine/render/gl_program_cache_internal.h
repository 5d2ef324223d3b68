#pragma once
// Linked programs kept on disk between runs (the driver's program binaries), so a later start
// loads them instead of compiling: the driver's shader compiler, and the memory it takes, are
// not started for them. A file is keyed by the driver's vendor, renderer and version and by both
// stages' sources; one that is short, damaged or refused by the driver is ignored, the program
// compiled and the file written again.

#include <epoxy/gl.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine::render {

class GlProgramCache {
  public:
    GlProgramCache() = default;  // keeps nothing
    // Keeps programs in `dir` (made when first written) if the driver hands out program binaries;
    // needs the context current. An empty `dir` keeps nothing.
    explicit GlProgramCache(std::filesystem::path dir);

    bool Enabled() const { return !dir_.empty(); }
    // A linked program made from the stored binary of these sources, or 0.
    GLuint Load(const std::string& vertex, const std::string& fragment) const;
    // Writes the binary of linked `program`, made from these sources.
    void Store(GLuint program, const std::string& vertex, const std::string& fragment) const;
    // The file the program of these sources is kept in.
    std::filesystem::path FileFor(const std::string& vertex, const std::string& fragment) const;

  private:
    std::uint64_t Key(const std::string& vertex, const std::string& fragment) const;

    std::filesystem::path dir_;
    std::string driver_;
};

}  // namespace engine::render
