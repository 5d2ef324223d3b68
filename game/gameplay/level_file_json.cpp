/*
 * Reads JSON values through a Field that knows its file and its path, so that a wrong type, a
 * missing member or a number out of range is reported with the place where it stands. Get, Find
 * and At step down to a member or element and extend the path, and the typed readers at the end of
 * that walk check the value before converting it. The free functions ending in Or wrap Find for
 * optional members.
 */
#include "game/gameplay/level_file_json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "game/gameplay/level_file.h"

namespace game::level_file {

// Six significant digits keep messages short: 0.1 prints as 0.1 and 1234567 as 1.23457e+06. That
// always fits the buffer, and since to_chars writes no terminator, the string ends at result.ptr.
std::string FormatNumber(double value) {
    char buffer[32];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

void Field::Fail(std::string_view problem) const {
    std::string message = *file_ + ": ";
    if (!path_.empty()) message += path_ + ": ";
    message += problem;
    throw LevelFileError(message);
}

// The member need not exist: the temporary Field carries this object's value and borrows only the
// member's path for the message. At the root the path is empty, so the name stands without a
// leading dot.
void Field::FailAt(std::string_view member, std::string_view problem) const {
    Field(*value_, path_.empty() ? std::string(member) : path_ + "." + std::string(member), *file_)
        .Fail(problem);
}

void Field::AllowOnly(std::initializer_list<std::string_view> names) const {
    Expect(value_->is_object(), "expected object");
    // A key whose value is null is still checked here, although Find treats it as absent.
    for (const auto& [key, member] : value_->items()) {
        if (std::find(names.begin(), names.end(), key) == names.end()) FailAt(key, "unknown field");
    }
}

Field Field::Get(std::string_view name) const {
    std::optional<Field> member = Find(name);
    if (!member) FailAt(name, "missing required field");
    return *member;
}

std::optional<Field> Field::Find(std::string_view name) const {
    Expect(value_->is_object(), "expected object");
    const auto it = value_->find(name);
    // Null counts as absent, so Get reports it as missing and the Or functions use their fallback.
    if (it == value_->end() || it->is_null()) return std::nullopt;
    return Field(*it, path_.empty() ? std::string(name) : path_ + "." + std::string(name), *file_);
}

std::size_t Field::Size() const {
    Expect(value_->is_array(), "expected array");
    return value_->size();
}

Field Field::At(std::size_t index) const {
    Expect(value_->is_array() && index < value_->size(), "expected array");
    return Field((*value_)[index], path_ + "[" + std::to_string(index) + "]", *file_);
}

double Field::Number() const {
    Expect(value_->is_number(), "expected number");
    const double value = value_->get<double>();
    // NaN would slip through the range test in Float, because both of its comparisons would be
    // false.
    Expect(std::isfinite(value), "expected number");
    return value;
}

float Field::Float(double min, double max) const {
    const double value = Number();
    // Both bounds are allowed, and the test runs on the double, before narrowing to float can
    // round the value.
    if (value < min || value > max) {
        Fail(FormatNumber(value) + " is outside " + FormatNumber(min) + ".." + FormatNumber(max));
    }
    return static_cast<float>(value);
}

int32_t Field::Int(int32_t min, int32_t max) const {
    // A number written with a fraction, even 3.0, is not stored as an integer and is refused.
    Expect(value_->is_number_integer(), "expected whole number");
    // Read as 64 bits first, so 3000000000 fails the range test instead of wrapping into a valid
    // int32_t.
    const auto value = value_->get<int64_t>();
    if (value < min || value > max) {
        Fail(std::to_string(value) + " is outside " + std::to_string(min) + ".." +
             std::to_string(max));
    }
    return static_cast<int32_t>(value);
}

bool Field::Bool() const {
    Expect(value_->is_boolean(), "expected boolean");
    return value_->get<bool>();
}

std::string Field::String() const {
    Expect(value_->is_string(), "expected string");
    return value_->get<std::string>();
}

std::string Field::NonEmptyString() const {
    std::string text = String();
    Expect(!text.empty(), "expected non-empty string");
    return text;
}

namespace {

// Coordinates stay within a few kilometres; anything past that is a typo.
constexpr double kFar_m = 10000;

}  // namespace

glm::vec2 Field::Vec2() const {
    // The length is tested first, so extra numbers are an error and not silently dropped. The
    // braces evaluate left to right, so the first bad component is the one reported.
    Expect(value_->is_array() && value_->size() == 2, "expected 2 numbers");
    return {At(0).Float(-kFar_m, kFar_m), At(1).Float(-kFar_m, kFar_m)};
}

glm::vec3 Field::Vec3() const {
    Expect(value_->is_array() && value_->size() == 3, "expected 3 numbers");
    return {At(0).Float(-kFar_m, kFar_m), At(1).Float(-kFar_m, kFar_m),
            At(2).Float(-kFar_m, kFar_m)};
}

glm::vec3 Field::Color() const {
    Expect(value_->is_array() && value_->size() == 3, "expected 3 numbers");
    return {At(0).Float(0, 1), At(1).Float(0, 1), At(2).Float(0, 1)};
}

// The fallback is returned as it is, without the range test. A member that is present but of the
// wrong type or out of range still fails and does not fall back.
float FloatOr(const Field& object, std::string_view name, float fallback, double min, double max) {
    const std::optional<Field> member = object.Find(name);
    return member ? member->Float(min, max) : fallback;
}

bool BoolOr(const Field& object, std::string_view name, bool fallback) {
    const std::optional<Field> member = object.Find(name);
    return member ? member->Bool() : fallback;
}

std::string StringOr(const Field& object, std::string_view name, std::string fallback) {
    const std::optional<Field> member = object.Find(name);
    return member ? member->String() : fallback;
}

}  // namespace game::level_file
