// Addresses the remote-settings client accepts, and how it takes them apart.

#include "packages/remote_config/http_address.h"

#include <gtest/gtest.h>

namespace {

using pkg::remote_config::SplitHttpAddress;

TEST(HttpAddress, SplitsHostPortAndPath) {
    struct Case {
        const char* text;
        const char* host;
        int port;
        const char* path;
    };
    // A missing port becomes 80 and a missing path becomes "/", while a query stays part of the
    // path. 65535 is the highest port there is.
    const Case cases[] = {
        {"http://127.0.0.1:8377/remote-config", "127.0.0.1", 8377, "/remote-config"},
        {"http://localhost", "localhost", 80, "/"},
        {"http://example.org:65535", "example.org", 65535, "/"},
        {"http://example.org/a/b?c=1", "example.org", 80, "/a/b?c=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto address = SplitHttpAddress(c.text);
        // Has to be an ASSERT, as the lines below dereference the result.
        ASSERT_TRUE(address);
        EXPECT_EQ(address->host, c.host);
        EXPECT_EQ(address->port, c.port);
        EXPECT_EQ(address->path, c.path);
    }
}

TEST(HttpAddress, RefusesWhatTheClientCannotReach) {
    // The texts cover other schemes, a missing host, ports that are empty, 0, one past 65535 or
    // not wholly digits, and a space in the path. The scheme is matched in lower case only.
    for (const char* text : {"", "https://example.org/", "ftp://example.org", "http://",
                             "http://:80/", "http://host:/", "http://host:0/", "http://host:65536/",
                             "http://host:8x/", "http://host/a b", "HTTP://host/"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(SplitHttpAddress(text));
    }
}

}  // namespace
