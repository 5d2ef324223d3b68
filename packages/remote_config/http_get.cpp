/*
 * Performs one HTTP/1.1 GET on a non-blocking socket: connect, send, read to the blank line, parse
 * the head, then collect the body. The body ends by chunked framing, by Content-Length or, with
 * neither, when the server closes. Waits on the socket also watch an eventfd, so Cancel can end
 * them from another thread. Status and body are filled in only when the whole answer has arrived
 * within the size limit; otherwise the result carries just an error.
 */
#include "packages/remote_config/http_get.h"

#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace pkg::remote_config {

namespace {

constexpr size_t kMaxHeader_bytes = 16 * 1024;

// Closes a descriptor when it goes out of scope.
struct Fd {
    // A negative value means there is nothing to close. Copying is deleted because two owners
    // would close the same descriptor twice.
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
};

// Lets a unique_ptr free the address list on every way out of Connect.
struct AddrInfoFree {
    void operator()(addrinfo* info) const { ::freeaddrinfo(info); }
};

int Milliseconds(double seconds) {
    // Rounds to the nearest millisecond, so 1.5 s gives 1500. Negative times become 0, because
    // poll takes a negative timeout as waiting forever.
    return seconds <= 0 ? 0 : static_cast<int>(seconds * 1000.0 + 0.5);
}

enum class Wait { Ready, TimedOut, Canceled, Failed };

// Waits until `fd` is ready for `events`, the wake descriptor fires, or `timeout_ms` passes.
Wait WaitFor(int fd, short events, int wake_fd, int timeout_ms) {
    pollfd fds[2] = {{fd, events, 0}, {wake_fd, POLLIN, 0}};
    for (;;) {
        const int n = ::poll(fds, 2, timeout_ms);
        // An interrupting signal says nothing about the socket, so the wait starts again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Wait::Failed;
        if (n == 0) return Wait::TimedOut;
        // Tested before the socket, so a cancel wins when both are ready. The eventfd is never
        // read, so it stays ready and later waits report the cancel too.
        if (fds[1].revents != 0) return Wait::Canceled;
        // Ready also covers an error or hang-up on the socket; the caller's next socket call finds
        // out which.
        return Wait::Ready;
    }
}

// The caller names the timeout error, so the same mapping serves connecting (ConnectionTimeout) as
// well as sending and reading (Read).
HttpGetError Failure(Wait wait, HttpGetError timedOut) {
    switch (wait) {
        case Wait::TimedOut:
            return timedOut;
        case Wait::Canceled:
            return HttpGetError::Canceled;
        default:
            return HttpGetError::Malformed;
    }
}

// A connected socket, or the reason there is none.
struct Connected {
    int fd = -1;
    HttpGetError error = HttpGetError::None;
};

Connected Connect(const HttpGetDef& def, int wake_fd) {
    addrinfo hints{};
    // Asks for both IPv4 and IPv6 addresses; the loop below tries them in the order returned.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(def.address.port);
    if (::getaddrinfo(def.address.host.c_str(), port.c_str(), &hints, &found) != 0 || !found)
        return {-1, HttpGetError::Connection};
    std::unique_ptr<addrinfo, AddrInfoFree> addresses(found);
    // The addresses share one deadline. With a 1 s timeout, a first address refused after 0.3 s
    // leaves 0.7 s for the next.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(Milliseconds(def.connectTimeout_s));
    HttpGetError error = HttpGetError::Connection;
    for (const addrinfo* a = addresses.get(); a; a = a->ai_next) {
        // Non-blocking mode makes connect return EINPROGRESS instead of stalling, so the wait can
        // be timed and cancelled. SOCK_CLOEXEC keeps the socket out of programs started by exec.
        const int fd =
            ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) return {fd, HttpGetError::None};
        if (errno == EINPROGRESS) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            // Once the deadline has passed, the time left is negative; raising it to 0 makes poll
            // check once instead of waiting forever.
            const Wait wait =
                WaitFor(fd, POLLOUT, wake_fd, std::max(0, static_cast<int>(left.count())));
            // A writable socket only shows that the attempt has ended. SO_ERROR tells how: 0 means
            // connected.
            int problem = 0;
            socklen_t size = sizeof problem;
            if (wait == Wait::Ready &&
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &problem, &size) == 0 && problem == 0)
                return {fd, HttpGetError::None};
            // A cancel or a spent deadline ends the whole search, while a refused connection moves
            // on to the next address.
            if (wait == Wait::Canceled || wait == Wait::TimedOut) {
                ::close(fd);
                return {-1, Failure(wait, HttpGetError::ConnectionTimeout)};
            }
        }
        ::close(fd);
        error = HttpGetError::Connection;
    }
    return {-1, error};
}

