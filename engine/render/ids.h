#pragma once
// Handles to GPU resources owned by a Renderer. Zero means "none"; ids are never
// reused within one renderer, so a destroyed resource's id simply draws nothing.

#include <cstdint>

namespace engine::render {

struct MeshId {
    std::uint32_t value = 0;
    bool IsValid() const { return value != 0; }
    friend bool operator==(MeshId, MeshId) = default;
};

struct TextureId {
    std::uint32_t value = 0;
    bool IsValid() const { return value != 0; }
    friend bool operator==(TextureId, TextureId) = default;
};

}  // namespace engine::render
