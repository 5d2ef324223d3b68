#pragma once
// JSON for plain records. A record lists its fields once, in order, in a Visit template:
//
//     struct CharacterModel {
//         bool isLocked = false;
//         int32_t price = 0;
//         template <class V> void Visit(V& v) { v("isLocked", isLocked); v("price", price); }
//     };
//
// A derived record calls its base's Visit first, then its own fields. Field types: int32_t, bool,
// std::string (UTF-8), float, enums (written as their integer), nested records and std::vector of
// any of these. Members are written in Visit order as one compact line; member names must be plain
// identifiers (they are written as they are).
//
// Reading builds a fresh record: members the record doesn't declare are ignored, members the text
// lacks keep the record's defaults. Wrong types and out-of-range numbers throw Error naming the
// member path ("data.levelModel[3].locked: expected boolean, found string").

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/json/json_error.h"
#include "engine/json/json_text.h"
#include "engine/json/record_json_internal.h"

namespace engine::json {

template <class T>
std::string ToJson(const T& record);

// Appends the record's text to out (reuses the caller's buffer).
template <class T>
void AppendJson(std::string& out, const T& record);

// Throws Error: malformed text, numbers past the float range and members written twice (with
// position() and the path, see json_parse.h); wrong member types or ranges (with the path).
template <class T>
T FromJson(std::string_view text);

// As FromJson; every message starts with the file name.
template <class T>
T FromJsonFile(const std::filesystem::path& file);

// ---------------------------------------------------------------------------------------------
// Implementation

namespace detail {

template <class F>
void WriteValue(std::string& out, const F& value);

class ObjectWriter {
public:
    explicit ObjectWriter(std::string& out) : out_(out) {}

    // Member names come from Visit as plain identifiers and are written without escaping. A
    // member with a number, a boolean or a short plain string goes out in one append: the
    // document is written on every save, and appends, not bytes, are most of its cost.
    template <class F>
    void operator()(std::string_view name, const F& field) {
        char buffer[kBufferSize];
        char* p = buffer;
        if (!first_) *p++ = ',';
        first_ = false;
        if (name.size() > kMaxShortName) {
            out_.append(buffer, static_cast<std::size_t>(p - buffer));
            out_ += '"';
            out_.append(name);
            out_.append("\":", 2);
            WriteValue(out_, field);
            return;
        }
        *p++ = '"';
        std::memcpy(p, name.data(), name.size());
        p += name.size();
        *p++ = '"';
        *p++ = ':';
        if constexpr (std::is_same_v<F, bool>) {
            std::memcpy(p, field ? "true" : "false", field ? 4 : 5);
            p += field ? 4 : 5;
        } else if constexpr (std::is_same_v<F, std::int32_t>) {
            p = FormatInt(p, field);
        } else if constexpr (std::is_same_v<F, float>) {
            p = FormatFloat(p, field);
        } else if constexpr (std::is_same_v<F, std::string>) {
            if (field.size() <= kMaxShortString && PlainPrefixLength(field) == field.size()) {
                *p++ = '"';
                std::memcpy(p, field.data(), field.size());
                p += field.size();
                *p++ = '"';
            } else {
                out_.append(buffer, static_cast<std::size_t>(p - buffer));
                AppendString(out_, field);
                return;
            }
        } else {
            out_.append(buffer, static_cast<std::size_t>(p - buffer));
            WriteValue(out_, field);
            return;
        }
        out_.append(buffer, static_cast<std::size_t>(p - buffer));
    }

private:
    static constexpr std::size_t kMaxShortName = 64;
    static constexpr std::size_t kMaxShortString = 120;
    static constexpr std::size_t kBufferSize = 1 + kMaxShortName + 3 + kMaxShortString + 2;
    static_assert(kMaxShortString + 2 >= kMaxNumberChars);

