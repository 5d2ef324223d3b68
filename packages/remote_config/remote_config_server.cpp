/*
 * Serves a values file over HTTP on the loopback address, with a configurable status and delay.
 * One thread accepts connections and starts a further thread for each, which reads a request,
 * waits out the delay, answers and closes. Every wait on a socket also watches wake_fd_, and the
 * delay waits on stopped_, so Stop can end them all early. mutex_ guards stopping_ and the list of
 * answer threads.
 */
#include "packages/remote_config/remote_config_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string_view>

#include "engine/prefs/small_file.h"

namespace pkg::remote_config {

namespace {

constexpr const char* kLoopback = "127.0.0.1";
// A client that sends no whole request in this long is dropped.
constexpr int kRequestTimeout_ms = 5000;
constexpr size_t kMaxRequest_bytes = 16 * 1024;

// True when `fd` is ready for `events` within `timeout_ms`, false on a timeout or a wake.
bool Ready(int fd, short events, int wake_fd, int timeout_ms) {
    // An error or hang-up on fd also counts as ready; the caller's next call on the socket then
    // reports it. A signal restarts the wait with the full timeout.
    pollfd fds[2] = {{fd, events, 0}, {wake_fd, POLLIN, 0}};
    for (;;) {
        const int n = ::poll(fds, 2, timeout_ms);
        if (n < 0 && errno == EINTR) continue;
        return n > 0 && fds[1].revents == 0;
    }
}

const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

void SendAll(int fd, std::string_view bytes, int wake_fd) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a client that has hung up into an error return instead of a SIGPIPE,
        // which would end the process by default.
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<size_t>(sent));
        } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            if (!Ready(fd, POLLOUT, wake_fd, kRequestTimeout_ms)) return;
        } else {
            return;
        }
    }
}

}  // namespace

RemoteConfigServer::RemoteConfigServer(RemoteConfigServerDef def) : def_(std::move(def)) {}

RemoteConfigServer::~RemoteConfigServer() {
    Stop();
}

bool RemoteConfigServer::Start(std::string& problem) {
    wake_fd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    listen_fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int on = 1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(def_.port));
    ::inet_pton(AF_INET, kLoopback, &address.sin_addr);
    socklen_t size = sizeof address;
    // Any step that fails ends the chain; descriptors opened by then stay open until Stop closes
    // them.
    if (wake_fd_ < 0 || listen_fd_ < 0 ||
        ::setsockopt(listen_fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0 ||
        ::bind(listen_fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listen_fd_, 16) != 0 ||
        ::getsockname(listen_fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        problem = "cannot listen on " + std::string(kLoopback) + ":" + std::to_string(def_.port) +
                  " (in use, or not allowed)";
        return false;
    }
    // Read back from the socket, so with a configured port of 0 this is the free port the system
    // picked.
    port_ = ntohs(address.sin_port);
    acceptThread_ = std::thread([this] { Accept(); });
    return true;
}

void RemoteConfigServer::Accept() {
    while (Ready(listen_fd_, POLLIN, wake_fd_, -1)) {
        const int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        // The client may have left between the poll and the accept; the listener doesn't block, so
        // the loop simply waits again.
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        if (stopping_) {
            ::close(fd);
            return;
        }
        answerThreads_.emplace_back([this, fd] { Answer(fd); });
    }
}

void RemoteConfigServer::Answer(int fd) {
    std::string request;
    char buffer[4096];
    // Searches the whole text each time, so an end marker split over two reads is found. The size
    // is checked before a read: at 16383 bytes one more read of 4096 is allowed, giving at most
    // 20479. Each wait has its own timeout.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < kMaxRequest_bytes) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n > 0) {
            request.append(buffer, static_cast<size_t>(n));
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            if (!Ready(fd, POLLIN, wake_fd_, kRequestTimeout_ms)) break;
        } else {
            break;
        }
    }
    // Timed out, closed, too long or stopped: the connection is closed without an answer.
    if (request.find("\r\n\r\n") == std::string::npos) {
        ::close(fd);
        return;
    }
    // Counted before the delay, so a request still being held already shows; answered_ leaves out
    // those cut off by Stop.
    ++received_;
    bool stoppedFirst = false;
    {
        std::unique_lock lock(mutex_);
        const auto delay = std::chrono::duration<double>(def_.answerDelay_s);
        // Returns the predicate's value: true when stopping, false when the delay ran out.
        stoppedFirst = stopped_.wait_for(lock, delay, [this] { return stopping_; });
    }
    int status = stoppedFirst ? 503 : def_.status;
    std::string body;
    if (!stoppedFirst) {
        ++answered_;
        if (status == 200) {
            // Read anew for each request, so an edited file shows in the next answer. The
            // request's method and path play no part.
            const std::optional<std::string> text = engine::ReadSmallFile(def_.valuesFile);
            if (text)
                body = *text;
            else
                status = 500;
        }
    }
    std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) + "\r\n";
    if (!body.empty()) answer += "Content-Type: application/json\r\n";
    answer += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    answer += body;
    // After a stop the 503 can still go out, because SendAll tries to send first and waits only
    // when the socket is full.
    SendAll(fd, answer, wake_fd_);
    ::close(fd);
}

void RemoteConfigServer::Stop() {
    {
        // Set under the lock, so an answer thread can't miss the notification between testing
        // stopping_ and going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    const uint64_t one = 1;
    // The eventfd is never read, so one write keeps it readable and wakes every thread that polls
    // it, now or later.
    if (wake_fd_ >= 0 && ::write(wake_fd_, &one, sizeof one) < 0) {
        // Full: a wake is pending already.
    }
    // Joined first: after this no thread can be added to answerThreads_.
    if (acceptThread_.joinable()) acceptThread_.join();
    std::vector<std::thread> answers;
    {
        std::lock_guard lock(mutex_);
        // The threads are joined without the lock, because one waiting out its delay needs the
        // mutex to wake and finish.
        answers.swap(answerThreads_);
    }
    for (std::thread& t : answers) t.join();
    // Closed only once no thread uses them; the -1 lets the destructor call Stop again without
    // closing twice.
    if (listen_fd_ >= 0) ::close(listen_fd_);
    if (wake_fd_ >= 0) ::close(wake_fd_);
    listen_fd_ = wake_fd_ = -1;
}

}  // namespace pkg::remote_config
