/*
 * Puts a symbol, words or both on HUD buttons. AddIconButton asks IconDrawable once, as it builds
 * the button, and records the outcome in an IconLabel, whose SetWords composes the text from those
 * flags, then and on later changes.
 */
#include "game/scenes/hud_icons.h"

#include "engine/core/engine.h"
#include "engine/render/scene_renderer.h"
#include "engine/ui/widgets.h"

namespace game::hud {

bool IconDrawable(engine::Engine& engine, const std::string& icon) {
    auto* drawing = engine.system<engine::render::SceneRenderSystem>();
    return !drawing || drawing->renderer().CanDrawText(icon, engine::render::FontStyle::Bold);
}

void IconLabel::SetWords(const std::string& newWords) {
    words = newWords;
    auto* text = gameObject().GetComponent<engine::ui::Text>();
    const std::string composed = Composed();
    if (text && text->text != composed) text->text = composed;
}

std::string IconLabel::Composed() const {
    if (!iconShown) return words;
    return wordsShown ? icon + "  " + words : icon;
}

engine::ui::Button& AddIconButton(engine::GameObject& parent, const std::string& name,
                                  const Placement& at, const IconLook& icon, const ButtonLook& look,
                                  std::function<void()> onClick) {
    // The button starts with empty text: SetWords fills it in once the label's fields, which
    // Composed reads, are set.
    engine::ui::Button& button = AddButton(parent, name, at, "", look, std::move(onClick));
    engine::GameObject& object = button.gameObject();
    auto& label = object.AddComponent<IconLabel>();
    label.icon = icon.icon;
    label.words = icon.words;
    label.iconShown = IconDrawable(object.scene().engine(), icon.icon);
    label.wordsShown = !label.iconShown || icon.withWords;
    auto* text = object.GetComponent<engine::ui::Text>();
    // The icon size applies only to a lone icon; words, including the fallback ones, keep the
    // look's text size.
    if (label.iconShown && !icon.withWords) text->fontSize = icon.iconSize;
    label.SetWords(icon.words);
    return button;
}

}  // namespace game::hud
