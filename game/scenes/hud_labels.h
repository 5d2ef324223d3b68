#pragma once
// Labels that follow a value each frame, after the frame's writers ran (LateUpdate) and before it
// is drawn: word wrapping, the indicator's percentage and caption, backdrops that vanish with their
// text, the countdown's warning colour and the speedometer.

#include <cstddef>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/widgets.h"

namespace pkg::vehicle {
class CarController;
class BumpSensor;
}

namespace game {

// Breaks `text` at spaces so no line is longer than `maxLineChars` bytes where a space allows it
// (a longer word keeps its own line). Existing line breaks stay; wrapping wrapped text changes
// nothing.
std::string WrapText(std::string_view text, size_t maxLineChars);

// Wraps its object's Text in place, so whoever writes the text (the objective typing, one letter a
// step) needn't know the panel's width. Our panels' text has no authored line breaks within a line.
class TextWrap : public engine::Component {
  public:
    size_t maxLineChars = 32;
    void LateUpdate() override;

  private:
    engine::Handle<engine::ui::Text> label_;
    std::string lastWrapped_;  // what we left in the label: unchanged text needs no second pass
};

// Writes the fill of `image` as a whole percentage ("37%") into its object's Text.
class FillPercentLabel : public engine::Component {
  public:
    engine::Handle<engine::ui::Image> image;
    void LateUpdate() override;

  private:
    engine::Handle<engine::ui::Text> label_;
    int shown_ = -1;  // the percentage written last
};

// Names what the indicator is filling in its object's Text: `fuel` while the level controller
// refuels the car, `parking` otherwise (the one indicator serves both fills).
class IndicatorCaption : public engine::Component {
  public:
    std::string parking = "PARKING";
    std::string fuel = "FUEL";
    void LateUpdate() override;

  private:
    engine::Handle<engine::ui::Text> label_;
};

// Shows its object's Image only while its object's Text has something to say (a banner whose text
// a level fills in later, or clears).
class BackdropWhileText : public engine::Component {
  public:
    void OnEnable() override { LateUpdate(); }
    void LateUpdate() override;

  private:
    engine::Handle<engine::ui::Text> label_;
    engine::Handle<engine::ui::Image> backdrop_;
};

// Colours its object's Text (the countdown's whole seconds) `warning` at `warnAt_s` and below.
class CountdownColor : public engine::Component {
  public:
    int warnAt_s = 10;
    glm::vec4 normal{1.0f};
    glm::vec4 warning{1.0f, 0.35f, 0.3f, 1.0f};
    void LateUpdate() override;

  private:
    engine::Handle<engine::ui::Text> label_;
};

// Writes the speed of the active player car in whole km/h into its object's Text ("0" without one).
class SpeedReadout : public engine::Component {
  public:
    void LateUpdate() override;

  private:
    engine::Handle<engine::ui::Text> label_;
    engine::Handle<pkg::vehicle::CarController> car_;
    int shown_ = -1;  // the whole km/h written last
};

// HitCounter: "HITS n" on a sibling Text, the knocks the current car took; empty until the first.
class HitCounter : public engine::Component {
  public:
    void LateUpdate() override;

  private:
    engine::Handle<engine::ui::Text> label_;
    engine::Handle<pkg::vehicle::BumpSensor> sensor_;
    int shown_ = 0;
};

// MusicStateLabel: the music button says whether the music is on ("MUSIC: ON" / "OFF", after the
// button's icon), on its own Text, whichever way it was switched (button or M).
class MusicStateLabel : public engine::Component {
  public:
    void LateUpdate() override;

  private:
    engine::Handle<engine::ui::Text> label_;
};

// LevelBanner: on a panel with a Text child "Title": the played level's number and title as the
// level starts ("EASY 1 \u00B7 Pull up to the first pump"), held for holdSeconds of game time, then
// faded out over fadeSeconds and switched off.
class LevelBanner : public engine::Component {
  public:
    float holdSeconds = 3.0f;
    float fadeSeconds = 1.0f;
    void LateUpdate() override;

  private:
    bool shown_ = false;
    float age_s_ = 0;
};

}  // namespace game
