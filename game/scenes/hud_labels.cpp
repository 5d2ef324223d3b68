/*
 * Turns game state into HUD text and colour once a frame. Each LateUpdate reads its source, such
 * as the label's own text, an image's fill or an object found in the scene, and does nothing while
 * a widget it needs is absent. Several compare with what they wrote last, so an unchanged value
 * causes no write. SpeedReadout and HitCounter hold on to the current car's parts until these go
 * inactive, while LevelBanner runs through a single show, hold and fade.
 */
#include "game/scenes/hud_labels.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/core/engine.h"
#include "game/gameplay/game_manager.h"
#include "game/gameplay/level_data.h"
#include "game/gameplay/sound_manager.h"
#include "game/scenes/hud_icons.h"
#include "game/scenes/hud_parts.h"
#include "packages/vehicle/bump_sensor.h"
#include "packages/vehicle/car_controller.h"

namespace game {

namespace {
// The first `T` on `owner`'s object, looked up once and again only after it is gone: these labels
// run every frame and their widgets stay put.
template <class T>
T* CachedSibling(engine::Component& owner, engine::Handle<T>& cache) {
    if (T* t = cache.Get()) return t;
    cache = owner.gameObject().GetComponent<T>();
    return cache.Get();
}
}  // namespace

std::string WrapText(std::string_view text, size_t maxLineChars) {
    std::string out;
    // Each space comes out as a space or a break, so the result is exactly as long as the input.
    out.reserve(text.size());
    size_t lineStart = 0;
    while (lineStart <= text.size()) {
        const size_t lineEnd = std::min(text.find('\n', lineStart), text.size());
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        // Greedy by words; a run of several spaces inside a line is kept as written.
        size_t used = 0;
        for (size_t pos = 0;;) {
            const size_t wordEnd = std::min(line.find(' ', pos), line.size());
            const std::string_view word = line.substr(pos, wordEnd - pos);
            if (pos > 0) {
                // With a limit of 9, "go to the pump" reaches 9 after "the"; "pump" would make 14,
                // so it takes a new line. The used > 0 test stops an overlong word after a leading
                // space from leaving a blank line above it.
                if (!word.empty() && used > 0 && used + 1 + word.size() > maxLineChars) {
                    out += '\n';
                    used = 0;
                } else {
                    out += ' ';
                    ++used;
                }
            }
            out += word;
            used += word.size();
            if (wordEnd == line.size()) break;
            pos = wordEnd + 1;
        }
        if (lineEnd == text.size()) break;
        out += '\n';
        lineStart = lineEnd + 1;
    }
    return out;
}

void TextWrap::LateUpdate() {
    auto* label = CachedSibling(*this, label_);
    // Text equal to the last result is already wrapped; one appended letter makes it differ, and
    // the whole text is wrapped again with its earlier breaks kept.
    if (!label || label->text == lastWrapped_) return;
    lastWrapped_ = WrapText(label->text, maxLineChars);
    if (lastWrapped_ != label->text) label->text = lastWrapped_;
}

void FillPercentLabel::LateUpdate() {
    auto* label = CachedSibling(*this, label_);
    const engine::ui::Image* fill = image.Get();
    if (!label || !fill) return;
    const float amount = std::clamp(fill->fillAmount, 0.0f, 1.0f);
    const int percent = static_cast<int>(std::lround(amount * 100.0f));
    if (percent == shown_ && !label->text.empty()) return;
    shown_ = percent;
    label->text = std::to_string(percent) + "%";
}

void IndicatorCaption::LateUpdate() {
    auto* label = CachedSibling(*this, label_);
    if (!label) return;
    const GameManager* manager = GameManager::instance.Get();
    const std::string& caption = manager && manager->fillGasImage ? fuel : parking;
    if (label->text != caption) label->text = caption;
}

void BackdropWhileText::LateUpdate() {
    auto* label = CachedSibling(*this, label_);
    auto* backdrop = CachedSibling(*this, backdrop_);
    // Only the Image is switched off, not the object, so this keeps running and can bring the
    // backdrop back.
    if (label && backdrop) backdrop->SetEnabled(!label->text.empty());
}

void CountdownColor::LateUpdate() {
    auto* label = CachedSibling(*this, label_);
    if (!label || label->text.empty()) return;
    // atoi reads text that doesn't start with a number as 0, which gets the warning colour; by
    // default "11" is normal and "10" warns.
    label->color = std::atoi(label->text.c_str()) <= warnAt_s ? warning : normal;
}

void SpeedReadout::LateUpdate() {
    auto* label = CachedSibling(*this, label_);
    if (!label) return;
    // The levels each bring their own car and only the current one is active: look again once the
    // one we had is switched off.
    if (!car_ || !car_->isActiveAndEnabled())
        car_ = engine().FindObjectOfType<pkg::vehicle::CarController>();
    // Reversing reads as a positive speed: -12.6 shows as 13.
    const float kmh = car_ ? std::abs(car_->SpeedKmh()) : 0.0f;
    const int shown = static_cast<int>(std::lround(kmh));
    if (shown == shown_ && !label->text.empty()) return;
    shown_ = shown;
    label->text = std::to_string(shown);
}

void HitCounter::LateUpdate() {
    auto* label = CachedSibling(*this, label_);
    if (!label) return;
    if (!sensor_ || !sensor_->isActiveAndEnabled()) sensor_ = engine().FindObjectOfType<pkg::vehicle::BumpSensor>();
    const int hits = sensor_ ? sensor_->hits() : 0;
    // shown_ starts at 0, so nothing is written before the first hit; a change to a car without
    // hits clears the text.
    if (hits == shown_) return;
    shown_ = hits;
    label->text = hits > 0 ? "HITS " + std::to_string(hits) : "";
}

void MusicStateLabel::LateUpdate() {
    auto* label = CachedSibling(*this, label_);
    const SoundManager* sound = SoundManager::instance.Get();
    if (!label || !sound || !sound->GamePlayMusic) return;
    const char* words = sound->GamePlayMusic->isPlaying() ? "MUSIC: ON" : "MUSIC: OFF";
    // Going through SetWords keeps the icon ahead of the words; writing the Text directly would
    // drop it.
    if (auto* icon = gameObject().GetComponent<hud::IconLabel>())
        icon->SetWords(words);
    else if (label->text != words)
        label->text = words;
}

void LevelBanner::LateUpdate() {
    engine::GameObject* titleObject = gameObject().Find("Title");
    auto* title = titleObject ? titleObject->GetComponent<engine::ui::Text>() : nullptr;
    auto* panel = gameObject().GetComponent<engine::ui::Image>();
    if (!title || !panel) return;
    if (!shown_) {
        // Only the played level is active once the controller has started it.
        const LevelData* level = engine().FindObjectOfType<LevelData>();
        // Until a level with a label is active the panel stays transparent, and the early return
        // leaves age_s_ at 0, so waiting doesn't use up the hold.
        if (!level || level->Label.empty()) {
            title->text.clear();
            panel->color.a = 0;
            panel->outlineColor.a = 0;
            return;
        }
        std::string label = level->Label;
        std::transform(label.begin(), label.end(), label.begin(), [](unsigned char c) { return std::toupper(c); });
        title->text = label + " \u00B7 " + level->Title;
        shown_ = true;
    }
    age_s_ += engine().time().deltaTime();
    // By default an age of 3.25 gives 1 - 0.25 = 0.75; the clamp holds 1 through the first 3
    // seconds, and 0 is reached at 4.
    const float visible = std::clamp(1.0f - (age_s_ - holdSeconds) / fadeSeconds, 0.0f, 1.0f);
    panel->color.a = 0.85f * visible;
    panel->outlineColor.a = hud::kEdge.a * visible;
    title->color.a = visible;
    if (visible <= 0) gameObject().SetActive(false);
}

}  // namespace game