    std::string& out_;
    bool first_ = true;
};

template <class F>
void WriteValue(std::string& out, const F& value) {
    if constexpr (std::is_same_v<F, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_same_v<F, std::int32_t>) {
        AppendInt(out, value);
    } else if constexpr (std::is_same_v<F, float>) {
        AppendFloat(out, value);
    } else if constexpr (std::is_same_v<F, std::string>) {
        AppendString(out, value);
    } else if constexpr (std::is_enum_v<F>) {
        static_assert(sizeof(F) <= 4, "enum fields must fit in 32 bits");
        AppendInt(out, static_cast<std::int64_t>(value));
    } else if constexpr (IsVector<F>::value) {
        out += '[';
        bool first = true;
        for (const auto& element : value) {
            if (!first) out += ',';
            first = false;
            WriteValue(out, static_cast<const typename F::value_type&>(element));
        }
        out += ']';
    } else if constexpr (Record<F>) {
        out += '{';
        ObjectWriter writer(out);
        // Visit is one template for reading and writing, hence not const; the writer only reads.
        const_cast<F&>(value).Visit(writer);
        out += '}';
    } else {
        static_assert(kUnsupported<F>, "unsupported field type (integers must be int32_t)");
    }
}

template <class F>
void ReadValue(Node node, F& value, Path& path);

class ObjectReader {
public:
    ObjectReader(Node object, Path& path) : object_(object), path_(path) {}

    template <class F>
    void operator()(std::string_view name, F& field) {
        const Node member = object_.Member(name);
        if (!member) return;
        path_.PushMember(name);
        ReadValue(member, field, path_);
        path_.Pop();
    }

private:
    Node object_;
    Path& path_;
};

template <class F>
void ReadValue(Node node, F& value, Path& path) {
    if constexpr (std::is_same_v<F, bool>) {
        value = node.ReadBool(path);
    } else if constexpr (std::is_same_v<F, std::int32_t>) {
        value = static_cast<std::int32_t>(node.ReadInteger(path, std::numeric_limits<std::int32_t>::min(),
                                                           std::numeric_limits<std::int32_t>::max()));
    } else if constexpr (std::is_same_v<F, float>) {
        value = node.ReadFloat(path);
    } else if constexpr (std::is_same_v<F, std::string>) {
        node.ReadString(path, value);
    } else if constexpr (std::is_enum_v<F>) {
        static_assert(sizeof(F) <= 4, "enum fields must fit in 32 bits");
        using U = std::underlying_type_t<F>;
        value = static_cast<F>(node.ReadInteger(path, std::numeric_limits<U>::min(), std::numeric_limits<U>::max()));
    } else if constexpr (IsVector<F>::value) {
        const std::size_t size = node.ArraySize(path);
        value.clear();
        value.reserve(size);
        for (std::size_t i = 0; i < size; ++i) {
            typename F::value_type element{};
            path.PushIndex(i);
            ReadValue(node.Element(i), element, path);
            path.Pop();
            value.push_back(std::move(element));
        }
    } else if constexpr (Record<F>) {
        node.ExpectObject(path);
        ObjectReader reader(node, path);
        value.Visit(reader);
    } else {
        static_assert(kUnsupported<F>, "unsupported field type (integers must be int32_t)");
    }
}

}  // namespace detail

template <class T>
void AppendJson(std::string& out, const T& record) {
    static_assert(detail::Record<T>, "the document root must be a record");
    detail::WriteValue(out, record);
}

template <class T>
std::string ToJson(const T& record) {
    // Documents of one type keep about the same size: starting at the last size seen spares the
    // dozen reallocations a 13 KB game document would otherwise grow through on every save.
    static thread_local std::size_t size_hint = 0;
    std::string out;
    out.reserve(size_hint);
    AppendJson(out, record);
    size_hint = out.size() + out.size() / 8;
    return out;
}

template <class T>
T FromJson(std::string_view text) {
    static_assert(detail::Record<T>, "the document root must be a record");
    const detail::Document document(text);
    detail::Path path;
    T record{};
    detail::ReadValue(document.Root(), record, path);
    return record;
}

template <class T>
T FromJsonFile(const std::filesystem::path& file) {
    const std::string name = file.string();
    const std::string text = detail::ReadFileText(name);
    try {
        return FromJson<T>(text);
    } catch (const Error& e) {
        throw Error(name + ": " + e.what(), e.position());
    }
}

}  // namespace engine::json
