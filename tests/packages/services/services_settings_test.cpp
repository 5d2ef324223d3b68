// The services settings file: the shipped file and profiles read, every value lands where it
// belongs, and each kind of bad value stops the reading with the file and the member path.

#include "packages/services/services_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/json/json_error.h"

namespace {

using pkg::services::ParseServicesSettings;
using pkg::services::ServicesSettings;

// Only a name for the messages. ParseServicesSettings gets the text itself, so no file of this
// name has to exist.
const char* const kFile = "my_services.json";

// A complete and valid document. The field test expects each of its values back, and the table of
// bad values spoils one member at a time, so that member alone can cause the error.
nlohmann::json GoodDocument() {
    return nlohmann::json::parse(R"({
      "seed": 42,
      "ads": {"networks": []},
      "consent": {"formRequired": false, "failureRate": 0.25, "latency_s": [0.5, 1.5],
                  "privacyPolicyUrl": "https://example.org/privacy"},
      "remoteConfig": {"address": "http://127.0.0.1:9100/values", "connectTimeout_s": 0.5,
                       "readTimeout_s": 2, "maxAnswer_bytes": 1000,
                       "dependencies": "unavailableMissing"}
    })");
}

// Returns the message of the parser's error. The fallback text equals none of the expected
// messages, so input that is wrongly accepted fails the comparison. An exception of another type
// isn't caught and fails the test.
std::string ErrorOf(const std::string& text) {
    try {
        ParseServicesSettings(text, kFile);
    } catch (const engine::json::Error& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(ServicesSettings, ShippedFileAndProfilesRead) {
    // The content folder's path is a macro set by the build, so the test reads the real shipped
    // files wherever it is run from.
    const std::filesystem::path content = PARKING_CONTENT_DIR;
    for (const char* name : {"services.json", "services/no_fill.json", "services/instant.json",
                             "services/flaky.json"}) {
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(pkg::services::LoadServicesSettings(content / name));
    }
    EXPECT_EQ(pkg::services::DefaultServicesFile(content), content / "services.json");
}

TEST(ServicesSettings, EveryValueLandsInItsField) {
    const ServicesSettings s = ParseServicesSettings(GoodDocument().dump(), kFile);
    EXPECT_EQ(s.file, kFile);
    EXPECT_EQ(s.seed, 42u);
    // The ads part is passed on as JSON; its inside isn't turned into fields here.
    EXPECT_EQ(s.ads, nlohmann::json::parse(R"({"networks": []})")) << "kept as written";
    EXPECT_FALSE(s.consent.formRequired);
    EXPECT_DOUBLE_EQ(s.consent.failureRate, 0.25);
    // The pair in latency_s is split into a lower and an upper bound.
    EXPECT_DOUBLE_EQ(s.consent.minLatency_s, 0.5);
    EXPECT_DOUBLE_EQ(s.consent.maxLatency_s, 1.5);
    EXPECT_EQ(s.consent.privacyPolicyUrl, "https://example.org/privacy");
    EXPECT_EQ(s.remoteConfig.address, "http://127.0.0.1:9100/values");
    // The address is kept as text and also taken apart into host, port and path, so the three must
    // match the line above.
    EXPECT_EQ(s.remoteConfig.httpAddress.host, "127.0.0.1");
    EXPECT_EQ(s.remoteConfig.httpAddress.port, 9100);
    EXPECT_EQ(s.remoteConfig.httpAddress.path, "/values");
    EXPECT_DOUBLE_EQ(s.remoteConfig.connectTimeout_s, 0.5);
    EXPECT_DOUBLE_EQ(s.remoteConfig.readTimeout_s, 2);
    EXPECT_EQ(s.remoteConfig.maxAnswer_bytes, 1000u);
    EXPECT_EQ(s.remoteConfig.dependencies,
              pkg::remote_config::DependencyStatus::UnavailableMissing);
}

// One change to the good document and the exact message it must cause. The place is a JSON pointer
// such as "/consent/latency_s", while messages write the same member with dots. As null stands for
// removal, a row can't put a null into the document.
struct BadValue {
    const char* pointer;   // where in the good document the bad value goes
    nlohmann::json value;  // null: the member is removed
    const char* message;   // what follows "my_services.json: "
};

TEST(ServicesSettings, BadValuesNameTheFileAndTheMember) {
    // The rows sit just past the limits where there are any: 4294967296 is one more than the
    // largest 32-bit seed. "/sede" is added beside a valid seed, so only the unknown name can be
    // at fault. In "file:docs/../../secret.txt" the first ".." returns to the starting folder and
    // the second climbs above it, so a path that looks relative is refused as well.
    const BadValue cases[] = {
        {"/seed", nullptr, "seed: missing"},
        {"/seed", -1, "seed: -1 is outside 0..4294967295"},
        {"/seed", 4294967296, "seed: 4294967296 is outside 0..4294967295"},
        {"/seed", 1.5, "seed: expected whole number"},
        {"/sede", 1, "sede: unknown member"},
        {"/ads", nullptr, "ads: missing"},
        {"/ads", "none", "ads: expected object"},
        {"/consent", 3, "consent: expected object"},
        {"/consent/formRequired", "yes", "consent.formRequired: expected true or false"},
        {"/consent/failureRate", 1.5, "consent.failureRate: 1.5 is outside 0..1"},
        {"/consent/latency_s", nlohmann::json::array({2, 1}),
         "consent.latency_s: low 2 is above high 1"},
        {"/consent/latency_s", nlohmann::json::array({0.1, "x"}),
         "consent.latency_s[1]: expected number"},
        {"/consent/latency_s", 0.5, "consent.latency_s: expected [low, high]"},
        {"/consent/privacyPolicyUrl", "file:///etc/passwd",
         "consent.privacyPolicyUrl: expected an http, https or market address, or file: and a "
         "relative path"},
        {"/consent/privacyPolicyUrl", "file:docs/../../secret.txt",
         "consent.privacyPolicyUrl: expected an http, https or market address, or file: and a "
         "relative path"},
        {"/consent/privacyPolicyUrl", "javascript:alert(1)",
         "consent.privacyPolicyUrl: expected an http, https or market address, or file: and a "
         "relative path"},
        {"/consent/region", "eu", "consent.region: unknown member"},
        {"/remoteConfig/address", "https://127.0.0.1/values",
         "remoteConfig.address: expected http://host[:port][/path]"},
        {"/remoteConfig/address", "http://127.0.0.1:0/values",
         "remoteConfig.address: expected http://host[:port][/path]"},
        {"/remoteConfig/connectTimeout_s", nullptr, "remoteConfig.connectTimeout_s: missing"},
        {"/remoteConfig/readTimeout_s", 0, "remoteConfig.readTimeout_s: 0 is outside 0.001..60"},
        {"/remoteConfig/maxAnswer_bytes", 1.5,
         "remoteConfig.maxAnswer_bytes: expected whole number"},
        {"/remoteConfig/dependencies", "maybe",
         "remoteConfig.dependencies: unknown value \"maybe\" (expected \"available\", "
         "\"unavailableDisabled\", \"unavailableMissing\" or \"unavailableUpdating\")"},
    };
    for (const BadValue& c : cases) {
        SCOPED_TRACE(c.pointer);
        // A fresh copy for each row, so one row's damage doesn't reach the next.
        nlohmann::json document = GoodDocument();
        const nlohmann::json::json_pointer where(c.pointer);
        // Removal goes through the parent object: for "/consent/formRequired" the key formRequired
        // is erased from consent, and for "/seed" the parent is the document itself. The other
        // branch replaces a member or creates it if it is new, which is how the unknown ones get
        // in.
        if (c.value.is_null())
            document[where.parent_pointer()].erase(where.back());
        else
            document[where] = c.value;
        // The whole message is compared, so the file name, the member path and the wording all
        // have to match.
        EXPECT_EQ(ErrorOf(document.dump()), std::string(kFile) + ": " + c.message);
    }
}

TEST(ServicesSettings, TextThatIsNotJsonOrNotThereNamesTheFile) {
    const std::string prefix = std::string(kFile) + ": malformed JSON at byte";
    // The first text has a comma before the closing brace, the second names seed twice. A repeated
    // key is reported as malformed, so neither value silently wins.
    for (const char* text : {"{\"seed\": 1,}", "{\"seed\": 1, \"seed\": 2}"}) {
        SCOPED_TRACE(text);
        // Only the beginning is compared, which leaves the byte position and the details open.
        EXPECT_EQ(ErrorOf(text).rfind(prefix, 0), 0u) << ErrorOf(text);
    }
    try {
        pkg::services::LoadServicesSettings("no/such/services.json");
        // Reached only if the call returns normally; without it a load that doesn't throw would
        // pass unnoticed.
        ADD_FAILURE() << "a missing file must throw";
    } catch (const engine::json::Error& error) {
        // Here the message starts with the path that was asked for, as no settings text was ever
        // read.
        EXPECT_EQ(std::string(error.what()),
                  "no/such/services.json: cannot read the services settings");
    }
}

}  // namespace
