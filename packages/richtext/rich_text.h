#pragma once
// The rich-text package: markup with bold, colour, size and link tags (markup.h), its layout in
// wrapped lines (rich_text_layout.h) and the UI label that draws it and reports link clicks
// (rich_text_label.h).

#include "packages/richtext/markup.h"
#include "packages/richtext/rich_text_label.h"
#include "packages/richtext/rich_text_layout.h"
