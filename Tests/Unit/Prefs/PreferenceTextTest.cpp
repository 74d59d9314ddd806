/*
 * Pins the text form of a preference, a kind tag, a colon and the value, by encoding and decoding
 * matching pairs and by giving the decoder malformed text.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

#include "Engine/Prefs/PreferenceText.h"

// The text the browser's store keeps in local storage, read and written natively.
namespace rollover::engine {
namespace {

struct TextCase {
    PreferenceValue value;
    std::string text;
};

TEST(PreferenceText, EachKindIsWrittenWithItsTagAndReadBackAsThatKind) {
    const TextCase cases[] = {
        {3, "i:3"},
        {-7, "i:-7"},
        {INT32_MIN, "i:-2147483648"},
        {0.5f, "f:0.5"},
        {-2.0f, "f:-2"},
        {std::string("en"), "s:en"},
        {std::string(), "s:"},
        {std::string("i:3"), "s:i:3"},  // a tag inside a string is only text
        {std::string("Größe 😀"), "s:Größe 😀"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(EncodePreference(c.value), c.text);
        // An empty result equals no value, and variants holding different kinds are unequal, so
        // this checks the kind as well as the value.
        EXPECT_EQ(DecodePreference(c.text), c.value) << c.text;
    }
}

TEST(PreferenceText, FloatsComeBackExactly) {
    for (const float value : {0.1f, 1.0f / 3.0f, FLT_MAX, FLT_MIN, FLT_TRUE_MIN, -0.0f, 0.7f}) {
        const auto read = DecodePreference(EncodePreference(value));
        // Stops the test before std::get, which throws if another kind was read.
        ASSERT_TRUE(read && std::holds_alternative<float>(*read)) << value;
        EXPECT_EQ(std::get<float>(*read), value);
        // -0.0f == 0.0f is true, so only the sign bit shows a lost minus.
        EXPECT_EQ(std::signbit(std::get<float>(*read)), std::signbit(value));
    }
}

TEST(PreferenceText, TextThatIsNoEntryOfItsKindReadsAsNothing) {
    // 2147483648 is one above the int32 maximum and must be refused, not wrapped.
    for (const char* text : {"", "3", "en", "x:3", "I:3", "i", "i:", "i:3.5", "i:3 ", "i:0x10",
                             "i:2147483648", "i:+", "f:", "f:abc", "f:0.5x", "f:0.5 "}) {
        EXPECT_EQ(DecodePreference(text), std::nullopt) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace rollover::engine
