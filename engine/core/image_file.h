#pragma once
// ImageFile: a picture on disk kept in resources() under a path ("UI/LevelImages/lot_1"). UI
// images (ui::Image::sprite) and materials name it by that path; the renderer reads and uploads
// the file the first time it is drawn, so pictures never shown cost nothing.
//
//   engine.resources().Register("UI/LevelImages/lot_1",
//       std::make_shared<ImageFile>(ImageFile{content / "ui/level_images/lot_1.png"}));

#include <filesystem>

namespace engine {

struct ImageFile {
    std::filesystem::path file;  // PNG or JPEG
};

}  // namespace engine
