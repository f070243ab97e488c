// The game's own privacy notice: each language's text, the English one where a language has
// none, and a text that names the files the game really writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/analytics/JsonLinesAnalytics.h"
#include "engine/platform/Preferences.h"
#include "features/PrivacyPolicyNotice.h"
#include "ui/LanguageTable.h"

namespace Lexilink {
namespace {

namespace fs = std::filesystem;

// Reads the privacy notices through TextFor, first from the game's real content and then from a
// small tree made on the spot. The first test holds the shipped languages to a notice of their own
// that names the files written on the device; the second follows the fallback from a language to
// English and from there to an empty text.
TEST(PrivacyPolicyNotice, EveryLanguageShipsItsOwnNoticeNamingTheFilesTheGameWrites) {
    const std::string english = PrivacyPolicyNotice::TextFor(LEXILINK_CONTENT, "EN");
    for (const LanguageTable::Language& language : LanguageTable::All()) {
        const std::string code(language.code);
        const std::string text = PrivacyPolicyNotice::TextFor(LEXILINK_CONTENT, code);
        ASSERT_FALSE(text.empty()) << code;
        if (code != "EN") {
            EXPECT_NE(text, english) << code << " shows the English notice";
        }
        // Two of the names come from constants of the classes concerned, so changing either one
        // fails here until the notices follow.
        for (const char* file : {"save.json", "save_DailyPuzzle.json", engine::Preferences::kFileName,
                                 engine::JsonLinesAnalytics::kFileName})
            EXPECT_NE(text.find(file), std::string::npos) << code << " does not name " << file;
    }
}

TEST(PrivacyPolicyNotice, ALanguageWithoutANoticeShowsTheEnglishOneAndNoneShowsNothing) {
    // The process id in the name keeps parallel runs out of each other's folder.
    const fs::path content = fs::temp_directory_path() / ("privacy-notice-" + std::to_string(::getpid()));
    fs::create_directories(content / "languages" / "en");
    fs::create_directories(content / "languages" / "tr");
    std::ofstream(content / "languages" / "en" / PrivacyPolicyNotice::kFileName, std::ios::binary)
        << "ON THIS DEVICE\r\nYour progress.\r\n\r\n";
    std::ofstream(content / "languages" / "tr" / PrivacyPolicyNotice::kFileName);  // empty: unusable

    // CRLF comes out as LF and the blank lines at the end are dropped. TR has an empty file and RU
    // no folder, and both fall back to English.
    EXPECT_EQ(PrivacyPolicyNotice::TextFor(content, "EN"), "ON THIS DEVICE\nYour progress.");
    EXPECT_EQ(PrivacyPolicyNotice::TextFor(content, "TR"), "ON THIS DEVICE\nYour progress.");
    EXPECT_EQ(PrivacyPolicyNotice::TextFor(content, "RU"), "ON THIS DEVICE\nYour progress.");
    fs::remove(content / "languages" / "en" / PrivacyPolicyNotice::kFileName);
    EXPECT_EQ(PrivacyPolicyNotice::TextFor(content, "RU"), "");
    fs::remove_all(content);
}

}  // namespace
}  // namespace Lexilink
