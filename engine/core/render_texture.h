#pragma once
// RenderTexture: a picture a camera draws into instead of the screen, kept in resources() under a
// path ("Showroom/Preview"). The camera names it (Camera::targetTexture); UI images (ui::Image::
// sprite) and materials (Material::mainTexture) show it under the same path, like any texture.
//
//   engine.resources().Register("Showroom/Preview", std::make_shared<RenderTexture>(
//       RenderTexture{{512, 512}}));

#include <glm/vec2.hpp>

namespace engine {

struct RenderTexture {
    glm::ivec2 size_px{512, 512};  // the picture's own size and aspect; 16..8192 a side
};

}  // namespace engine
