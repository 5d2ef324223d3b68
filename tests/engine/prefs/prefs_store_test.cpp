/*
 * Exercises a store of int, float and string preferences through its public calls, on a file and
 * in memory. The file tests share a pattern: open a store in an inner scope, write to it, usually
 * save, let the end of the scope destroy it, then open the same path again and compare. The scope
 * matters, because opening a path that a live store still holds gives a store that runs in memory.
 * The last tests put a broken, cut or busy file at the path and check what Open does with it and
 * what it logs.
 */
#include "engine/prefs/prefs_store.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <limits>

#include "engine/log/log.h"
#include "tests/engine/prefs/numbered_key.h"
#include "tests/engine/prefs/prefs_test_dir.h"

namespace {

using engine::PrefsStore;

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The empty braces make a default iterator, which marks the end of the stream. A file that
    // can't be opened therefore reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Keeps the order Entries() gives, so a comparison with a list checks the sorting as well as which
// keys are there.
std::vector<std::string> Keys(const PrefsStore& store) {
    std::vector<std::string> keys;
    for (const auto& entry : store.Entries()) keys.push_back(entry.key);
    return keys;
}

using PrefsStoreTest = PrefsTestDir;

TEST_F(PrefsStoreTest, SavedValuesSurviveAReopenUnsavedOnesDoNot) {
    {
        auto store = PrefsStore::Open(File());
        store->SetInt("Coins", 250);
        store->SetFloat("Volume", 0.7f);
        store->SetString("Parking", "GasStation");
        // Save fixes what a reopen will find. The 999 and the "Unsaved" key come after it and go
        // when the store is destroyed, so the next store reads 250.
        EXPECT_TRUE(store->Save());
        store->SetInt("Coins", 999);
        store->SetInt("Unsaved", 1);
        EXPECT_EQ(store->GetInt("Coins"), 999);  // writes are visible at once
    }
    auto store = PrefsStore::Open(File());
    EXPECT_EQ(store->GetInt("Coins"), 250);
    EXPECT_EQ(store->GetFloat("Volume"), 0.7f);
    EXPECT_EQ(store->GetString("Parking"), "GasStation");
    EXPECT_FALSE(store->HasKey("Unsaved"));
    EXPECT_EQ(store->file(), File());
}

TEST_F(PrefsStoreTest, ValuesComeBackBitForBit) {
    const std::int32_t ints[] = {0, -1, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()};
    // Includes -0.0f, which compares equal to 0.0f, so a lost sign shows up only when the bits are
    // compared.
    const float floats[] = {0.7f, -0.0f, std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::infinity()};
    // The length 4 keeps the zero bytes inside the second string; without it the constructor would
    // stop at the first one and store just "a". The third mixes UTF-8 characters of one, two and
    // four bytes.
    const std::string strings[] = {"", std::string("a\0b\0", 4), "caf\xC3\xA9 \xF0\x9F\x9A\x97", std::string(100000, 'x')};
    {
        auto store = PrefsStore::Open(File());
        for (std::size_t n = 0; n < std::size(ints); ++n) store->SetInt(NumberedKey("i", n), ints[n]);
        for (std::size_t n = 0; n < std::size(floats); ++n) store->SetFloat(NumberedKey("f", n), floats[n]);
        for (std::size_t n = 0; n < std::size(strings); ++n) store->SetString(NumberedKey("s", n), strings[n]);
        // NaN is kept out of the array because only its being NaN is checked after the reopen, not
        // its exact bits.
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store->SetString("\xE2\x82\xAC key", "euro");
        store->Save();
    }
    auto store = PrefsStore::Open(File());
    for (std::size_t n = 0; n < std::size(ints); ++n) EXPECT_EQ(store->GetInt(NumberedKey("i", n)), ints[n]);
    for (std::size_t n = 0; n < std::size(floats); ++n) {
        // The fallback of 1 makes a lost key visible. With the default, a missing value might pass
        // for a stored one.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat(NumberedKey("f", n), 1)),
                  std::bit_cast<std::uint32_t>(floats[n]));
    }
    // The fallback "?" tells a stored empty string from a missing key, which would otherwise read
    // as "" too.
    for (std::size_t n = 0; n < std::size(strings); ++n) EXPECT_EQ(store->GetString(NumberedKey("s", n), "?"), strings[n]);
    EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
    EXPECT_EQ(store->GetString("\xE2\x82\xAC key"), "euro");
}

