// Which wheel letters a typed character stands for, in each language's rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "core/TextRules.h"
#include "engine/platform/Locale.h"

namespace Lexilink {
namespace {

struct FormsCase {
    const char* code;
    const char* typed;
    std::vector<std::string> forms;
};

// The typed character as its code points (U+0131), so test names stay ASCII.
void PrintTo(const FormsCase& c, std::ostream* out) {
    *out << c.code << " typed";
    const auto* bytes = reinterpret_cast<const unsigned char*>(c.typed);
    for (size_t i = 0; bytes[i];) {
        const int length = bytes[i] < 0x80 ? 1 : bytes[i] < 0xE0 ? 2 : bytes[i] < 0xF0 ? 3 : 4;
        uint32_t point = length == 1 ? bytes[i] : bytes[i] & (0x7F >> length);
        for (int k = 1; k < length && bytes[i + k]; ++k) point = (point << 6) | (bytes[i + k] & 0x3F);
        char text[16];
        std::snprintf(text, sizeof text, " U+%04X", point);
        *out << text;
        i += length;
    }
}

class WheelForms : public testing::TestWithParam<FormsCase> {};

TEST_P(WheelForms, CapitalFirstThenFoldedWhereTheLanguageFoldsIt) {
    const FormsCase& c = GetParam();
    const TextRules rules = TextRules::FromLocale(engine::Locale::ForLanguage(c.code));
    EXPECT_EQ(rules.WheelFormsOf(c.typed), c.forms) << c.code << " " << c.typed;
}

INSTANTIATE_TEST_SUITE_P(
    Languages, WheelForms,
    testing::Values(FormsCase{"EN", "a", {"A"}}, FormsCase{"EN", "i", {"I"}},
                    // Dotted and dotless i stay apart; Turkish, German and Hungarian accented
                    // letters are letters of their own.
                    FormsCase{"TR", "i", {"İ"}}, FormsCase{"TR", "ı", {"I"}}, FormsCase{"TR", "İ", {"İ"}},
                    FormsCase{"AZ", "i", {"İ"}}, FormsCase{"TR", "ç", {"Ç"}}, FormsCase{"AL", "ä", {"Ä"}},
                    FormsCase{"MA", "ő", {"Ő"}},
                    // Greek capitals lose their accents, even typed as capitals; the dialytika stays.
                    FormsCase{"YU", "ά", {"Α"}}, FormsCase{"YU", "ς", {"Σ"}}, FormsCase{"YU", "Ύ", {"Υ"}},
                    FormsCase{"YU", "ϊ", {"Ϊ"}}, FormsCase{"YU", "ΐ", {"Ϊ"}}, FormsCase{"YU", "ή", {"Ή", "Η"}},
                    // French, Portuguese and Spanish wheels write letters folded (Spanish keeps Ñ).
                    FormsCase{"FR", "é", {"E"}}, FormsCase{"FR", "ç", {"C"}}, FormsCase{"PT", "ã", {"A"}},
                    FormsCase{"ES", "á", {"A"}}, FormsCase{"ES", "ñ", {"Ñ"}},
                    // Russian wheels write Ё as Е: the capital comes first, then the folded one.
                    FormsCase{"RU", "ё", {"Ё", "Е"}},
                    FormsCase{"RU", "й", {"Й"}}, FormsCase{"EN", "", {}}));

}  // namespace
}  // namespace Lexilink
