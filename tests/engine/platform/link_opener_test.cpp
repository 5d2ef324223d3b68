#include "engine/platform/link_opener.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/log/log.h"

namespace engine::platform {
namespace {

TEST(LinkOpener, OnlyWebAndStoreLinksPass) {
    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"http://example.org", true},
        {"https://example.org/page?x=1#top", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"market://details?id=org.example.parking", true},
        {"https://", false},
        {"http:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"ftp://example.org", false},
        {"--help", false},
        {"example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--x", false},
        {"", false},
        {" https://example.org", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsOpenableLink(c.url), c.openable) << '"' << c.url << '"';
    }
}

TEST(LinkOpener, HandsCheckedLinksToTheLauncherAndLogsRefusals) {
    std::vector<std::string> launched;
    const LinkLauncher fake = [&](const std::string& url) {
        launched.push_back(url);
        return true;
    };
    log::Capture capture;
    EXPECT_TRUE(OpenLink("https://example.org", fake));
    EXPECT_FALSE(OpenLink("file:///home", fake));
    ASSERT_EQ(launched, std::vector<std::string>{"https://example.org"});
    EXPECT_TRUE(capture.Contains("file:///home"));

    const LinkLauncher failing = [](const std::string&) { return false; };
    EXPECT_FALSE(OpenLink("market://details?id=x", failing));
    EXPECT_TRUE(capture.Contains("could not start"));
}

}  // namespace
}  // namespace engine::platform
