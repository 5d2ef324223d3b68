/*
 * Writes records to JSON and reads them back, checking exact text, exact values and exact error
 * messages. A record describes itself once, in a Visit method that hands each member's name and
 * reference to a visitor, and ToJson and FromJson both work from that description. Reading starts
 * from a default record and overwrites what the text mentions. Failures arrive as Error: broken
 * text, repeated members and numbers beyond the float range carry a byte position, while wrong
 * types and integers out of range carry only the member path.
 */
#include "engine/json/record_json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <limits>

namespace {

using engine::json::Error;
using engine::json::FromJson;
using engine::json::ToJson;

// Written as its number. The gap between 0 and 5 shows that the value is stored, not the place in
// the list.
enum class Color : std::int32_t { Red = 0, Green = 5 };

// The smallest nested record. Its defaults are not zero or empty, so a member left at its default
// can be told from one that was cleared.
struct Inner {
    std::int32_t n = 1;
    std::string s = "x";
    template <class V>
    void Visit(V& v) {
        // The text is the member's name in the file: renaming it makes older files fall back to
        // the default, since unknown names are ignored.
        v("n", n);
        v("s", s);
    }
    bool operator==(const Inner&) const = default;
};

struct Base {
    bool flag = true;
    template <class V>
    void Visit(V& v) {
        v("flag", flag);
    }
    bool operator==(const Base&) const = default;
};

// Covers the kinds of member a record may have, with one level of inheritance.
struct Sample : Base {
    float f = 0.5f;
    Color color = Color::Green;
    Inner inner;
    std::vector<Inner> list;
    std::vector<std::int32_t> numbers;
    // Elements of vector<bool> are proxies, not bool references, so a visitor cannot treat this
    // like the other vectors.
    std::vector<bool> bits;
    std::vector<std::string> words;
    template <class V>
    void Visit(V& v) {
        // The base is not visited on its own: without this call flag would be neither written nor
        // read. Its place here also decides that flag comes first in the text.
        Base::Visit(v);
        v("f", f);
        v("color", color);
        v("inner", inner);
        v("list", list);
        v("numbers", numbers);
        v("bits", bits);
        v("words", words);
    }
    bool operator==(const Sample&) const = default;
};

struct OneFloat {
    float f = 0;
    template <class V>
    void Visit(V& v) {
        v("f", f);
    }
};

struct OneString {
    std::string s;
    template <class V>
    void Visit(V& v) {
        v("s", s);
    }
};

// Names and strings past the writer's one-append sizes take its general path.
struct LongMembers {
    // The member name below has 70 characters, past the 64 it speaks of.
    std::int32_t n = 3;
    std::string text;
    template <class V>
    void Visit(V& v) {
        v("a_member_name_that_is_longer_than_sixty_four_characters_for_the_writer", n);
        v("text", text);
    }
};

TEST(RecordJson, WritesCompactMembersInVisitOrderBaseFirst) {
    Sample sample;
    sample.list = {Inner{2, "a"}, Inner{}};
    sample.numbers = {-1, 7};
    sample.bits = {true, false};
    sample.words = {"w"};
    EXPECT_EQ(ToJson(sample),
              R"({"flag":true,"f":0.5,"color":5,"inner":{"n":1,"s":"x"},)"
              R"("list":[{"n":2,"s":"a"},{"n":1,"s":"x"}],"numbers":[-1,7],"bits":[true,false],"words":["w"]})");
    EXPECT_EQ(ToJson(Sample{}),
              R"({"flag":true,"f":0.5,"color":5,"inner":{"n":1,"s":"x"},"list":[],"numbers":[],"bits":[],"words":[]})");
}

TEST(RecordJson, WritesLongNamesAndStrings) {
    // The characters that need escaping sit between two long plain runs, so the text before, at
    // and after an escape is covered.
    const std::string long_text = std::string(200, 'x') + "\"\n" + std::string(100, 'y');
    EXPECT_EQ(ToJson(LongMembers{5, long_text}),
              R"({"a_member_name_that_is_longer_than_sixty_four_characters_for_the_writer":5,"text":")" +
                  std::string(200, 'x') + R"(\"\n)" + std::string(100, 'y') + R"("})");
    const LongMembers back = FromJson<LongMembers>(ToJson(LongMembers{5, long_text}));
    EXPECT_EQ(back.n, 5);
    EXPECT_EQ(back.text, long_text);
}

TEST(RecordJson, ReadsBackEqual) {
    // Each member is set away from its default; one that the writer or reader skipped would come
    // back as the default and break the comparison. The integers include both ends of the 32-bit
    // range.
    Sample sample;
    sample.flag = false;
    sample.f = -1234.5678f;
    sample.color = Color::Red;
    sample.inner = {std::numeric_limits<std::int32_t>::min(), "deep"};
    sample.list = {Inner{std::numeric_limits<std::int32_t>::max(), ""}, Inner{0, "b"}};
    sample.numbers = {0, -5, 99};
    sample.bits = {false, true, true};
    sample.words = {"", "two words"};
    EXPECT_EQ(FromJson<Sample>(ToJson(sample)), sample);
}

