#pragma once
// JsonField: a member of a parsed settings document that knows its file and its member path, so a
// reader can check a value and complain in one line:
//
//     content/services.json: consent.failureRate: 1.5 is outside 0..1
//
//     const JsonField root(document, "", fileName);
//     root.AllowOnly({"seed", "consent"});
//     const double rate = root.Get("consent").Get("failureRate").Number(0, 1);
//
// Every complaint throws Error (json_error.h) with that message. The field holds a reference into
// the document and the file name: both must outlive it.

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace engine::json {

class JsonField {
  public:
    JsonField(const nlohmann::json& value, std::string path, const std::string& file)
        : value_(&value), path_(std::move(path)), file_(&file) {}

    const nlohmann::json& value() const { return *value_; }
    const std::string& path() const { return path_; }
    const std::string& file() const { return *file_; }

    // Throws Error "<file>: <path>: <problem>" (no path part at the document's root).
    [[noreturn]] void Fail(std::string_view problem) const;

    // Objects. A member outside `names` is refused, so a misspelt one is not silently ignored.
    void AllowOnly(std::initializer_list<std::string_view> names) const;
    JsonField Get(std::string_view name) const;  // a member that must be there
    std::optional<JsonField> Find(std::string_view name) const;
    void ExpectObject() const;

    // Arrays.
    std::size_t Size() const;
    JsonField At(std::size_t index) const;

    // Scalars; ranges are inclusive.
    double Number(double min, double max) const;
    int64_t Integer(int64_t min, int64_t max) const;
    // A range written as two numbers, [low, high], each within min..max and low <= high.
    std::pair<double, double> Range(double min, double max) const;
    bool Bool() const;
    std::string String() const;
    std::string NonEmptyString() const;

    // One of `names`, spelt exactly, as its value.
    template <class E>
    E OneOf(std::span<const std::pair<std::string_view, E>> names) const {
        const std::string text = String();
        for (const auto& [name, value] : names)
            if (name == text) return value;
        FailUnknown(text, names.size(), [&](std::size_t i) { return names[i].first; });
    }

  private:
    JsonField Child(std::string path, const nlohmann::json& value) const {
        return JsonField(value, std::move(path), *file_);
    }
    template <class NameAt>
    [[noreturn]] void FailUnknown(const std::string& text, std::size_t count, NameAt nameAt) const {
        std::string expected;
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0) expected += (i + 1 == count) ? " or " : ", ";
            expected.append("\"").append(nameAt(i)).append("\"");
        }
        Fail("unknown value \"" + text + "\" (expected " + expected + ")");
    }

    const nlohmann::json* value_;
    std::string path_;
    const std::string* file_;
};

// A number written the short way, for messages ("0.5", "10", "1e+06").
std::string ShortNumber(double value);

}  // namespace engine::json
