#pragma once
// Machinery behind record_json.h: the record concept, the member path kept for error messages,
// and a read-only view of the parsed text. The parser itself stays in json_document.cpp.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine::json::detail {

// Accepts any member in Visit; only used to recognise records.
struct VisitProbe {
    template <class F>
    void operator()(std::string_view, F&) {}
};

// The parsed form keeps numbers with a fraction or exponent as 32-bit floats, so the parser reads
// them with strtof: decimal to float in one correct rounding. Going through double first rounds
// twice, and a few shortest float texts ("7.038531e-26") then read back one step off.
using Value = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

template <class T>
concept Record = requires(T& record, VisitProbe& probe) { record.Visit(probe); };

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class>
inline constexpr bool kUnsupported = false;

// Where the reader is, as "data.levelModel[3].locked". Segments point into member names that
// live in the records' Visit functions (string literals), so pushing costs no allocation.
class Path {
public:
    void PushMember(std::string_view name) { segments_.push_back({name, 0}); }
    void PushIndex(std::size_t index) { segments_.push_back({{}, index}); }
    void Pop() { segments_.pop_back(); }
    // "(document)" for the root.
    std::string ToString() const;

private:
    struct Segment {
        std::string_view name;  // empty for an array index
        std::size_t index;
    };
    std::vector<Segment> segments_;
};

// A value inside a parsed document; empty when a member is absent. The readers throw Error
// naming the path when the value has the wrong type or is out of range.
class Node {
public:
    Node() = default;
    explicit Node(const Value* value) : value_(value) {}
    explicit operator bool() const { return value_ != nullptr; }

    void ExpectObject(const Path& path) const;
    Node Member(std::string_view name) const;  // on an object
    std::size_t ArraySize(const Path& path) const;
    Node Element(std::size_t index) const;  // on an array, index < ArraySize

    bool ReadBool(const Path& path) const;
    std::int64_t ReadInteger(const Path& path, std::int64_t min, std::int64_t max) const;
    float ReadFloat(const Path& path) const;
    void ReadString(const Path& path, std::string& out) const;

private:
    const Value* value_ = nullptr;
};

// Owns the parsed text. Throws Error with the byte position for malformed text and for a member
// written twice (see json_parse.h).
class Document {
public:
    explicit Document(std::string_view text);
    ~Document();
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    Node Root() const;

private:
    std::unique_ptr<Value> root_;
};

// The whole file as text; throws Error naming the file when it can't be read.
std::string ReadFileText(const std::string& file);

}  // namespace engine::json::detail
