#include "engine/json/json_parse.h"

#include <cstddef>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/json/json_error.h"
#include "engine/json/json_parse_internal.h"
#include "engine/json/record_json_internal.h"

namespace engine::json {
namespace detail {
namespace {

// Hands the text to the parser a byte at a time and leaves in *reached how far it got. The
// library reports a position only with its errors; with this the builder knows, when a member
// name arrives, that the parser has just read its closing quote.
class TrackingIterator {
  public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TrackingIterator(const char* at, const char** reached) : at_(at), reached_(reached) {}
    reference operator*() const { return *at_; }
    TrackingIterator& operator++() {
        *reached_ = ++at_;
        return *this;
    }
    TrackingIterator operator++(int) {
        TrackingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const TrackingIterator& other) const { return at_ == other.at_; }

  private:
    const char* at_;
    const char** reached_;
};

// The library's sax interface, building the document as its own parser would, plus the member
// path of the place being read and the byte of every member name of the objects still open.
template <class J>
class StrictBuilder {
  public:
    using number_integer_t = typename J::number_integer_t;
    using number_unsigned_t = typename J::number_unsigned_t;
    using number_float_t = typename J::number_float_t;
    using string_t = typename J::string_t;
    using binary_t = typename J::binary_t;

    StrictBuilder(std::string_view text, const char* const* reached)
        : text_(text), reached_(reached) {}

    J TakeRoot() { return std::move(root_); }

    bool null() { return Scalar(J(nullptr)); }
    bool boolean(bool value) { return Scalar(J(value)); }
    bool number_integer(number_integer_t value) { return Scalar(J(value)); }
    bool number_unsigned(number_unsigned_t value) { return Scalar(J(value)); }
    bool number_float(number_float_t value, const string_t&) { return Scalar(J(value)); }
    bool string(string_t& value) { return Scalar(J(std::move(value))); }
    bool binary(binary_t& value) { return Scalar(J::binary(std::move(value))); }

    bool start_object(std::size_t) {
        frames_.emplace_back(Place(J::object()), true);
        return true;
    }
    bool end_object() { return EndContainer(); }
    bool start_array(std::size_t) {
        frames_.emplace_back(Place(J::array()), false);
        return true;
    }
    bool end_array() { return EndContainer(); }

    bool key(string_t& name) {
        Frame& frame = frames_.back();
        const std::size_t byte = NameStart();
        frame.key = name;
        frame.has_key = true;
        const auto [first, fresh] = frame.name_bytes.emplace(name, byte);
        if (!fresh) {
            throw ErrorAt(byte, "duplicate member; the first " + PathText() + " is at byte " +
                                    std::to_string(first->second));
        }
        frame.slot = &(*frame.value)[name];
        return true;
    }

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& e) {
        // 406: a number past the range of the document's number type, reported once read.
        if (e.id == 406) {
            throw ErrorAt(position - std::min(position, token.size()),
                          "number " + token + " is out of range");
        }
        // The library counts the offending byte as read, from 1: "parse error at line 1,
        // column 9: syntax error while parsing value - invalid literal; last read: '"n":tru}'".
        const std::size_t byte = position > 0 ? position - 1 : 0;
        const std::string what = e.what();
        const std::string marker = "parse error at ";
        const std::size_t at = what.find(marker);
        std::string detail = at == std::string::npos ? what : what.substr(at + marker.size());
        const std::size_t colon = detail.find(": ");
        if (detail.rfind("line ", 0) == 0 && colon != std::string::npos) {
            detail = detail.substr(colon + 2) + " (" + detail.substr(0, colon) + ")";
        }
        throw ErrorAt(byte, detail);
    }

  private:
    struct Frame {
        Frame(J* container, bool is_object) : value(container), object(is_object) {}
        J* value;
        bool object;
        std::string key;  // objects: the member being read
        bool has_key = false;
        J* slot = nullptr;      // objects: where the member's value goes
        std::size_t index = 0;  // arrays: the element being read
        std::map<string_t, std::size_t, std::less<>> name_bytes;  // objects: member name -> byte
    };

    // Stores a new value where the parser is and returns it.
    J* Place(J&& value) {
        if (frames_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Frame& parent = frames_.back();
        if (parent.object) {
            *parent.slot = std::move(value);
            return parent.slot;
        }
        parent.value->push_back(std::move(value));
        return &parent.value->back();
    }

    // A value of the parent is complete: the path moves on to the next element or member.
    void Finished() {
        if (frames_.empty()) return;
        Frame& parent = frames_.back();
        if (parent.object)
            parent.has_key = false;
        else
            ++parent.index;
    }

    bool Scalar(J&& value) {
        Place(std::move(value));
        Finished();
        return true;
    }

    bool EndContainer() {
        frames_.pop_back();
        Finished();
        return true;
    }

    // Byte of the opening quote of the member name the parser has just read up to its closing
    // quote. An unescaped quote can't occur inside the name, so the nearest one before is it.
    std::size_t NameStart() const {
        std::size_t i =
            static_cast<std::size_t>(*reached_ - text_.data()) - 1;  // the closing quote
        while (i > 0) {
            --i;
            if (text_[i] != '"') continue;
            std::size_t backslashes = 0;
            while (backslashes < i && text_[i - 1 - backslashes] == '\\') ++backslashes;
            if (backslashes % 2 == 0) return i;
        }
        return 0;
    }

    // "levels[0].time_s"; empty at the top.
    std::string PathText() const {
        std::string text;
        for (const Frame& frame : frames_) {
            if (frame.object) {
                if (!frame.has_key) break;
                if (!text.empty()) text += '.';
                text += frame.key;
            } else {
                text += '[' + std::to_string(frame.index) + ']';
            }
        }
        return text;
    }

    Error ErrorAt(std::size_t byte, const std::string& what) const {
        const std::string path = PathText();
        std::string message = "malformed JSON at byte " + std::to_string(byte);
        if (!path.empty()) message += " in " + path;
        return Error(message + ": " + what, byte);
    }

    std::string_view text_;
    const char* const* reached_;
    J root_;
    std::vector<Frame> frames_;
};

}  // namespace

template <class Document>
Document ParseStrictAs(std::string_view text) {
    const char* reached = text.data();
    StrictBuilder<Document> builder(text, &reached);
    Document::sax_parse(TrackingIterator(text.data(), &reached),
                        TrackingIterator(text.data() + text.size(), &reached), &builder);
    return builder.TakeRoot();
}

template nlohmann::json ParseStrictAs<nlohmann::json>(std::string_view);
template Value ParseStrictAs<Value>(std::string_view);

}  // namespace detail

nlohmann::json ParseStrict(std::string_view text) {
    return detail::ParseStrictAs<nlohmann::json>(text);
}

}  // namespace engine::json
