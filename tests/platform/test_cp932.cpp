// Code page 932 conversion and the byte cuts of fixed-column formats.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "platform/cp932.h"
#include "platform/iconv_converter.h"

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

// The conversions look codes up in tables filled from the converter; they
// must give what the converter gives, code for code.
TEST(Cp932, TablesAgreeWithTheConverter)
{
    detail::Converter from("UTF-8", "CP932");
    auto expectDecodesAsConverter = [&](const std::string& bytes) {
        const std::string want = detail::decodeReplacing(from, bytes);
        if (cp932::decode(bytes) != want)
            ADD_FAILURE() << "decoding " << ::testing::PrintToString(bytes);
    };
    // Every byte alone, every pair of bytes (a lead with each trail, a
    // lead cut before a byte it cannot pair with, two lone bytes), and
    // runs that mix them.
    for (unsigned a = 0; a < 256; ++a) {
        expectDecodesAsConverter(std::string(1, static_cast<char>(a)));
        for (unsigned b = 0; b < 256; ++b)
            expectDecodesAsConverter({static_cast<char>(a), static_cast<char>(b)});
    }
    std::mt19937 random(932);
    for (int k = 0; k < 5000; ++k) {
        std::string bytes(random() % 12, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random());
        expectDecodesAsConverter(bytes);
    }

    // Every character of the Basic Multilingual Plane, every overlong,
    // surrogate and cut form: what the converter writes for it, or "?" and
    // one byte counted where it writes nothing or refuses the character.
    detail::Converter to("CP932", "UTF-8");
    auto expectEncodesAsConverter = [&](const std::string& utf8) {
        std::string bytes;
        std::string_view in = utf8;
        const bool encodable = to.convert(in, bytes) == 0 && !bytes.empty();
        const std::string within = "a" + utf8 + "b";
        const std::string written = "a" + (encodable ? bytes : "?") + "b";
        if (cp932::tryEncode(within) != (encodable ? std::optional(written) : std::nullopt) ||
            cp932::encode(within) != written || cp932::byteLength(within) != written.size())
            ADD_FAILURE() << "encoding " << ::testing::PrintToString(utf8);
    };
    for (unsigned c = 0; c < 0x80; ++c)
        expectEncodesAsConverter(std::string(1, static_cast<char>(c)));
    for (unsigned lead = 0xC0; lead < 0xF0; ++lead) {
        for (unsigned c1 = 0x80; c1 < 0xC0; ++c1) {
            // Two bytes: a whole character, or one cut short.
            const std::string two = {static_cast<char>(lead), static_cast<char>(c1)};
            expectEncodesAsConverter(two);
            if (lead >= 0xE0) {
                for (unsigned c2 = 0x80; c2 < 0xC0; ++c2)
                    expectEncodesAsConverter(two + static_cast<char>(c2));
            }
        }
    }
}
