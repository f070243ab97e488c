#include "core/LevelCatalogue.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Unicode.h"

namespace Lexilink {

void LevelCatalogue::CreateCategoryLevelDatas(std::vector<PackInfo>& packInfos,
                                              std::shared_ptr<const TextRules> rules) {
    int32_t gameNumber = 1;
    for (size_t p = 0; p < packInfos.size(); ++p) {
        int32_t packNumber = 1;
        auto& categories = packInfos[p].categoryInfos;
        for (size_t c = 0; c < categories.size(); ++c) {
            CategoryInfo& category = categories[c];
            category.LevelDatas.clear();
            category.LevelDatas.reserve(category.levelFiles.size());
            for (size_t k = 0; k < category.levelFiles.size(); ++k) {
                const TextAsset& file = category.levelFiles[k];
                if (file.isNull())
                    engine::Log::Error("Null level file in category: " + category.displayName + " (position " +
                                       std::to_string(k) + ")");
                LevelData& level = category.LevelDatas.emplace_back(file, rules);
                const auto index = static_cast<int32_t>(k);
                level.PackIndex = static_cast<int32_t>(p);
                level.CategoryIndex = static_cast<int32_t>(c);
                level.LevelIndex = index;
                level.GameLevelNumber = gameNumber + index;
                level.PackLevelNumber = packNumber + index;
                level.CategoryLevelNumber = index + 1;
                level.CategoryName = category.displayName;
            }
            const auto n = static_cast<int32_t>(category.levelFiles.size());
            gameNumber += n;
            packNumber += n;
        }
    }
}

bool LevelCatalogue::HasCategoryLevelDatas(const std::vector<PackInfo>& packInfos,
                                           const std::shared_ptr<const TextRules>& rules) {
    for (const PackInfo& pack : packInfos)
        for (const CategoryInfo& category : pack.categoryInfos) {
            if (category.LevelDatas.size() != category.levelFiles.size()) return false;
            for (const LevelData& level : category.LevelDatas)
                if (level.textRules() != rules) return false;
        }
    return true;
}

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Shipped word files are upper-case already. A word none of whose letters changes when
// upper-cased skips the locale's case mapping, which is the slow part of loading.
bool NeedsUpperCasing(std::string_view word, const TextRules& rules) {
    bool ascii = true;
    for (char c : word) {
        if (c >= 'a' && c <= 'z') return true;
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    }
    if (ascii) return false;
    if (rules.capitalsMayChange) return true;
    return engine::Unicode::ChangesWhenUpperCased(word);
}

}  // namespace

void LevelCatalogue::LoadWordFile(const TextAsset& wordFile, const TextRules& rules, WordSet& allWords) {
    allWords.Clear();
    const auto& text = wordFile.text();
    if (!text) {
        engine::Log::Error("[GameController] No word file: no word counts as an extra word");
        return;
    }
    std::string_view all = *text;
    // Editors on some systems start a UTF-8 file with a byte-order mark; it is no part of the first word.
    if (all.starts_with("\xEF\xBB\xBF")) all.remove_prefix(3);
    const size_t lines = static_cast<size_t>(std::count(all.begin(), all.end(), '\n')) + 1;
    allWords.Reserve(lines, all.size());
    // Lines are read a few ahead of the one being added, and the slot each will land in is
    // fetched meanwhile: most of loading is waiting for memory, a slot at a random place of a
    // table of megabytes.
    struct Line {
        std::string_view word;
        std::string withoutReturns;  // the line's own text when it held carriage returns
        uint64_t hash = 0;
        bool upperCase = false;
    };
    constexpr size_t kAhead = 8;
    Line ahead[kAhead];
    size_t start = 0, read = 0, added = 0;
    auto readLine = [&](Line& line) {
        size_t end = all.find('\n', start);
        if (end == std::string_view::npos) end = all.size();
        std::string_view word = all.substr(start, end - start);
        start = end + 1;
        if (word.find('\r') != std::string_view::npos) {
            line.withoutReturns.assign(word);
            line.withoutReturns.erase(std::remove(line.withoutReturns.begin(), line.withoutReturns.end(), '\r'),
                                      line.withoutReturns.end());
            word = line.withoutReturns;
        }
        while (!word.empty() && IsSpace(word.front())) word.remove_prefix(1);
        while (!word.empty() && IsSpace(word.back())) word.remove_suffix(1);
        line.word = word;
        // Most words need no upper-casing; for them one probe both checks and adds.
        line.upperCase = !NeedsUpperCasing(word, rules);
        line.hash = WordSet::Hash(word);
        if (line.upperCase) allWords.Prefetch(line.hash);
    };
    while (added < lines) {
        while (read < lines && read - added < kAhead) readLine(ahead[read++ % kAhead]);
        const Line& line = ahead[added++ % kAhead];
        const bool duplicate =
            line.upperCase ? !allWords.Insert(line.word, line.hash) : allWords.Contains(line.word, line.hash);
        if (duplicate) {
            engine::Log::Warning("[GameController] Word File contains a duplicate word: " + std::string(line.word));
            continue;
        }
        if (!line.upperCase) allWords.Insert(rules.ToUpper(line.word));
    }
}

}  // namespace Lexilink
