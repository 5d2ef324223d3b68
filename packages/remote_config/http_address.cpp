/*
 * Splits an http address by peeling parts off in turn: the scheme, the path from the first slash,
 * then the port after the last colon, which leaves the host. A part that fails its check gives
 * nullopt, never a half-filled address.
 */
#include "packages/remote_config/http_address.h"

#include <algorithm>
#include <charconv>

namespace pkg::remote_config {

namespace {

constexpr std::string_view kScheme = "http://";

bool HasOnlyVisibleCharacters(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the test below; as
        // unsigned they pass.
        const auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte != 0x7f;
    });
}

}  // namespace

std::optional<HttpAddress> SplitHttpAddress(std::string_view text) {
    if (!text.starts_with(kScheme) || !HasOnlyVisibleCharacters(text)) return std::nullopt;
    std::string_view rest = text.substr(kScheme.size());
    HttpAddress address;
    // The path goes first so that a colon inside it is not taken for the port: host:8080/a:b gives
    // port 8080 and path /a:b.
    const size_t slash = rest.find('/');
    if (slash != std::string_view::npos) {
        address.path = std::string(rest.substr(slash));
        rest = rest.substr(0, slash);
    }
    const size_t colon = rest.rfind(':');
    if (colon != std::string_view::npos) {
        const std::string_view digits = rest.substr(colon + 1);
        int port = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), port);
        // from_chars stops at the first character that is not a digit, so the end must be compared
        // to refuse "80x". A colon with nothing after it is refused as well.
        if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() ||
            port < 1 || port > 65535)
            return std::nullopt;
        address.port = port;
        rest = rest.substr(0, colon);
    }
    if (rest.empty()) return std::nullopt;
    address.host = std::string(rest);
    return address;
}

}  // namespace pkg::remote_config
