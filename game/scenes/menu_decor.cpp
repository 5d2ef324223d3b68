#include "game/scenes/menu_decor.h"

#include "engine/core/engine.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/animator.h"
#include "engine/ui/ui_rect.h"
#include "game/menus/bg_handler.h"
#include "game/menus/generic_timed_routine.h"
#include "game/scenes/menu_pictures.h"

namespace game {
namespace {

namespace ui = engine::ui;

// Two turns of the coin about its upright axis (its width shrinking to an edge and back), then a
// small pop; it rests at its own size before the timed routine stops the animator.
ui::AnimationClip CoinSpin() {
    ui::AnimationClip clip;
    clip.name = kCoinSpinClip;
    clip.length_s = 2.2f;
    clip.loop = false;
    ui::AnimationTrack scale{ui::AnimatedProperty::Scale, {}};
    const float turn_s = 0.4f;
    for (int step = 0; step <= 4; ++step) {
        const float width = step % 2 == 0 ? 1.0f : 0.08f;
        scale.keys.push_back({turn_s * static_cast<float>(step), {width, 1.0f, 1.0f, 0.0f}});
    }
    scale.keys.push_back({1.8f, {1.18f, 1.18f, 1.0f, 0.0f}});
    scale.keys.push_back({2.2f, {1.0f, 1.0f, 1.0f, 0.0f}});
    clip.tracks.push_back(std::move(scale));
    return clip;
}

// Draws the picture `name` for the renderer the first time a menu asks for it: drawing the
// backgrounds takes a few tens of milliseconds, which the game's launch should not wait for.
// Nothing is drawn when the renderer draws nothing (headless runs, tests).
template <class MakePicture>
void EnsurePicture(engine::GameObject& user, const char* name, MakePicture make) {
    auto* renderer = user.engine().system<engine::render::SceneRenderSystem>();
    if (!renderer || renderer->renderer().IsNull() || renderer->HasTexture(name)) return;
    engine::render::TextureDef clamp;
    clamp.repeat = false;
    renderer->AddTexture(name, make(), clamp);
}

}  // namespace

engine::GameObject& AddMenuBackground(engine::GameObject& panel) {
    engine::GameObject& background = hud::Stretched(panel, "Background");
    EnsurePicture(panel, kMenuBackgroundWide, [] { return MakeMenuBackground(1024, 512); });
    EnsurePicture(panel, kMenuBackgroundNarrow, [] { return MakeMenuBackground(384, 768); });
    auto& image = background.AddComponent<ui::Image>();
    image.raycastTarget = false;
    background.AddComponent<BgHandler>().bg = {kMenuBackgroundNarrow, kMenuBackgroundWide};
    return background;
}

ui::Text& AddCoinBadge(engine::GameObject& parent, const hud::Placement& at,
                       const std::string& balance) {
    engine::GameObject& badge = hud::Placed(parent, "CoinBadge", at);
    hud::Panel(badge, hud::kPanel, at.size.y * 0.5f);
    const float coin = at.size.y - 8.0f;
    engine::GameObject& icon =
        hud::Placed(badge, "Coin", hud::At(hud::kTopLeft, {4, 4}, {coin, coin}));
    EnsurePicture(parent, kMenuCoin, [] { return MakeCoinPicture(128); });
    auto& picture = icon.AddComponent<ui::Image>();
    picture.sprite = kMenuCoin;
    picture.raycastTarget = false;
    icon.AddComponent<ui::Animator>().clips.push_back(CoinSpin());
    icon.AddComponent<GenericTimedRoutine>();
    hud::LabelStyle style;
    style.size = at.size.y * 0.5f;
    style.color = hud::kGold;
    style.bold = true;
    style.hAlign = ui::HAlign::Left;
    const float textLeft = coin + 14.0f;
    engine::GameObject& amount = hud::Placed(
        badge, "Balance",
        {{0, 0}, {0, 0}, {textLeft, 0}, {at.size.x - textLeft - at.size.y * 0.3f, at.size.y}});
    return hud::Label(amount, balance, style);
}

}  // namespace game
