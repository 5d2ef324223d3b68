/*
 * Registers the PNG files of the level image folder as resources and later turns a record's
 * imageLink into the path of one. Both sides build the key as kLevelImagesPath plus the name
 * without extension, so they have to change together. A name that is refused or not registered
 * gives an empty string, which callers treat as no picture.
 */
#include "game/menus/level_pictures.h"

#include <memory>
#include <system_error>

#include "engine/core/image_file.h"
#include "engine/log/log.h"

namespace game {
namespace {

// Subfolders such as "a/b" pass, but ".." is refused anywhere, so even "a..b" fails.
bool StaysInside(const std::string& name) {
    return !name.empty() && name.front() != '/' && name.find("..") == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

// The name as a log line can show it: control characters as \xNN.
std::string Printable(const std::string& name) {
    std::string out;
    for (const char c : name) {
        // Compared as unsigned so that bytes from 0x80 up, as in UTF-8 text, pass through
        // unescaped.
        if (static_cast<unsigned char>(c) >= 0x20) {
            out.push_back(c);
            continue;
        }
        static const char kHex[] = "0123456789abcdef";
        out += "\\x";
        // High half first, then low: a newline, 0x0a, becomes \x0a.
        out.push_back(kHex[(c >> 4) & 0xf]);
        out.push_back(kHex[c & 0xf]);
    }
    return out;
}

}  // namespace

int RegisterLevelPictures(engine::Resources& resources, const std::filesystem::path& contentDir) {
    const std::filesystem::path folder = contentDir / kLevelImagesFolder;
    std::error_code error;
    int count = 0;
    // With the error code, a folder that can't be opened gives an empty loop and the warning below
    // instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
        resources.Register(kLevelImagesPath + entry.path().stem().string(),
                           std::make_shared<engine::ImageFile>(engine::ImageFile{entry.path()}));
        ++count;
    }
    if (error)
        engine::log::Warn("menu", "no level pictures: " + folder.string() + ": " + error.message());
    return count;
}

std::string LevelPictureSprite(const engine::Resources& resources, const std::string& imageLink) {
    if (!StaysInside(imageLink)) {
        engine::log::Warn("menu", "imageLink \"" + Printable(imageLink) +
                                      "\" names no level picture: a plain card is shown");
        return {};
    }
    std::string path = kLevelImagesPath + imageLink;
    if (!resources.Load<engine::ImageFile>(path)) {
        engine::log::Warn("menu", "no level picture at \"" + path + "\": a plain card is shown");
        return {};
    }
    return path;
}

}  // namespace game