TEST_F(PrefsStoreTest, AKeyOfAnotherTypeOrMissingGivesTheFallback) {
    auto store = PrefsStore::OpenInMemory();
    store->SetInt("n", 5);
    store->SetString("s", "text");
    // Numbers aren't converted between types: the int 5 read as a float gives the fallback 2.5,
    // not 5.0.
    EXPECT_EQ(store->GetFloat("n", 2.5f), 2.5f);
    EXPECT_EQ(store->GetString("n", "fallback"), "fallback");
    EXPECT_EQ(store->GetInt("s", 7), 7);
    EXPECT_EQ(store->GetInt("missing", 100), 100);
    EXPECT_EQ(store->GetString("missing"), "");
    store->SetFloat("n", 1.5f);  // a set replaces the type
    // The key now holds only the float, so the int read gives -1, neither the old 5 nor a rounded
    // 1.5.
    EXPECT_EQ(store->GetInt("n", -1), -1);
    EXPECT_EQ(store->GetFloat("n"), 1.5f);
}

TEST_F(PrefsStoreTest, DeletesReachTheFileOnSave) {
    {
        auto store = PrefsStore::Open(File());
        for (const char* key : {"a", "b", "c"}) store->SetInt(key, 1);
        store->Save();
        // "b" is already in the file from the first save, so the second save has to remove it
        // there, not just forget it in memory.
        store->DeleteKey("b");
        store->SetInt("c", 2);
        store->Save();
    }
    {
        auto store = PrefsStore::Open(File());
        EXPECT_EQ(Keys(*store), (std::vector<std::string>{"a", "c"}));
        EXPECT_EQ(store->GetInt("c"), 2);
        // The order of calls counts: "c" is set again after the clear and before the one save, so
        // it must survive with 3 while "a" disappears.
        store->DeleteAll();
        store->SetInt("c", 3);
        store->SetString("d", "new");
        store->Save();
    }
    {
        auto store = PrefsStore::Open(File());
        EXPECT_EQ(Keys(*store), (std::vector<std::string>{"c", "d"}));
        EXPECT_EQ(store->GetInt("c"), 3);
        store->DeleteAll();
        store->Save();
    }
    // The temporary store lives until the end of the full expression, so its entries are still
    // valid when empty() runs.
    EXPECT_TRUE(PrefsStore::Open(File())->Entries().empty());
}

TEST_F(PrefsStoreTest, EntriesAndDumpAreSortedByKey) {
    auto store = PrefsStore::OpenInMemory();
    store->SetString("b", "say \"hi\"");
    store->SetInt("Coins", 100);
    store->SetFloat("a", 0.25f);
    // Keys sort by byte value: "C" is 0x43 and "a" is 0x61, so "Coins" comes first. An order that
    // ignored case would put it last.
    EXPECT_EQ(Keys(*store), (std::vector<std::string>{"Coins", "a", "b"}));
    EXPECT_EQ(store->DumpJson(),
              "{\n"
              R"(  "Coins":{"type":"int","value":100},)" "\n"
              R"(  "a":{"type":"float","value":0.25},)" "\n"
              R"(  "b":{"type":"string","value":"say \"hi\""})" "\n"
              "}");
    EXPECT_EQ(PrefsStore::OpenInMemory()->DumpJson(), "{}");
}

