// The texts the fourteen languages write over the game's designed ones, read from one file per
// language, content/texts/<ICU language name>.json ("tr.json", "el.json" for YU, "lt.json" for
// Lİ). A file holds groups of key → text and, under "left_out", the keys it leaves out on
// purpose: for those, and for any language without a readable file, the game keeps its designed
// text (the key's designed text in the catalogue, else the text the scene was built with).
//
//   { "code": "TR",
//     "captions": { "PLAY": "OYNA", ... },
//     "interface": { "Play_Text": "...", ... },
//     "left_out": { "tutorial": ["description", ...] } }
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Lexilink {

// One key the game reads, with the text it shows when a language leaves the key out (none: the
// label keeps the text the scene was built with, or the reader writes nothing).
struct TextKey {
    std::string_view key;
    std::optional<std::string_view> designed = std::nullopt;
};

struct TextGroup {
    std::string_view name;
    std::span<const TextKey> keys;
    const TextKey* Find(std::string_view key) const;
};

// Every group and key a language file may write, in the order the files list them.
std::span<const TextGroup> TextCatalogue();
const TextGroup* FindTextGroup(std::string_view name);

// What one language's file says.
struct LanguageTexts {
    std::string code;
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> texts;
    std::map<std::string, std::set<std::string, std::less<>>, std::less<>> leftOut;

    const std::string* Find(std::string_view group, std::string_view key) const;
    bool LeavesOut(std::string_view group, std::string_view key) const;
};

class GameTexts {
public:
    static constexpr const char* kFolder = "texts";

    // The file name of a language code ("TR" → "tr.json"), or nothing for a code outside the
    // fourteen.
    static std::optional<std::string> FileNameFor(std::string_view code);

    // Reads one language's file. Text that is no JSON object, or whose "code" is another
    // language's, gives nothing; a member that is not text is skipped. Every problem is added
    // to `problems` as one line.
    static std::optional<LanguageTexts> Parse(std::string_view json, std::string_view code, std::string_view what,
                                              std::vector<std::string>& problems);
    // What a language file writes against the catalogue: keys the game does not know, keys
    // neither written nor listed as left out, keys both written and left out.
    static std::vector<std::string> Check(const LanguageTexts& language);

    // Reads the file of every language from the folder and logs one line: how many languages it
    // read, or each problem found, and that the languages without a file keep the designed texts.
    static GameTexts Load(const std::filesystem::path& folder);

    // The texts in use: those installed, else those of the default content folder, read once.
    static const GameTexts& Current();
    // Replaces the texts in use; views of texts taken from the ones before end with them, so
    // the game installs its texts once, at start, before any scene is built.
    static void Install(GameTexts texts);
    // Counts installations, so a reader that keeps views of the texts knows to take them again.
    static std::uint64_t Generation();

    const LanguageTexts* Language(std::string_view code) const;
    // The language's text for the key; where the language writes none (left out, no file, a
    // code outside the fourteen) the key's designed text, if it has one.
    std::optional<std::string_view> Text(std::string_view code, std::string_view group, std::string_view key) const;

    const std::vector<std::string>& problems() const { return problems_; }

private:
    std::map<std::string, LanguageTexts, std::less<>> languages_;
    std::vector<std::string> problems_;
};

}  // namespace Lexilink
