// Fuzz entry: a rich label's markup, parsed and laid out as the label does. The first byte picks
// the wrap width; the rest is the markup. Faults: a crash, a sanitizer report, or a broken promise
// of the reader: malformed markup not shown as written, a span or run without text, a run past
// the width that is not a single character too wide for it.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "packages/richtext/markup.h"
#include "packages/richtext/rich_text_layout.h"

namespace {

// Bytes of the first UTF-8 sequence of `text` (as the layout counts a character).
size_t FirstCharacterBytes(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const size_t n = (lead & 0xE0) == 0xC0   ? 2
                     : (lead & 0xF0) == 0xE0 ? 3
                     : (lead & 0xF8) == 0xF0 ? 4
                                             : 1;
    return n < text.size() ? n : text.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view markup(reinterpret_cast<const char*>(data) + 1, size - 1);
    const pkg::richtext::ParsedMarkup parsed = pkg::richtext::ParseMarkup(markup);
    if (!parsed.error.empty() && (parsed.spans.size() != 1 || parsed.spans[0].text != markup ||
                                  !(parsed.spans[0].style == pkg::richtext::SpanStyle{})))
        __builtin_trap();
    for (const pkg::richtext::Span& span : parsed.spans)
        if (span.text.empty()) __builtin_trap();

    pkg::richtext::LayoutDef def;
    def.width = static_cast<float>(data[0]) * 2.0f;  // 0 (no wrapping) .. 510
    def.baseSize = 20.0f;
    const auto measure = pkg::richtext::FixedAdvanceMeasure(0.5f);
    const pkg::richtext::RichTextLayout layout =
        pkg::richtext::LayoutRichText(parsed.spans, def, measure);
    for (const pkg::richtext::PlacedRun& run : layout.runs) {
        if (run.text.empty() || run.height <= 0.0f) __builtin_trap();
        const bool lone = FirstCharacterBytes(run.text) == run.text.size() && run.x == 0.0f;
        if (def.width > 0 && run.x + run.width > def.width + 0.01f && !lone) __builtin_trap();
    }
    return 0;
}
