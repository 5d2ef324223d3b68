#pragma once
// How a text (or any box) sits inside its rectangle. The widgets and the renderer's UI pass share
// these, so a label is drawn where its layout put it.

namespace engine::ui {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

}  // namespace engine::ui