TEST_F(PrefsStoreTest, AStoreInMemoryWritesNoFile) {
    auto store = PrefsStore::OpenInMemory();
    store->SetInt("k", 1);
    // Saving succeeds although there is no file to write to, so callers needn't treat a store in
    // memory differently.
    EXPECT_TRUE(store->Save());
    EXPECT_EQ(store->GetInt("k"), 1);
    EXPECT_TRUE(store->file().empty());
    // SetUp leaves the folder empty, so anything the store wrote there would show.
    EXPECT_TRUE(std::filesystem::is_empty(dir_));
}

TEST_F(PrefsStoreTest, AGarbageFileIsSetAsideAndTheStoreStartsFresh) {
    const std::string garbage = "this is not a database, just some words long enough to look like a header......";
    std::ofstream(File(), std::ios::binary) << garbage;
    // Must exist before Open, since the message about the broken file is logged during that call.
    engine::log::Capture capture;
    {
        auto store = PrefsStore::Open(File());
        EXPECT_TRUE(store->Entries().empty());
        EXPECT_EQ(store->file(), File());
        store->SetInt("Coins", 5);
        EXPECT_TRUE(store->Save());
    }
    const auto aside = FilesStartingWith("prefs.db.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    // The broken file is kept byte for byte under its new name, so its contents can still be
    // looked at.
    EXPECT_EQ(ReadAll(aside[0]), garbage);
    // One message covers the event, and it names both the original path and the one the file was
    // moved to.
    ASSERT_EQ(capture.Count(".corrupt-"), 1);
    EXPECT_TRUE(capture.Contains(File().string()));
    EXPECT_TRUE(capture.Contains(aside[0].string()));
    EXPECT_EQ(PrefsStore::Open(File())->GetInt("Coins"), 5);

    // A second broken file in the same second must not replace the first one set aside.
    std::ofstream(File(), std::ios::binary | std::ios::trunc) << garbage;
    // The returned store is a temporary and is destroyed at once; only the file set aside by
    // opening matters here.
    PrefsStore::Open(File());
    EXPECT_EQ(FilesStartingWith("prefs.db.corrupt-").size(), 2u);
}

TEST_F(PrefsStoreTest, ATruncatedDatabaseIsSetAside) {
    {
        auto store = PrefsStore::Open(File());
        // 200 values of 1000 bytes are 200,000 bytes of text, well above the 100,000 the size
        // check below asks for. The fill letter wraps after z: n = 27 gives "b".
        for (int n = 0; n < 200; ++n) store->SetString("key" + std::to_string(n), std::string(1000, char('a' + n % 26)));
        store->Save();
    }
    const auto size = std::filesystem::file_size(File());
    ASSERT_GT(size, 100000u);
    // Half the file is cut off but its beginning stays intact, unlike in the garbage test, so the
    // damage can't be told from the first bytes alone.
    std::filesystem::resize_file(File(), size / 2);
    engine::log::Capture capture;
    auto store = PrefsStore::Open(File());
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_EQ(FilesStartingWith("prefs.db.corrupt-").size(), 1u);
    EXPECT_EQ(capture.Count(".corrupt-"), 1);
}

TEST_F(PrefsStoreTest, AFileInUseIsLeftAloneAndTheSecondStoreRunsInMemory) {
    // Stays alive while the second store opens; that is what makes the file busy.
    auto first = PrefsStore::Open(File());
    first->SetInt("Coins", 7);
    first->Save();
    engine::log::Capture capture;
    auto second = PrefsStore::Open(File());
    // An empty path is how a store shows that it has no file behind it.
    EXPECT_TRUE(second->file().empty());
    EXPECT_TRUE(capture.Contains("preferences stay in memory"));
    EXPECT_TRUE(FilesStartingWith("prefs.db.corrupt-").empty());
    first->SetInt("Coins", 8);
    EXPECT_TRUE(first->Save());
    // Lets go of the file before the last Open, which would otherwise fall back to memory as well
    // and not find the 8. The second store is still alive but holds no file.
    first.reset();
    EXPECT_EQ(PrefsStore::Open(File())->GetInt("Coins"), 8);
}

}  // namespace
