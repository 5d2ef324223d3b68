#pragma once
// HttpAddress: "http://host:port/path" taken apart for the HTTP client. Only plain http: the
// simulated service runs on this machine, and the client is built without a certificate store.

#include <optional>
#include <string>
#include <string_view>

namespace pkg::remote_config {

struct HttpAddress {
    std::string host;
    int port = 80;
    std::string path = "/";
};

// nullopt unless `text` is "http://" + host [":" port 1..65535] [path starting with "/"], with
// no spaces or control characters.
std::optional<HttpAddress> SplitHttpAddress(std::string_view text);

}  // namespace pkg::remote_config
