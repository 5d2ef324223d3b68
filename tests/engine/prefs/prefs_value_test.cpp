/*
 * Checks how a stored row becomes a typed entry, first by calling DecodeStoredValue directly, then
 * through a store opened on rows written with SQL. Type code 0 stands for int, 1 for float and 2
 * for string. A row whose value doesn't fit its code, or whose code is unknown, becomes Unreadable
 * with its raw text kept. The file test then follows such rows through saves and reopens until
 * their keys are set or deleted.
 */
#include "engine/prefs/prefs_value.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/prefs/prefs_store.h"
#include "tests/engine/prefs/prefs_raw_rows.h"
#include "tests/engine/prefs/prefs_test_dir.h"

namespace {

using engine::PrefsStore;
using engine::StorageClass;
using engine::StoredValue;
using Type = PrefsStore::Type;

TEST(PrefsValue, EachTypeCodeAcceptsItsOwnStoredFormAndKeepsEveryOtherUnread) {
    struct Case {
        const char* what;
        // In order: the storage class of the type code, the code itself, the storage class of the
        // value, then the value as an integer, as a real and as text.
        StoredValue value;
        Type type;
        // The expected results. Only the field that belongs to the type is filled; an unreadable
        // row leaves both numbers at 0 and puts its raw text in s.
        std::int32_t i = 0;
        float f = 0;
        std::string s;
    };
    // The value beyond 32 bits is 2^40, whose low 32 bits are all zero. Cutting it down would
    // quietly give 0, so it has to come back as unreadable with its digits kept.
    const Case cases[] = {
        {"int",
         {StorageClass::Integer, 0, StorageClass::Integer, -7, 0, "-7"},
         Type::Int,
         -7,
         0,
         ""},
        {"float",
         {StorageClass::Integer, 1, StorageClass::Real, 0, 0.25, "0.25"},
         Type::Float,
         0,
         0.25f,
         ""},
        {"string as blob",
         {StorageClass::Integer, 2, StorageClass::Blob, 0, 0, "{\"a\":1}"},
         Type::String,
         0,
         0,
         "{\"a\":1}"},
        {"string as text",
         {StorageClass::Integer, 2, StorageClass::Text, 0, 0, "{\"a\":1}"},
         Type::String,
         0,
         0,
         "{\"a\":1}"},
        {"empty string",
         {StorageClass::Integer, 2, StorageClass::Null, 0, 0, ""},
         Type::String,
         0,
         0,
         ""},
        {"int beyond 32 bits",
         {StorageClass::Integer, 0, StorageClass::Integer, 1LL << 40, 0, "1099511627776"},
         Type::Unreadable,
         0,
         0,
         "1099511627776"},
        {"int as text",
         {StorageClass::Integer, 0, StorageClass::Text, 0, 0, "12"},
         Type::Unreadable,
         0,
         0,
         "12"},
        {"float as blob",
         {StorageClass::Integer, 1, StorageClass::Blob, 0, 0, "\x01\x02"},
         Type::Unreadable,
         0,
         0,
         "\x01\x02"},
        {"string as float",
         {StorageClass::Integer, 2, StorageClass::Real, 0, 3.5, "3.5"},
         Type::Unreadable,
         0,
         0,
         "3.5"},
        {"string as int",
         {StorageClass::Integer, 2, StorageClass::Integer, 42, 0, "42"},
         Type::Unreadable,
         0,
         0,
         "42"},
        {"unknown type code",
         {StorageClass::Integer, 7, StorageClass::Blob, 0, 0, "xyz"},
         Type::Unreadable,
         0,
         0,
         "xyz"},
        {"type code as text",
         {StorageClass::Text, 0, StorageClass::Blob, 0, 0, "xyz"},
         Type::Unreadable,
         0,
         0,
         "xyz"},
    };
    for (const Case& c : cases) {
        // Starts out filled, so a successful decode has to clear it and can't pass by leaving it
        // alone.
        std::string problem = "stale";
        const PrefsStore::Entry entry = engine::DecodeStoredValue("k", c.value, &problem);
        EXPECT_EQ(entry.key, "k") << c.what;
        EXPECT_EQ(entry.type, c.type) << c.what;
        EXPECT_EQ(problem.empty(), c.type != Type::Unreadable) << c.what << ": " << problem;
        EXPECT_EQ(entry.i, c.i) << c.what;
        EXPECT_EQ(entry.f, c.f) << c.what;
        EXPECT_EQ(entry.s, c.s) << c.what;
    }
    // A Null under the float code reads as NaN. It stands outside the table because NaN never
    // equals itself, so the comparison of f would fail.
    const StoredValue nan{StorageClass::Integer, 1, StorageClass::Null, 0, 0, ""};
    EXPECT_TRUE(std::isnan(engine::DecodeStoredValue("k", nan).f));
}

using PrefsValueFileTest = PrefsTestDir;

TEST_F(PrefsValueFileTest, AStringStoredAsTextIsReadAndAnUnreadableValueIsKeptUntilItsKeyIsSet) {
    // The rows go in before any store opens the file. The cast makes the first value text; the
    // second puts a real under the string code, and the third uses the unknown code 9.
    RunSql(File(),
           "INSERT INTO prefs VALUES('GameState', 2, CAST('{\"data\":{}}' AS TEXT));"
           "INSERT INTO prefs VALUES('AsFloat', 2, 3.5);"
           "INSERT INTO prefs VALUES('Odd', 9, x'00ff');");
    {
        auto store = PrefsStore::Open(File());
        EXPECT_EQ(store->GetString("GameState"), "{\"data\":{}}");
        EXPECT_EQ(store->TypeOf("AsFloat"), Type::Unreadable);
        EXPECT_EQ(store->ValueText("AsFloat"), "3.5");
        // The explicit length 2 is needed because the first byte is zero.
        EXPECT_EQ(store->ValueText("Odd"), std::string("\0\xff", 2));
        // A typed read treats an unreadable value as missing and gives the fallback, while
        // ValueText still shows what is stored.
        EXPECT_EQ(store->GetString("AsFloat", "fallback"), "fallback");
        store->SetInt("Coins", 5);  // a save of other keys leaves them as they are
        EXPECT_TRUE(store->Save());
    }
    {
        auto store = PrefsStore::Open(File());
        EXPECT_EQ(store->TypeOf("AsFloat"), Type::Unreadable);
        EXPECT_EQ(store->ValueText("Odd"), std::string("\0\xff", 2));
        // Setting a key and deleting it are the two ways tried here to get rid of an unreadable
        // row; the final reopen shows that both reached the file.
        store->SetString("AsFloat", "now a string");
        store->DeleteKey("Odd");
        store->Save();
    }
    auto store = PrefsStore::Open(File());
    EXPECT_EQ(store->GetString("AsFloat"), "now a string");
    EXPECT_FALSE(store->HasKey("Odd"));
    EXPECT_EQ(store->GetInt("Coins"), 5);
}

}  // namespace
