#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/json/json_error.h"
#include "engine/json/record_json_internal.h"

namespace engine::json::detail {
namespace {

[[noreturn]] void Fail(const Path& path, const std::string& what) { throw Error(path.ToString() + ": " + what); }

[[noreturn]] void FailType(const Path& path, const char* expected, const Value& found) {
    Fail(path, std::string("expected ") + expected + ", found " + found.type_name());
}

// nlohmann's message reads "[json.exception.parse_error.101] parse error at line 1, column 9: ...".
std::string ParseErrorMessage(const Value::parse_error& e, std::size_t position) {
    std::string what = e.what();
    const std::string marker = "parse error at ";
    const std::size_t at = what.find(marker);
    const std::string detail = at == std::string::npos ? what : what.substr(at + marker.size());
    return "malformed JSON at byte " + std::to_string(position) + ", " + detail;
}

}  // namespace

std::string Path::ToString() const {
    if (segments_.empty()) return "(document)";
    std::string text;
    for (const Segment& s : segments_) {
        if (s.name.empty()) {
            text += '[' + std::to_string(s.index) + ']';
        } else {
            if (!text.empty()) text += '.';
            text += s.name;
        }
    }
    return text;
}

void Node::ExpectObject(const Path& path) const {
    if (!value_->is_object()) FailType(path, "object", *value_);
}

Node Node::Member(std::string_view name) const {
    const auto it = value_->find(name);
    return it == value_->end() ? Node() : Node(&*it);
}

std::size_t Node::ArraySize(const Path& path) const {
    if (!value_->is_array()) FailType(path, "array", *value_);
    return value_->size();
}

Node Node::Element(std::size_t index) const { return Node(&(*value_)[index]); }

bool Node::ReadBool(const Path& path) const {
    if (!value_->is_boolean()) FailType(path, "boolean", *value_);
    return value_->get<bool>();
}

std::int64_t Node::ReadInteger(const Path& path, std::int64_t min, std::int64_t max) const {
    if (!value_->is_number_integer()) FailType(path, "integer", *value_);
    const bool too_big = value_->is_number_unsigned() &&
                         value_->get<std::uint64_t>() > static_cast<std::uint64_t>(max);
    if (!too_big) {
        const std::int64_t v = value_->get<std::int64_t>();
        if (v >= min && v <= max) return v;
    }
    Fail(path, value_->dump() + " is out of range " + std::to_string(min) + ".." + std::to_string(max));
}

float Node::ReadFloat(const Path& path) const {
    if (value_->is_null()) return std::numeric_limits<float>::quiet_NaN();  // how non-finite floats are written
    if (!value_->is_number()) FailType(path, "number", *value_);
    return value_->get<float>();
}

void Node::ReadString(const Path& path, std::string& out) const {
    if (!value_->is_string()) FailType(path, "string", *value_);
    out = value_->get_ref<const std::string&>();
}

Document::Document(std::string_view text) {
    try {
        root_ = std::make_unique<Value>(Value::parse(text.begin(), text.end()));
    } catch (const Value::parse_error& e) {
        const std::size_t position = e.byte > 0 ? e.byte - 1 : 0;  // nlohmann counts from 1
        throw Error(ParseErrorMessage(e, position), position);
    } catch (const Value::exception& e) {
        // A number past the float range ("1e39") is the one other failure; it comes without a position.
        std::string what = e.what();
        const std::size_t bracket = what.find("] ");
        throw Error("malformed JSON: " + (bracket == std::string::npos ? what : what.substr(bracket + 2)));
    }
}

Document::~Document() = default;

Node Document::Root() const { return Node(root_.get()); }

std::string ReadFileText(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Error(file + ": can't open the file");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw Error(file + ": can't read the file");
    return std::move(text).str();
}

}  // namespace engine::json::detail
