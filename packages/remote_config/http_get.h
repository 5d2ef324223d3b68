#pragma once
// HttpGet: one plain-HTTP/1.1 GET over a socket of its own, written for the remote-settings fetch
// (small answers from a configured address, no TLS). The connect and every read wait at most
// their timeout; another thread may Cancel() at any moment, which ends every wait at once.
//
// Our own, rather than a general HTTP library's client: what the fetch needs is a few hundred
// lines, and the libraries on hand link a TLS stack the game never uses (about 4 MB resident).

#include <atomic>
#include <cstddef>
#include <string>

#include "packages/remote_config/http_address.h"

namespace pkg::remote_config {

enum class HttpGetError {
    None,
    Connection,         // refused, unreachable, or the host has no address
    ConnectionTimeout,  // no connection within the connect timeout
    Read,               // the answer (or its next part) didn't come within the read timeout
    Oversized,          // the body is longer than the limit
    Malformed,          // not an HTTP answer, or cut short
    Canceled,
};

struct HttpGetResult {
    HttpGetError error = HttpGetError::None;
    int status = 0;  // the answer's status when error is None
    std::string body;
};

struct HttpGetDef {
    HttpAddress address;
    double connectTimeout_s = 1;
    double readTimeout_s = 3;
    size_t maxBody_bytes = 64 * 1024;
};

class HttpGet {
  public:
    HttpGet();
    ~HttpGet();
    HttpGet(const HttpGet&) = delete;
    HttpGet& operator=(const HttpGet&) = delete;

    // Runs the request to its end on the calling thread. Once only.
    HttpGetResult Run(const HttpGetDef& def);
    // Thread-safe: the running request (or the next one) ends with Canceled.
    void Cancel();

  private:
    int wake_fd_ = -1;  // an eventfd every wait of Run also watches
    std::atomic<bool> canceled_{false};
};

}  // namespace pkg::remote_config
