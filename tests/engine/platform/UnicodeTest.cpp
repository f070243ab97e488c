/*
 * Tests the UTF-8 helpers for case, accents, conversion to UTF-16 and splitting into code points.
 * Inputs are written as raw bytes, so the results do not depend on the source file's encoding.
 * Malformed input matters as much as valid text: it counts as changing when upper-cased, and
 * splitting keeps its bytes instead of dropping them.
 */
#include "engine/platform/Unicode.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Unicode, ChangesWhenUpperCasedAcrossEncodedLengths) {
    struct Case {
        const char* name;
        std::string text;
        bool changes;
    };
    // Literals such as the one for ŞEKER are split in two because a hex escape takes in every hex
    // digit that follows, and E is one. The last three cases are not valid UTF-8 and are expected
    // to count as changing.
    const std::vector<Case> cases = {
        {"empty", "", false},
        {"ascii capitals", "KEDI", false},
        {"ascii lower-case", "KEDi", true},
        {"two-byte capital", "\xC5\x9E" "EKER", false},          // ŞEKER
        {"two-byte lower-case", "\xC5\x9F" "EKER", true},        // şEKER
        {"greek lower-case", "\xCE\xB1", true},                  // α
        {"cyrillic capital", "\xD0\x96", false},                 // Ж
        {"three-byte lower-case", "\xEF\xBD\x81", true},         // fullwidth a
        {"three-byte capital", "\xEF\xBC\xA1", false},           // fullwidth A
        {"overlong slash", "\xC0\xAF", true},
        {"lone continuation byte", "A\x80", true},
        {"cut-off three-byte letter", "\xEF\xBD", true},
    };
    for (const Case& c : cases) EXPECT_EQ(Unicode::ChangesWhenUpperCased(c.text), c.changes) << c.name;
}

TEST(Unicode, DecomposesAndComposesAccentedLetters) {
    const std::string eAcute = "\xC3\x89";  // É
    const std::optional<std::u32string> decomposed = Unicode::Decomposed(eAcute);
    ASSERT_TRUE(decomposed);
    // É is the single code point U+00C9; taken apart it becomes the letter E followed by the
    // combining acute accent U+0301.
    EXPECT_EQ(*decomposed, (std::u32string{U'E', 0x0301}));
    EXPECT_FALSE(Unicode::IsNonSpacingMark((*decomposed)[0]));
    EXPECT_TRUE(Unicode::IsNonSpacingMark((*decomposed)[1]));
    EXPECT_EQ(Unicode::Composed(*decomposed), eAcute);
    // Composing also accepts UTF-8 text directly, and joins the three bytes of E plus accent into
    // the two bytes of É.
    EXPECT_EQ(Unicode::Composed(std::string("E\xCC\x81")), eAcute);
    EXPECT_EQ(Unicode::ToUtf8(*decomposed), "E\xCC\x81");
}

TEST(Unicode, ConvertsBetweenUtf8AndUtf16) {
    const std::string emoji = "\xF0\x9F\x98\x80";  // one code point beyond the BMP: a surrogate pair
    EXPECT_EQ(Unicode::Utf8ToUtf16(emoji).size(), 2u);
    EXPECT_EQ(Unicode::Utf16ToUtf8(Unicode::Utf8ToUtf16("\xC5\x9F" "eker" + emoji)), "\xC5\x9F" "eker" + emoji);
    // Upper-casing can lengthen a word: ß becomes SS, so six letters turn into seven.
    EXPECT_EQ(Unicode::ToUpperRoot("stra\xC3\x9F" "e"), "STRASSE");
    // The root rules are no language's: dotted i is plain I.
    EXPECT_EQ(Unicode::ToUpperRoot("i"), "I");
}

TEST(Unicode, SplitsCodePointsByTheirLeadBytes) {
    using Pieces = std::vector<std::string>;
    EXPECT_EQ(Unicode::SplitCodePoints(""), Pieces{});
    EXPECT_EQ(Unicode::SplitCodePoints("\xC5\x9F" "e" "\xF0\x9F\x98\x80"), (Pieces{"\xC5\x9F", "e", "\xF0\x9F\x98\x80"}));
    EXPECT_EQ(Unicode::SplitCodePoints("\x80" "A"), (Pieces{"\x80", "A"})) << "a byte leading nothing stands alone";
    // The byte E2 announces three bytes and just two are there, so the piece ends with the string.
    EXPECT_EQ(Unicode::SplitCodePoints("A\xE2\x82"), (Pieces{"A", "\xE2\x82"})) << "a cut-off letter keeps what is left";
}

}  // namespace
}  // namespace engine
