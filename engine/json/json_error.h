#pragma once
// The one error type of the JSON layer: malformed text, a member of the wrong type or range,
// an unreadable file. The message names where (file, byte offset, member path) and what.

#include <cstddef>
#include <stdexcept>
#include <string>

namespace engine::json {

class Error : public std::runtime_error {
public:
    // For errors that are about a member's value or a file rather than a place in the text.
    static constexpr std::size_t kNoPosition = static_cast<std::size_t>(-1);

    explicit Error(const std::string& message, std::size_t position = kNoPosition)
        : std::runtime_error(message), position_(position) {}

    // Byte offset (from 0) of the offending character in the text, or kNoPosition.
    std::size_t position() const { return position_; }

private:
    std::size_t position_;
};

}  // namespace engine::json
