/*
 * Checks a settings document value by value and throws at the first mismatch. Get, Find and At
 * step down the tree, each returning a new JsonField with a longer path, and every complaint ends
 * in Fail, which joins file, path and problem. Lookups check the container's type themselves, so
 * callers need no test beforehand.
 */
#include "engine/json/json_field.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/json/json_error.h"

namespace engine::json {

std::string ShortNumber(double value) {
    char buffer[32];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6).ptr;
    return std::string(buffer, end);
}

namespace {

std::string MemberPath(const std::string& parent, std::string_view name) {
    std::string path = parent;
    // The root's path is empty, so its members get no leading dot: "seed", but
    // "consent.failureRate" one level down.
    if (!path.empty()) path += '.';
    path.append(name);
    return path;
}

}  // namespace

void JsonField::Fail(std::string_view problem) const {
    std::string message = *file_;
    message += ": ";
    if (!path_.empty()) message.append(path_).append(": ");
    message.append(problem);
    throw Error(message);
}

void JsonField::ExpectObject() const {
    if (!value_->is_object()) Fail("expected object");
}

void JsonField::AllowOnly(std::initializer_list<std::string_view> names) const {
    ExpectObject();
    for (const auto& [key, member] : value_->items()) {
        // The complaint goes through a child field so that it names the stray member, not the
        // object holding it.
        if (std::find(names.begin(), names.end(), key) == names.end())
            Child(MemberPath(path_, key), member).Fail("unknown member");
    }
}

JsonField JsonField::Get(std::string_view name) const {
    std::optional<JsonField> member = Find(name);
    // There is no value to point at, so the child borrows the parent's. Fail reads only file and
    // path, and it never returns, so the dereference below is reached only with a member present.
    if (!member) Child(MemberPath(path_, name), *value_).Fail("missing");
    return *member;
}

std::optional<JsonField> JsonField::Find(std::string_view name) const {
    ExpectObject();
    const auto it = value_->find(name);
    if (it == value_->end()) return std::nullopt;
    return Child(MemberPath(path_, name), *it);
}

std::size_t JsonField::Size() const {
    if (!value_->is_array()) Fail("expected array");
    return value_->size();
}

JsonField JsonField::At(std::size_t index) const {
    // Size throws first if this isn't an array. Index 2 in a two-element array reports "expected
    // at least 3 elements" at the array's own path.
    if (index >= Size()) Fail("expected at least " + std::to_string(index + 1) + " elements");
    return Child(path_ + "[" + std::to_string(index) + "]", (*value_)[index]);
}

double JsonField::Number(double min, double max) const {
    if (!value_->is_number()) Fail("expected number");
    const double value = value_->get<double>();
    // NaN compares false with both bounds and would pass as in range without the isfinite test.
    if (!std::isfinite(value) || value < min || value > max)
        Fail(ShortNumber(value) + " is outside " + ShortNumber(min) + ".." + ShortNumber(max));
    return value;
}

int64_t JsonField::Integer(int64_t min, int64_t max) const {
    // Goes by how the number is stored, so 2.0 is refused although it has no fraction.
    if (!value_->is_number_integer()) Fail("expected whole number");
    // Past int64 the library keeps an unsigned value; compare it as such before converting.
    if (value_->is_number_unsigned() && value_->get<uint64_t>() > static_cast<uint64_t>(max))
        Fail(std::to_string(value_->get<uint64_t>()) + " is outside " + std::to_string(min) + ".." +
             std::to_string(max));
    const int64_t value = value_->get<int64_t>();
    if (value < min || value > max)
        Fail(std::to_string(value) + " is outside " + std::to_string(min) + ".." +
             std::to_string(max));
    return value;
}

std::pair<double, double> JsonField::Range(double min, double max) const {
    if (!value_->is_array() || value_->size() != 2) Fail("expected [low, high]");
    // Reading through At gives each end its own path, so a bad upper value is reported at [1].
    // Equal ends are accepted.
    const double low = At(0).Number(min, max);
    const double high = At(1).Number(min, max);
    if (low > high) Fail("low " + ShortNumber(low) + " is above high " + ShortNumber(high));
    return {low, high};
}

bool JsonField::Bool() const {
    if (!value_->is_boolean()) Fail("expected true or false");
    return value_->get<bool>();
}

std::string JsonField::String() const {
    if (!value_->is_string()) Fail("expected string");
    return value_->get<std::string>();
}

std::string JsonField::NonEmptyString() const {
    std::string text = String();
    // Only zero length is refused; a string of spaces passes.
    if (text.empty()) Fail("expected a non-empty string");
    return text;
}

}  // namespace engine::json