TEST(RecordJson, FloatsUseShortestTextThatReadsBackToTheSameBits) {
    struct Case {
        float value;
        const char* text;  // nullptr: any text, only the round trip counts
    };
    // Whole numbers are written without a point, except negative zero: an integer zero has no
    // sign, so -0.0 keeps its fraction. The entries without text are the extremes: the most
    // negative value, the smallest normal, denormals and the next float above 1.
    const Case cases[] = {
        {0.7f, "0.7"},
        {1e-8f, "1e-08"},
        {3.4e38f, "3.4e+38"},
        {-0.0f, "-0.0"},
        {7.038531e-26f, "7.038531e-26"},  // reads back one step off when rounded via double
        {0.1f, "0.1"},
        {1.0f, "1"},
        {16777216.0f, "16777216"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {-std::numeric_limits<float>::max(), nullptr},
        {std::numeric_limits<float>::min(), nullptr},
        {std::numeric_limits<float>::denorm_min(), nullptr},
        {3.0f * std::numeric_limits<float>::denorm_min(), nullptr},
        {std::nextafter(1.0f, 2.0f), nullptr},
        {0.33333334f, nullptr},
    };
    for (const Case& c : cases) {
        const std::string text = ToJson(OneFloat{c.value});
        if (c.text) {
            EXPECT_EQ(text, std::string(R"({"f":)") + c.text + "}");
        }
        const float back = FromJson<OneFloat>(text).f;
        // Compares bits because -0.0f == 0.0f would hide a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(c.value)) << text;
    }
}

TEST(RecordJson, NonFiniteFloatsAreWrittenAsNullAndReadAsNaN) {
    // JSON has no spelling for these values. The null does not say which one it was, so infinity
    // also comes back as NaN.
    for (float value : {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        const std::string text = ToJson(OneFloat{value});
        EXPECT_EQ(text, R"({"f":null})");
        EXPECT_TRUE(std::isnan(FromJson<OneFloat>(text).f));
    }
}

TEST(RecordJson, EscapesStrings) {
    struct Case {
        // A std::string and not a char pointer, because one value contains a zero byte. That one
        // is built with its length, 7; without it the text would end after "nul".
        std::string value;
        std::string literal;
        // False where bytes were replaced: the replacement is valid text, but the original bytes
        // cannot be recovered from it.
        bool round_trips;
    };
    const Case cases[] = {
        {"say \"hi\"", R"("say \"hi\"")", true},
        {"a\\b", R"("a\\b")", true},
        {"line\nnext\ttab\r\b\f", R"("line\nnext\ttab\r\b\f")", true},
        {std::string("nul\0x\x01\x1f", 7), R"("nul\u0000x\u0001\u001f")", true},
        {"\x7f/", "\"\x7f/\"", true},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"", true},
        // Invalid UTF-8 (stray byte, overlong, surrogate, cut sequence) becomes U+FFFD per byte.
        {"a\xFFz", "\"a\xEF\xBF\xBDz\"", false},
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\"", false},
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"", false},
        {"\xE2\x82", "\"\xEF\xBF\xBD\xEF\xBF\xBD\"", false},
    };
    for (const Case& c : cases) {
        const std::string text = ToJson(OneString{c.value});
        EXPECT_EQ(text, R"({"s":)" + c.literal + "}");
        const std::string back = FromJson<OneString>(text).s;
        if (c.round_trips) {
            EXPECT_EQ(back, c.value) << text;
        }
    }
}

