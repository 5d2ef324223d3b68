/*
 * Checks which links may be opened and what is handed to the launcher. IsOpenableLink judges web
 * and store links by their text, while ResolveFileLink looks at the disk and accepts documents
 * inside one folder. OpenLink sits on top, and it gets launchers here that record or fail, so no
 * program is started. The file tests share a small folder tree that is built before each test and
 * removed after it.
 */
#include "engine/platform/link_opener.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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
        // The quotes make an empty link or a leading space visible in a failure message.
        EXPECT_EQ(IsOpenableLink(c.url), c.openable) << '"' << c.url << '"';
    }
}

TEST(LinkOpener, HandsCheckedLinksToTheLauncherAndLogsRefusals) {
    std::vector<std::string> launched;
    // Records the link and reports success, so the list shows exactly what got past the check.
    const LinkLauncher fake = [&](const std::string& url) {
        launched.push_back(url);
        return true;
    };
    log::Capture capture;
    EXPECT_TRUE(OpenLink("https://example.org", fake));
    EXPECT_FALSE(OpenLink("file:///home", fake));
    // The refused link must not have reached the launcher at all; returning false alone would not
    // show that.
    ASSERT_EQ(launched, std::vector<std::string>{"https://example.org"});
    EXPECT_TRUE(capture.Contains("file:///home"));

    // This link passes the check, so the false result and the log line come from the launcher's
    // failure, not from a refusal.
    const LinkLauncher failing = [](const std::string&) { return false; };
    EXPECT_FALSE(OpenLink("market://details?id=x", failing));
    EXPECT_TRUE(capture.Contains("could not start"));
}

// An application folder with docs/page.html, a file beside docs/, and links pointing in and out.
class FileLinks : public ::testing::Test {
  protected:
    // The process id keeps test programs running side by side out of each other's folders. An id
    // can come round again, so a leftover tree is removed before building.
    FileLinks()
        : root_(std::filesystem::temp_directory_path() /
                ("file_links_" + std::to_string(getpid()))) {
        namespace fs = std::filesystem;
        fs::remove_all(root_);
        fs::create_directories(root_ / "app" / "docs" / "sub");
        std::ofstream(root_ / "app" / "docs" / "page.html") << "<p>policy</p>";
        std::ofstream(root_ / "app" / "docs" / "sub" / "more.html") << "<p>more</p>";
        std::ofstream(root_ / "app" / "secret.txt") << "not a document";
        std::ofstream(root_ / "elsewhere.html") << "outside";
        // The two symbolic links cross the border in opposite directions, so the link's own place
        // and its target's place give different answers.
        fs::create_symlink(root_ / "elsewhere.html", root_ / "app" / "docs" / "out_link.html");
        fs::create_symlink(root_ / "app" / "docs" / "page.html", root_ / "app" / "in_link.html");
        // This folder's path begins with the text of the docs path, so comparing plain strings
        // would count it as inside; whole path parts have to be compared.
        fs::create_directories(root_ / "app" / "docs_evil");
        std::ofstream(root_ / "app" / "docs_evil" / "page.html") << "a sibling with a longer name";
        // The first path is the base for relative links, so "file:docs/page.html" starts from app;
        // the second is the folder a file must lie in.
        scope_ = {root_ / "app", root_ / "app" / "docs"};
    }
    // remove_all deletes symbolic links themselves and does not follow them.
    ~FileLinks() override { std::filesystem::remove_all(root_); }

    std::filesystem::path root_;
    FileLinkScope scope_;
};

TEST_F(FileLinks, OnlyFilesInsideTheDocumentsFolderResolveLinksFollowed) {
    // The expected paths are canonical because the temporary folder may itself be reached through
    // a symbolic link, and the resolved result has its links followed.
    const auto page = std::filesystem::canonical(root_ / "app" / "docs" / "page.html");
    const auto more = std::filesystem::canonical(root_ / "app" / "docs" / "sub" / "more.html");
    struct Case {
        std::string url;
        std::optional<std::filesystem::path> file;
    };
    const Case cases[] = {
        {"file:docs/page.html", page},
        {"FILE:docs/page.html", page},
        {"file:docs/sub/more.html", more},
        {"file:" + (root_ / "app" / "docs" / "page.html").string(), page},
        {"file://" + (root_ / "app" / "docs" / "page.html").string(), page},
        {"file:in_link.html", page},  // a link from outside to a document
        {"file:docs/sub/../page.html", page},
        {"file:docs/out_link.html", std::nullopt},  // a link inside that leads out
        {"file:docs/../secret.txt", std::nullopt},
        {"file:secret.txt", std::nullopt},
        {"file:docs_evil/page.html", std::nullopt},  // a name that only starts like docs
        {"file:docs/missing.html", std::nullopt},
        {"file:docs", std::nullopt},  // a folder, not a file
        {"file:", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"file://otherhost" + (root_ / "app" / "docs" / "page.html").string(), std::nullopt},
        {"https://example.org", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ResolveFileLink(c.url, scope_), c.file) << c.url;
}

TEST_F(FileLinks, ADocumentIsLaunchedByItsPathAndEveryOtherFileRefused) {
    std::vector<std::string> launched;
    const LinkLauncher fake = [&](const std::string& url) {
        launched.push_back(url);
        return true;
    };
    log::Capture capture;
    EXPECT_TRUE(OpenLink("file:docs/page.html", fake, &scope_));
    EXPECT_FALSE(OpenLink("file:secret.txt", fake, &scope_));
    EXPECT_FALSE(OpenLink("file:docs/page.html", fake));  // no documents folder: no files at all
    // The launcher gets the resolved path on disk, not the link text, and just one entry shows
    // that neither refused call reached it.
    ASSERT_EQ(launched,
              std::vector<std::string>{
                  std::filesystem::canonical(root_ / "app" / "docs" / "page.html").string()});
    EXPECT_TRUE(capture.Contains("file:secret.txt"));
}

}  // namespace
}  // namespace engine::platform