HttpGetError SendAll(int fd, std::string_view bytes, int wake_fd, int timeout_ms) {
    while (!bytes.empty()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed
        // connection into an error return; without it SIGPIPE would by default end the process.
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<size_t>(sent));
        } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            const Wait wait = WaitFor(fd, POLLOUT, wake_fd, timeout_ms);
            if (wait != Wait::Ready) return Failure(wait, HttpGetError::Read);
        } else {
            return HttpGetError::Connection;
        }
    }
    return HttpGetError::None;
}

// Reads what the socket has into `into`: false with `error` set when nothing more will come
// (error None: the other side closed the connection).
bool ReadSome(int fd, std::string& into, int wake_fd, int timeout_ms, HttpGetError& error) {
    char buffer[8192];
    // Tries to read first and waits only when nothing is there. The caller gets each piece at once
    // and can check whether the answer is complete.
    for (;;) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            into.append(buffer, static_cast<size_t>(n));
            return true;
        }
        if (n == 0) {
            error = HttpGetError::None;
            return false;
        }
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            error = HttpGetError::Malformed;
            return false;
        }
        // The timeout starts afresh with each wait, so it limits the silence between pieces and
        // not the length of the whole answer.
        const Wait wait = WaitFor(fd, POLLIN, wake_fd, timeout_ms);
        if (wait != Wait::Ready) {
            error = Failure(wait, HttpGetError::Read);
            return false;
        }
    }
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Lowers only ASCII letters, so the result does not depend on the locale.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

struct Head {
    int status = 0;
    // Absent and 0 differ: 0 means an empty body that is already complete, absent means the length
    // must come from chunks or from the close.
    std::optional<size_t> contentLength;
    bool chunked = false;
};

// The status line and the headers the body's framing depends on; nullopt when malformed.
std::optional<Head> ParseHead(std::string_view head) {
    const size_t lineEnd = head.find("\r\n");
    const std::string_view statusLine = head.substr(0, lineEnd);
    // "HTTP/1.1 200" is 12 characters: the version takes 0 to 7, the space is at 8 and the status
    // at 9 to 11. The size is tested before index 8 is read.
    if (!statusLine.starts_with("HTTP/1.") || statusLine.size() < 12 || statusLine[8] != ' ')
        return std::nullopt;
    Head out;
    const char* digits = statusLine.data() + 9;
    // All three characters must be consumed, so "2x0" fails, and "099" fails for being below 100.
    if (std::from_chars(digits, digits + 3, out.status).ptr != digits + 3 || out.status < 100)
        return std::nullopt;
    std::string_view rest = lineEnd == std::string_view::npos ? "" : head.substr(lineEnd + 2);
    while (!rest.empty()) {
        const size_t end = rest.find("\r\n");
        const std::string_view line = rest.substr(0, end);
        // The last header has no line end, as Run cuts the head off before the blank line; an
        // empty rest then stops the loop.
        rest = end == std::string_view::npos ? "" : rest.substr(end + 2);
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) return std::nullopt;
        const std::string_view name = Trimmed(line.substr(0, colon));
        const std::string_view value = Trimmed(line.substr(colon + 1));
        if (EqualsIgnoringCase(name, "content-length")) {
            size_t length = 0;
            // The number must fill the whole value, so "12a" makes the head malformed.
            if (std::from_chars(value.data(), value.data() + value.size(), length).ptr !=
                value.data() + value.size())
                return std::nullopt;
            out.contentLength = length;
        } else if (EqualsIgnoringCase(name, "transfer-encoding")) {
            out.chunked = EqualsIgnoringCase(value, "chunked");
        }
    }
    return out;
}

// Decodes a whole chunked body; nullopt while incomplete, Malformed through `error`.
std::optional<std::string> Dechunk(std::string_view data, HttpGetError& error) {
    std::string body;
    for (;;) {
        const size_t lineEnd = data.find("\r\n");
        // The error is left at None here, which tells Run to read more instead of giving up.
        if (lineEnd == std::string_view::npos) return std::nullopt;
        std::string_view sizeText = data.substr(0, lineEnd);
        // Anything after a semicolon is a chunk extension and is ignored.
        if (const size_t semicolon = sizeText.find(';'); semicolon != std::string_view::npos)
            sizeText = sizeText.substr(0, semicolon);
        sizeText = Trimmed(sizeText);
        // Chunk sizes are hexadecimal: "1a" means 26 bytes.
        size_t size = 0;
        if (sizeText.empty() ||
            std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size, 16).ptr !=
                sizeText.data() + sizeText.size()) {
            error = HttpGetError::Malformed;
            return std::nullopt;
        }
        data.remove_prefix(lineEnd + 2);
        if (size == 0) return body;  // trailers, if any, are left unread
        if (data.size() < size + 2) return std::nullopt;
        body.append(data.substr(0, size));
        data.remove_prefix(size + 2);
    }
}

}  // namespace

// Non-blocking, so the write in Cancel cannot stall its caller. If creation fails, the descriptor
// is -1 and Run reports an error.
HttpGet::HttpGet() : wake_fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