TEST(RecordJson, ReadsUnicodeEscapes) {
    EXPECT_EQ(FromJson<OneString>(R"({"s":"\u00e9\u20ac\ud83d\ude00\/"})").s, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80/");
}

TEST(RecordJson, IgnoresUnknownMembersAndKeepsDefaultsForMissingOnes) {
    // The unknown member holds nested values, so skipping it means skipping the whole tree below
    // it. Missing members keep their defaults inside inner too, where n stays 1.
    const Sample read = FromJson<Sample>(R"({"unknown":[1,{"deep":null}],"f":2,"inner":{"s":"y","extra":true}})");
    Sample expected;
    expected.f = 2;
    expected.inner.s = "y";
    EXPECT_EQ(read, expected);
    // An empty object in a list still makes an element, filled with defaults.
    EXPECT_EQ(FromJson<Sample>(R"({"list":[{}]})").list, std::vector<Inner>{Inner{}});
}

TEST(RecordJson, MalformedTextReportsItsPosition) {
    struct Case {
        const char* text;
        std::size_t position;
    };
    // The position is the first byte that cannot continue the text, counted from 0. In the first
    // case bytes 5 to 7 are "tru" and byte 8 is the brace where "e" was due. Text that ends too
    // early reports its length, so the third case gives 6.
    const Case cases[] = {
        {R"({"n":tru})", 8},
        {R"({"n":1,})", 7},
        {R"({"n":1)", 6},
        {R"({"n" 1})", 5},
        {"", 0},
        {R"({"s":"a)" "\n" R"("})", 7},
        {R"({} x)", 3},
    };
    for (const Case& c : cases) {
        try {
            FromJson<Inner>(c.text);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const Error& e) {
            EXPECT_EQ(e.position(), c.position) << c.text << " -> " << e.what();
            EXPECT_NE(std::string(e.what()).find("at byte " + std::to_string(c.position)), std::string::npos)
                << e.what();
        }
    }
}

TEST(RecordJson, WrongTypesAndRangesNameTheMemberPath) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {R"({"flag":1})", "flag: expected boolean, found number"},
        {R"({"inner":{"n":"3"}})", "inner.n: expected integer, found string"},
        {R"({"list":[{},{},{"s":1}]})", "list[2].s: expected string, found number"},
        {R"({"list":{}})", "list: expected array, found object"},
        {R"({"list":[{},7]})", "list[1]: expected object, found number"},
        {R"({"f":"0.5"})", "f: expected number, found string"},
        {R"({"color":1.5})", "color: expected integer, found number"},
        {R"({"numbers":[1,2147483648]})", "numbers[1]: 2147483648 is out of range"},
        {R"({"numbers":[-2147483649]})", "numbers[0]: -2147483649 is out of range"},
        {R"({"numbers":[18446744073709551615]})", "numbers[0]: 18446744073709551615 is out of range"},
        {R"([])", "(document): expected object, found array"},
    };
    for (const Case& c : cases) {
        try {
            FromJson<Sample>(c.text);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const Error& e) {
            // Searching backwards from place 0 can match only at the start, so this asks whether
            // the message begins with the expected text and leaves room for more after it.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
            // The text itself is well formed here, so there is no byte to point at; the path does
            // that job.
            EXPECT_EQ(e.position(), Error::kNoPosition);
        }
    }
}

TEST(RecordJson, NumbersPastTheFloatRangeAreRejected) {
    // The largest float is about 3.4e38. Too small is treated differently from too large: 1e-50
    // lies below the smallest denormal and rounds to 0.
    EXPECT_THROW(FromJson<OneFloat>(R"({"f":1e39})"), Error);
    EXPECT_EQ(FromJson<OneFloat>(R"({"f":1e-50})").f, 0.0f);
    try {
        // Here n is an integer, yet the range complaint wins over the type complaint, and it has
        // both a position and a path. Byte 17 is the "1" of 1e39.
        FromJson<Sample>(R"({"list":[{},{"n":1e39}]})");
        ADD_FAILURE() << "accepted a number past the float range";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(),
                     "malformed JSON at byte 17 in list[1].n: number 1e39 is out of range");
        EXPECT_EQ(e.position(), 17u);
    }
}

// The library alone keeps the last of two members of one name, so a hand edit that adds a member
// instead of changing it would be read as the edit and the original silently dropped.
TEST(RecordJson, MembersWrittenTwiceAreRefusedNamingBoth) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Positions are those of the opening quote of each name. In the first case n is no member of
    // Sample, so repeats are refused even among names that would otherwise be ignored.
    const Case cases[] = {
        {R"({"n":1,"n":2})",
         "malformed JSON at byte 7 in n: duplicate member; the first n is at byte 1"},
        {R"({"inner":{"s":"a","n":2,"s":"b"}})",
         "malformed JSON at byte 24 in inner.s: duplicate member; the first inner.s is at byte 10"},
        {R"({"list":[{"n":1},{"n":1,"n":2}]})",
         "malformed JSON at byte 24 in list[1].n: duplicate member; the first list[1].n is at byte "
         "18"},
    };
    for (const Case& c : cases) {
        try {
            FromJson<Sample>(c.text);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // The same name in sibling objects is two members, not one written twice.
    EXPECT_EQ(FromJson<Sample>(R"({"list":[{"n":1},{"n":2}]})").list[1].n, 2);
}

TEST(RecordJson, FileErrorsNameTheFile) {
    // The process id keeps test runs that happen at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("record_json_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "broken.json";
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before it is read.
    std::ofstream(file) << R"({"inner":{"n":true}})";

    try {
        engine::json::FromJsonFile<Sample>(file);
        ADD_FAILURE();
    } catch (const Error& e) {
        // The file name goes in front of the same message that reading from a string gives.
        EXPECT_EQ(std::string(e.what()), file.string() + ": inner.n: expected integer, found boolean");
    }
    // A file that cannot be opened is reported as Error too, so callers need to catch just one
    // type.
    try {
        engine::json::FromJsonFile<Sample>(dir / "missing.json");
        ADD_FAILURE();
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find((dir / "missing.json").string()), std::string::npos);
    }
    std::ofstream(file, std::ios::trunc) << R"({"f":1.5})";
    EXPECT_EQ(engine::json::FromJsonFile<Sample>(file).f, 1.5f);
    std::filesystem::remove_all(dir);
}

}  // namespace
