/*
 * Runs HttpGet against real sockets on the loopback address and checks the error, status and body
 * it makes of fixed replies, and how a cancel ends it. The canned server answers a single
 * connection from its own thread and then closes it, which is also what marks the end of a reply
 * that gives no length. Ports are picked by the system, so a request can be built only once its
 * listener is bound.
 */
#include "packages/remote_config/http_get.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <string>
#include <thread>

namespace pkg::remote_config {
namespace {

// Listens on 127.0.0.1, takes one connection, reads its request and sends `reply` as it is.
class CannedServer {
  public:
    // Binds and listens before returning, so a client may connect at once even if the thread
    // hasn't reached accept yet. The port is left at 0, which lets the system choose a free one.
    explicit CannedServer(std::string reply) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        socklen_t size = sizeof address;
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(fd_, 1), 0);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        // Started last, because the thread uses fd_ straight away. The reply is moved into it, as
        // the parameter ends with the constructor.
        thread_ = std::thread([this, reply = std::move(reply)] {
            const int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            std::string request;
            char buffer[1024];
            ssize_t n = 0;
            // The request may arrive in pieces, so the search covers all that was read so far. A
            // GET has no body, so the blank line ends it.
            while (request.find("\r\n\r\n") == std::string::npos &&
                   (n = ::recv(client, buffer, sizeof buffer, 0)) > 0)
                request.append(buffer, static_cast<size_t>(n));
            request_ = request;
            ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            ::close(client);
        });
    }
    ~CannedServer() {
        ::shutdown(fd_, SHUT_RDWR);
        // The shutdown above wakes an accept that no client ever reached; without it this join
        // could wait forever. The descriptor is closed only once the thread is done with it.
        thread_.join();
        ::close(fd_);
    }
    int port() const { return port_; }
    // What the client sent; read after the client's request ended.
    const std::string& request() const { return request_; }

  private:
    int fd_ = -1;
    int port_ = 0;
    std::string request_;
    std::thread thread_;
};

// The default limit of 64 bytes lies below the 100-byte bodies of the oversized cases and above
// the others.
HttpGetDef To(int port, size_t maxBody_bytes = 64) {
    return {{"127.0.0.1", port, "/values"}, 1, 1, maxBody_bytes};
}

TEST(HttpGet, ReadsTheBodyWhicheverWayItsEndIsMarked) {
    struct Case {
        const char* what;
        std::string reply;
        HttpGetError error;
        int status;
        std::string body;
    };
    // Chunk sizes are hexadecimal: "64" announces 100 bytes, over the limit of 64. In the good
    // chunked reply the ";x=y" after the size is skipped, and "abc" and "de" join to "abcde".
    const Case cases[] = {
        {"by its length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", HttpGetError::None,
         200, "hello"},
        {"header names in any case",
         "HTTP/1.0 503 Busy\r\ncontent-LENGTH:  2 \r\nX-Other: y\r\n\r\nno", HttpGetError::None,
         503, "no"},
        {"in chunks",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: "
         "chunked\r\n\r\n3\r\nabc\r\n2;x=y\r\nde\r\n0\r\n\r\n",
         HttpGetError::None, 200, "abcde"},
        {"by closing the connection", "HTTP/1.1 200 OK\r\n\r\nto the end", HttpGetError::None, 200,
         "to the end"},
        {"not HTTP", "SSH-2.0-OpenSSH\r\n\r\n", HttpGetError::Malformed, 0, ""},
        {"cut short", "HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nhalf", HttpGetError::Malformed,
         0, ""},
        {"a bad chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n",
         HttpGetError::Malformed, 0, ""},
        {"longer than the limit by its length",
         "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n" + std::string(100, 'x'),
         HttpGetError::Oversized, 0, ""},
        {"longer than the limit in chunks",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n64\r\n" + std::string(100, 'x') +
             "\r\n0\r\n\r\n",
         HttpGetError::Oversized, 0, ""},
        {"longer than the limit to the close", "HTTP/1.1 200 OK\r\n\r\n" + std::string(100, 'x'),
         HttpGetError::Oversized, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CannedServer server(c.reply);
        HttpGet get;
        const HttpGetResult result = get.Run(To(server.port()));
        EXPECT_EQ(result.error, c.error);
        // A failed get reports status 0 and an empty body, even where the reply began with a 200.
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(result.body, c.body);
        if (c.error == HttpGetError::None) {
            // rfind from position 0 can match only at the start, so the request line has to come
            // first.
            EXPECT_EQ(server.request().rfind("GET /values HTTP/1.1\r\n", 0), 0u)
                << server.request();
            EXPECT_NE(server.request().find("\r\nHost: 127.0.0.1:"), std::string::npos);
        }
    }
}

TEST(HttpGet, CancelEndsAWaitAtOnceAndRefusesLaterRuns) {
    // A server that accepts and never answers: the read would wait its whole timeout.
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    socklen_t size = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Nothing here calls accept: the system completes the connection from the backlog, and the
    // client then waits for a reply.
    ASSERT_EQ(::listen(listener, 1), 0);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    HttpGetDef def = To(ntohs(address.sin_port));
    // Far longer than the 30 s allowed below, so only the cancel can end the read in time.
    def.readTimeout_s = 600;
    HttpGet get;
    auto running = std::async(std::launch::async, [&] { return get.Run(def); });
    // Still running after 100 ms, so the cancel meets a get under way and not one that has already
    // failed.
    EXPECT_EQ(running.wait_for(std::chrono::milliseconds(100)), std::future_status::timeout);
    get.Cancel();
    ASSERT_EQ(running.wait_for(std::chrono::seconds(30)), std::future_status::ready)
        << "still waiting after the cancel";
    EXPECT_EQ(running.get().error, HttpGetError::Canceled);
    // The cancel sticks to the HttpGet: a later Run on the same object ends as canceled instead of
    // waiting.
    EXPECT_EQ(get.Run(def).error, HttpGetError::Canceled);
    ::close(listener);
}

}  // namespace
}  // namespace pkg::remote_config
