#pragma once
// Pictures made one after another on a worker thread of their own, in the order given, while the
// caller goes on (opening the window, drawing the first frames). Each comes back as a function
// that hands the picture over, waiting for it if it isn't made yet: offered to the scene renderer
// (SceneRenderSystem::AddTexture), a picture is in place before the first frame that shows it,
// however far the worker has got. The worker ends once every picture is made; the last of the
// functions to go joins it.

#include <functional>
#include <vector>

#include "engine/render/image.h"

namespace engine::render {

using PictureMaker = std::function<Image()>;

// One function per maker, in the same order. Each hands its picture over once; a second call
// gives an empty image. A maker that throws hands over an empty image too.
std::vector<PictureMaker> MakeInBackground(std::vector<PictureMaker> makers);

}  // namespace engine::render
