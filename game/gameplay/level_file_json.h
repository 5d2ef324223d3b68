#pragma once
// Internal to the level loader: a JSON value that knows its file and its path inside the file, so
// every complaint reads "<file>: levels[3].points[2].size: expected 3 numbers".

#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace game::level_file {

// A number written the short way, for messages ("2.5", "10").
std::string FormatNumber(double value);

class Field {
  public:
    Field(const nlohmann::json& value, std::string path, const std::string& file)
        : value_(&value), path_(std::move(path)), file_(&file) {}

    const std::string& path() const { return path_; }
    const std::string& file() const { return *file_; }
    const nlohmann::json& json() const { return *value_; }

    // Throws LevelFileError "<file>: <path>: <problem>".
    [[noreturn]] void Fail(std::string_view problem) const;
    // As Fail, for a member of this object that may be absent.
    [[noreturn]] void FailAt(std::string_view member, std::string_view problem) const;

    // Objects. Members outside `names` are refused, so a misspelt optional field is not ignored.
    void AllowOnly(std::initializer_list<std::string_view> names) const;
    Field Get(std::string_view name) const;                  // required member
    std::optional<Field> Find(std::string_view name) const;  // absent or null: nullopt

    // Arrays.
    std::size_t Size() const;
    Field At(std::size_t index) const;

    // Scalars; the ranges are inclusive.
    double Number() const;
    float Float(double min, double max) const;
    int32_t Int(int32_t min, int32_t max) const;
    bool Bool() const;
    std::string String() const;
    std::string NonEmptyString() const;
    glm::vec2 Vec2() const;
    glm::vec3 Vec3() const;
    glm::vec3 Color() const;  // three numbers in 0..1

    // One of `names` (spelt exactly), returned as the matching value.
    template <class E>
    E Enum(std::span<const std::pair<std::string_view, E>> names) const;

  private:
    void Expect(bool ok, std::string_view what) const {
        if (!ok) Fail(what);
    }

    const nlohmann::json* value_;
    std::string path_;
    const std::string* file_;
};

// Optional members with their defaults.
float FloatOr(const Field& object, std::string_view name, float fallback, double min, double max);
bool BoolOr(const Field& object, std::string_view name, bool fallback);
std::string StringOr(const Field& object, std::string_view name, std::string fallback);

template <class E>
E Field::Enum(std::span<const std::pair<std::string_view, E>> names) const {
    const std::string text = String();
    for (const auto& [name, value] : names) {
        if (name == text) return value;
    }
    std::string expected;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) expected += (i + 1 == names.size()) ? " or " : ", ";
        expected += names[i].first;
    }
    Fail("unknown value \"" + text + "\" (expected " + expected + ")");
}

}  // namespace game::level_file
