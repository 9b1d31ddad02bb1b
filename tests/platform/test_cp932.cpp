// Code page 932 conversion and the byte cuts of fixed-column formats.
#include <gtest/gtest.h>

#include "platform/cp932.h"

using namespace platform;

TEST(Cp932, EncodesAndDecodesMixedText)
{
    struct Case {
        const char* utf8;
        std::string bytes;
    };
    const Case cases[] = {
        {"センタードリル", "\x83\x5A\x83\x93\x83\x5E\x81\x5B\x83\x68\x83\x8A\x83\x8B"},
        {"～", "\x81\x60"},
        {"ｱｲｳ", "\xB1\xB2\xB3"},
        {"C:\\tool\\a.nc", "C:\\tool\\a.nc"},
        {"T1 ドリル 10.5", "T1 \x83\x68\x83\x8A\x83\x8B 10.5"},
        {"", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.utf8);
        const auto encoded = cp932::tryEncode(k.utf8);
        ASSERT_TRUE(encoded.has_value());
        EXPECT_EQ(*encoded, k.bytes);
        EXPECT_EQ(cp932::encode(k.utf8), k.bytes);
        EXPECT_EQ(cp932::decode(k.bytes), k.utf8);
        EXPECT_EQ(cp932::byteLength(k.utf8), k.bytes.size());
    }
    EXPECT_EQ(cp932::byteLength("センタードリル"), 14u);
}

TEST(Cp932, UnencodableCharactersAreReported)
{
    const std::string text = "A\xF0\x9F\x98\x80" "B한";  // emoji and hangul
    EXPECT_FALSE(cp932::tryEncode(text).has_value());
    EXPECT_FALSE(cp932::canEncode(text));
    EXPECT_TRUE(cp932::canEncode("穴あけ"));
    EXPECT_EQ(cp932::encode(text), "A?B?");
    EXPECT_EQ(cp932::encode(text, '_'), "A_B_");
    // Broken UTF-8 is no character either.
    EXPECT_FALSE(cp932::tryEncode("a\xFF" "b").has_value());
    EXPECT_EQ(cp932::encode("a\xFF" "b\xE3\x81"), "a?b?");
}

TEST(Cp932, CharactersTheConverterDropsAreReplacedAndCounted)
{
    // The flag of Scotland: a black flag, the tag characters "gbsct" and a
    // cancel tag. The converter writes nothing for a tag character and
    // reports success; it has no CP932 form all the same.
    const std::string flag =
        "\xF0\x9F\x8F\xB4" "\xF3\xA0\x81\xA7" "\xF3\xA0\x81\xA2" "\xF3\xA0\x81\xB3"
        "\xF3\xA0\x81\xA3" "\xF3\xA0\x81\xB4" "\xF3\xA0\x81\xBF";
    const std::string text = "穴" + flag + "A";
    EXPECT_FALSE(cp932::canEncode(text));
    EXPECT_FALSE(cp932::tryEncode("\xF3\xA0\x81\xA7").has_value());
    const std::string bytes = cp932::encode(text);
    EXPECT_EQ(bytes, "\x8C\x8A" "???????" "A");
    EXPECT_EQ(cp932::byteLength(text), bytes.size());
    EXPECT_EQ(cp932::byteLength(cp932::padBytes(text, 12)), 12u);
    EXPECT_EQ(cp932::cutBytes(text, 5), "穴" + flag.substr(0, 12));
}

TEST(Cp932, UndecodableBytesBecomeOneReplacementMark)
{
    // A lead byte whose trail byte was cut off, at the end and in the middle.
    EXPECT_EQ(cp932::decode("AB\x83"), "AB\xEF\xBF\xBD");
    EXPECT_EQ(cp932::decode("\x83 A\x83\x5A"), "\xEF\xBF\xBD Aセ");
    // A cut lead byte before a byte that could trail it pairs with it:
    // fields are decoded one by one for that reason.
    EXPECT_EQ(cp932::decode("\x83" "A"), "ア");
    EXPECT_EQ(cp932::decode("\x83"), "\xEF\xBF\xBD");
}

TEST(Cp932, ByteCutsNeverSplitACharacter)
{
    const std::string text = "T1ドリルｱ";  // bytes: T 1 ド(2) リ(2) ル(2) ｱ(1) = 9
    EXPECT_EQ(cp932::byteLength(text), 9u);
    struct Cut {
        std::size_t n;
        const char* leading;
    };
    const Cut cuts[] = {{0, ""}, {2, "T1"}, {3, "T1"}, {4, "T1ド"}, {5, "T1ド"},
                        {8, "T1ドリル"}, {9, "T1ドリルｱ"}, {50, "T1ドリルｱ"}};
    for (const Cut& c : cuts) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(cp932::cutBytes(text, c.n), c.leading);
        const std::string padded = cp932::padBytes(text, c.n);
        EXPECT_EQ(cp932::byteLength(padded), c.n);
        EXPECT_EQ(padded.substr(0, std::string(c.leading).size()), c.leading);
    }
    EXPECT_EQ(cp932::padBytes("センタードリル", 24), "センタードリル          ");
    EXPECT_EQ(cp932::padBytes("センタードリル", 13), "センタードリ ");

    // midBytes keeps the characters wholly inside the byte window.
    EXPECT_EQ(cp932::midBytes(text, 2, 4), "ドリ");
    EXPECT_EQ(cp932::midBytes(text, 3, 4), "リ");   // starts inside "ド"
    EXPECT_EQ(cp932::midBytes(text, 2, 3), "ド");   // ends inside "リ"
    EXPECT_EQ(cp932::midBytes(text, 8, 10), "ｱ");
    EXPECT_EQ(cp932::midBytes(text, 20, 10), "");
    EXPECT_EQ(cp932::midBytes(text, 0, std::string::npos), text);
}
