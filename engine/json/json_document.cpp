/*
 * Gives checked, typed access to a parsed JSON tree. Document parses the text and owns the tree,
 * and a Node only points into it, so nodes must not be used after their Document is gone. Each
 * Read function tests the stored type before converting, and the caller passes the Path, which is
 * turned into text only when a check fails.
 */
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/json/json_error.h"
#include "engine/json/json_parse_internal.h"
#include "engine/json/record_json_internal.h"

namespace engine::json::detail {
namespace {

[[noreturn]] void Fail(const Path& path, const std::string& what) { throw Error(path.ToString() + ": " + what); }

[[noreturn]] void FailType(const Path& path, const char* expected, const Value& found) {
    Fail(path, std::string("expected ") + expected + ", found " + found.type_name());
}

}  // namespace

std::string Path::ToString() const {
    if (segments_.empty()) return "(document)";
    std::string text;
    for (const Segment& s : segments_) {
        // An empty name marks an array index, so the segments levels, 0, time_s become
        // levels[0].time_s.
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

// An absent member gives a default Node. The library's find also reports "not found" on a value
// that isn't an object, so call ExpectObject first or a wrong type looks like a missing member.
Node Node::Member(std::string_view name) const {
    const auto it = value_->find(name);
    return it == value_->end() ? Node() : Node(&*it);
}

std::size_t Node::ArraySize(const Path& path) const {
    if (!value_->is_array()) FailType(path, "array", *value_);
    return value_->size();
}

// Checks neither type nor bounds: call ArraySize first and keep index below its result.
Node Node::Element(std::size_t index) const { return Node(&(*value_)[index]); }

bool Node::ReadBool(const Path& path) const {
    if (!value_->is_boolean()) FailType(path, "boolean", *value_);
    return value_->get<bool>();
}

std::int64_t Node::ReadInteger(const Path& path, std::int64_t min, std::int64_t max) const {
    // A number written 1.0 is stored as a float and refused here.
    if (!value_->is_number_integer()) FailType(path, "integer", *value_);
    // Compared as unsigned first, because 18446744073709551615 converted to int64 would become -1
    // and could pass the range check.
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

Document::Document(std::string_view text)
    : root_(std::make_unique<Value>(ParseStrictAs<Value>(text))) {}

Document::~Document() = default;

Node Document::Root() const { return Node(root_.get()); }

std::string ReadFileText(const std::string& file) {
    // Binary mode keeps line endings untouched, so byte offsets in parse errors match the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Error(file + ": can't open the file");
    std::ostringstream text;
    // An empty file inserts nothing and sets a fail flag on text only, so the result is an empty
    // string, not an error.
    text << in.rdbuf();
    if (in.bad()) throw Error(file + ": can't read the file");
    return std::move(text).str();
}

}  // namespace engine::json::detail
