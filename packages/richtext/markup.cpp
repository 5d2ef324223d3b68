/*
 * Scans markup once from left to right and turns it into spans of text with a style. ParseMarkup
 * keeps the current style and a stack of open tags: an opening tag saves the style before it, and
 * its closing tag restores that. ReadTag checks a tag's shape, Open checks its value and changes
 * the style, and Append gathers the text. The first error drops the spans made so far and gives
 * back the whole input as one plain span.
 */
#include "packages/richtext/markup.h"

#include <charconv>
#include <optional>

namespace pkg::richtext {
namespace {

enum class TagKind { Bold, Color, Size, Link };

// Saving the whole style lets tags of one kind nest: in <size=24>a<size=30>b</size>c</size>, c is
// back at 24.
struct OpenTag {
    TagKind kind;
    SpanStyle before;  // the style to return to when it closes
};

// `value` is a view into the markup, so a Tag must not outlive it.
struct Tag {
    bool closing = false;
    TagKind kind = TagKind::Bold;
    std::string_view value;  // after '=' (opening colour, size and link tags)
    size_t length = 0;       // of the whole tag, '<' to '>'
};

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The two lengths are '#' with three or four pairs of digits; without a fourth pair alpha stays 1.
// "#ff8000" gives 255/255, 128/255 and 0/255.
std::optional<glm::vec4> ParseColor(std::string_view value) {
    if (value.size() != 7 && value.size() != 9) return std::nullopt;
    if (value[0] != '#') return std::nullopt;
    glm::vec4 color{1.0f};
    for (size_t channel = 0; channel * 2 + 1 < value.size(); ++channel) {
        const int high = HexDigit(value[1 + channel * 2]);
        const int low = HexDigit(value[2 + channel * 2]);
        if (high < 0 || low < 0) return std::nullopt;
        color[static_cast<int>(channel)] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return color;
}

// The check of `end` refuses anything after the digits, so "24px" and "24.5" fail. An empty value
// or one too large for an int fails through `fault`.
std::optional<float> ParseSize(std::string_view value) {
    int size = 0;
    const auto [end, fault] = std::from_chars(value.data(), value.data() + value.size(), size);
    if (fault != std::errc() || end != value.data() + value.size()) return std::nullopt;
    if (size < 1 || size > 200) return std::nullopt;
    return static_cast<float>(size);
}

// Both ends must be the same quote mark; otherwise the quotes stay in the name. The size check
// keeps a single quote from counting as both ends.
std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::optional<TagKind> KindNamed(std::string_view name) {
    if (name == "b") return TagKind::Bold;
    if (name == "color") return TagKind::Color;
    if (name == "size") return TagKind::Size;
    if (name == "link") return TagKind::Link;
    return std::nullopt;
}

// Reads the tag starting at `text[0]` == '<'; an error message when it isn't one we know.
std::optional<Tag> ReadTag(std::string_view text, std::string& error) {
    // The first '>' ends the tag even inside quotes, so a link's name can't contain one.
    const size_t close = text.find('>');
    if (close == std::string_view::npos) {
        error = "'<' without '>'";
        return std::nullopt;
    }
    // For "<size=24>" `close` is 8, the body is the 7 characters "size=24" and the length is 9.
    std::string_view body = text.substr(1, close - 1);
    Tag tag;
    tag.length = close + 1;
    if (!body.empty() && body[0] == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    const size_t equals = body.find('=');
    // Without '=' `equals` is npos, and substr then takes the whole body as the name.
    const std::string_view name = body.substr(0, equals);
    const std::optional<TagKind> kind = KindNamed(name);
    if (!kind) {
        error = "unknown tag <" + std::string(text.substr(1, close - 1)) + ">";
        return std::nullopt;
    }
    tag.kind = *kind;
    const bool wantsValue = !tag.closing && *kind != TagKind::Bold;
    // Refuses "<color>" as well as "<b=1>" and "</color=x>". "<color=>" passes here with an empty
    // value, which ParseColor then refuses.
    if (wantsValue != (equals != std::string_view::npos)) {
        error = "tag <" + std::string(text.substr(1, close - 1)) +
                (wantsValue ? "> needs a value" : "> takes no value");
        return std::nullopt;
    }
    if (wantsValue) tag.value = body.substr(equals + 1);
    return tag;
}

// Applies an opening tag to `style`; an error message when its value is bad.
bool Open(const Tag& tag, const std::vector<OpenTag>& open, SpanStyle& style, std::string& error) {
    switch (tag.kind) {
        case TagKind::Bold:
            style.bold = true;
            return true;
        case TagKind::Color:
            if (const auto color = ParseColor(tag.value)) {
                style.hasColor = true;
                style.color = *color;
                return true;
            }
            error = "bad colour '" + std::string(tag.value) + "' (#rrggbb or #rrggbbaa)";
            return false;
        case TagKind::Size:
            if (const auto size = ParseSize(tag.value)) {
                style.size = *size;
                return true;
            }
            error = "bad size '" + std::string(tag.value) + "' (a whole number 1..200)";
            return false;
        case TagKind::Link: {
            // Looks through all open tags, not just the innermost: in <link=a><b><link=c> the
            // second link is refused although a <b> lies between.
            for (const OpenTag& o : open)
                if (o.kind == TagKind::Link) {
                    error = "a link inside a link";
                    return false;
                }
            const std::string_view name = Unquoted(tag.value);
            if (name.empty()) {
                error = "a link without a name";
                return false;
            }
            style.link = std::string(name);
            return true;
        }
    }
    return false;
}

// The character an escape at `text[0]` == '&' stands for, and its length; none when it isn't one.
std::optional<std::pair<char, size_t>> ReadEscape(std::string_view text) {
    if (text.starts_with("&lt;")) return std::pair{'<', size_t{4}};
    if (text.starts_with("&gt;")) return std::pair{'>', size_t{4}};
    if (text.starts_with("&amp;")) return std::pair{'&', size_t{5}};
    return std::nullopt;
}

// Joining equal styles keeps neighbouring spans distinct: "a &lt; b" arrives in three pieces and
// leaves one span.
void Append(std::vector<Span>& spans, const SpanStyle& style, std::string_view text) {
    if (text.empty()) return;
    if (spans.empty() || !(spans.back().style == style)) spans.push_back({std::string(), style});
    spans.back().text.append(text);
}

std::string At(size_t offset) {
    return " at byte " + std::to_string(offset);
}

}  // namespace

ParsedMarkup ParseMarkup(std::string_view markup) {
    ParsedMarkup out;
    std::vector<OpenTag> open;
    SpanStyle style;
    size_t i = 0;
    // `offset` counts from the start of the whole markup, so tag errors pass `i`, the place of the
    // tag's '<'.
    auto fail = [&](const std::string& what, size_t offset) {
        out.error = what + At(offset);
        out.spans.clear();
        Append(out.spans, SpanStyle{}, markup);
        return out;
    };
    while (i < markup.size()) {
        const char c = markup[i];
        const bool tagStart =
            c == '<' && i + 1 < markup.size() && (IsLetter(markup[i + 1]) || markup[i + 1] == '/');
        if (tagStart) {
            std::string error;
            const std::optional<Tag> tag = ReadTag(markup.substr(i), error);
            if (!tag) return fail(error, i);
            if (tag->closing) {
                // Tags must close in reverse order: <b><link=x></b> fails at </b>, because the
                // innermost open tag is a link.
                if (open.empty() || open.back().kind != tag->kind)
                    return fail("</" + std::string(markup.substr(i + 2, tag->length - 3)) +
                                    "> closes no open tag of its kind",
                                i);
                style = open.back().before;
                open.pop_back();
            } else {
                // Open changes a copy, so `style` is still the one from before the tag when it is
                // pushed.
                SpanStyle next = style;
                if (!Open(*tag, open, next, error)) return fail(error, i);
                open.push_back({tag->kind, style});
                style = next;
            }
            i += tag->length;
        } else if (c == '&') {
            const auto escape = ReadEscape(markup.substr(i));
            // A '&' that starts no known escape is kept as text and only that byte is skipped, so
            // "&nbsp;" shows as written.
            Append(out.spans, style, escape ? std::string_view(&escape->first, 1) : "&");
            i += escape ? escape->second : 1;
        } else {
            // The character at `i` is already known to be text and may be a '<' itself. Searching
            // from `i` would find it again and the loop would never move on.
            const size_t end = markup.find_first_of("<&", i + 1);
            const size_t stop = end == std::string_view::npos ? markup.size() : end;
            Append(out.spans, style, markup.substr(i, stop - i));
            i = stop;
        }
    }
    if (!open.empty()) return fail("a tag left open", markup.size());
    return out;
}

std::string PlainTextOf(std::string_view markup) {
    std::string text;
    for (const Span& span : ParseMarkup(markup).spans) text += span.text;
    return text;
}

}  // namespace pkg::richtext
