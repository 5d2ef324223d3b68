#pragma once
// LinkOpener: how game code opens an external link (the store page of the rating button). The app
// installs one that hands the address to the platform; tests install a recorder. Without one, a
// link is logged and dropped, and the game runs on.
//
//     engine.AddSystem(std::make_unique<game::LinkOpener>(
//         [](const std::string& url) { return engine::platform::OpenLink(url); }));

#include <functional>
#include <string>

#include "engine/core/engine.h"

namespace game {

class LinkOpener : public engine::EngineSystem {
public:
    using OpenFn = std::function<bool(const std::string& url)>;
    explicit LinkOpener(OpenFn open) : open_(std::move(open)) {}
    bool Open(const std::string& url) const { return open_ && open_(url); }

private:
    OpenFn open_;
};

// Opens `url` through the engine's LinkOpener; false (one log line) when there is none or it failed.
bool OpenURL(engine::Engine& engine, const std::string& url);

}  // namespace game