HttpGet::~HttpGet() {
    if (wake_fd_ >= 0) ::close(wake_fd_);
}

void HttpGet::Cancel() {
    // The flag covers a cancel that comes before Run; the write wakes a wait already in progress.
    // Neither is undone here, so a cancelled object refuses later runs.
    canceled_ = true;
    // An eventfd takes its value as an 8-byte integer.
    const uint64_t one = 1;
    if (wake_fd_ >= 0 && ::write(wake_fd_, &one, sizeof one) < 0) {
        // Full or closed: a wake is pending already, or no request can be waiting.
    }
}

HttpGetResult HttpGet::Run(const HttpGetDef& def) {
    HttpGetResult result;
    // Without the eventfd the request could not be cancelled, so it is not started.
    if (wake_fd_ < 0) {
        result.error = HttpGetError::Connection;
        return result;
    }
    if (canceled_) {
        result.error = HttpGetError::Canceled;
        return result;
    }
    const Connected connected = Connect(def, wake_fd_);
    if (connected.fd < 0) {
        result.error = connected.error;
        return result;
    }
    // From here on the socket is closed on every return.
    const Fd socket(connected.fd);
    const int readTimeout_ms = Milliseconds(def.readTimeout_s);
    // Connection: close asks the server to close after its answer, which is what ends a body sent
    // without any length.
    const std::string request =
        "GET " + def.address.path + " HTTP/1.1\r\nHost: " + def.address.host + ":" +
        std::to_string(def.address.port) + "\r\nAccept: */*\r\nConnection: close\r\n\r\n";
    if ((result.error = SendAll(socket.fd, request, wake_fd_, readTimeout_ms)) !=
        HttpGetError::None)
        return result;

    std::string received;
    size_t headEnd = std::string::npos;
    HttpGetError error = HttpGetError::None;
    // Searches all bytes so far, so a blank line split across two reads is still found.
    while ((headEnd = received.find("\r\n\r\n")) == std::string::npos) {
        if (received.size() > kMaxHeader_bytes) {
            result.error = HttpGetError::Malformed;
            return result;
        }
        if (!ReadSome(socket.fd, received, wake_fd_, readTimeout_ms, error)) {
            // A close before the head is complete is an error here, although ReadSome reports it
            // as None.
            result.error = error == HttpGetError::None ? HttpGetError::Malformed : error;
            return result;
        }
    }
    const std::optional<Head> head = ParseHead(std::string_view(received).substr(0, headEnd));
    if (!head) {
        result.error = HttpGetError::Malformed;
        return result;
    }
    // The last read may have brought the start of the body along. Dropping the head and its 4 end
    // bytes leaves only body bytes, so the sizes below compare directly.
    received.erase(0, headEnd + 4);
    // Chunked framing adds a few bytes a chunk: the limit on what is read leaves room for them.
    const size_t maxRead = def.maxBody_bytes + (head->chunked ? def.maxBody_bytes / 8 + 64 : 0);
    // Completeness is checked before reading, since the body may have arrived with the head. Every
    // break out of this loop means the answer is too large.
    for (;;) {
        // Chunked framing decides where the body ends even when a Content-Length is present.
        if (head->chunked) {
            HttpGetError chunkError = HttpGetError::None;
            if (std::optional<std::string> body = Dechunk(received, chunkError)) {
                // The raw limit has room for framing, so the decoded size needs its own check.
                if (body->size() > def.maxBody_bytes) break;
                result.body = std::move(*body);
                result.status = head->status;
                return result;
            }
            if (chunkError != HttpGetError::None) {
                result.error = chunkError;
                return result;
            }
        } else if (head->contentLength && received.size() >= *head->contentLength) {
            // Bytes beyond the declared length are not part of the body.
            received.resize(*head->contentLength);
            if (received.size() > def.maxBody_bytes) break;
            result.body = std::move(received);
            result.status = head->status;
            return result;
        }
        // A limit of 65536 allows that many raw bytes, or 65536 + 8192 + 64 = 73792 when chunked.
        // A declared length over the limit fails before more is read.
        if (received.size() > maxRead ||
            (head->contentLength && *head->contentLength > def.maxBody_bytes))
            break;
        if (!ReadSome(socket.fd, received, wake_fd_, readTimeout_ms, error)) {
            // A close completes the body only when the head gave no framing; otherwise it means
            // the answer was cut short.
            const bool endsAtClose = !head->chunked && !head->contentLength;
            if (error == HttpGetError::None && endsAtClose) {
                if (received.size() > def.maxBody_bytes) break;
                result.body = std::move(received);
                result.status = head->status;
                return result;
            }
            result.error = error == HttpGetError::None ? HttpGetError::Malformed : error;
            return result;
        }
    }
    result.error = HttpGetError::Oversized;
    return result;
}

}  // namespace pkg::remote_config
