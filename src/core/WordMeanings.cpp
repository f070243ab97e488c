/*
 * Looks up word meanings in a gzip-compressed text of tab-separated lines, loaded on the first
 * lookup. Loading unpacks the file and builds a sorted index of byte offsets into the retained
 * text, so the words are not copied. A lookup searches that index, follows at most one reference
 * to a lemma and splits the line into senses. A failed load is not retried by later lookups.
 */
#include "core/WordMeanings.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/platform/Inflate.h"
#include "engine/platform/Locale.h"

namespace Lexilink {

namespace {

// No shipped meanings file comes near this; a size field above it is a damaged file.
constexpr size_t kMaxTextBytes = size_t{64} << 20;

std::optional<std::string> Gunzip(const std::string& bytes, std::string& problem) {
    // A gzip file has at least a 10-byte header and an 8-byte trailer; the check also keeps the
    // read of the last four bytes within the data.
    if (bytes.size() < 18) {
        problem = "too short for a gzip file";
        return std::nullopt;
    }
    const auto* tail = reinterpret_cast<const unsigned char*>(bytes.data() + bytes.size() - 4);
    // The trailer ends with the unpacked length, low byte first: 00 10 00 00 means 4096.
    const size_t size = size_t(tail[0]) | size_t(tail[1]) << 8 | size_t(tail[2]) << 16 | size_t(tail[3]) << 24;
    // Tested before the buffer is allocated, since four damaged bytes could ask for almost 4 GiB.
    if (size > kMaxTextBytes) {
        problem = "its text would be " + std::to_string(size) + " bytes";
        return std::nullopt;
    }
    std::string text(size, '\0');
    size_t written = 0;
    const auto* in = reinterpret_cast<const std::uint8_t*>(bytes.data());
    auto* out = reinterpret_cast<std::uint8_t*>(text.data());
    if (engine::Inflate::Gunzip({in, bytes.size()}, {out, text.size()}, written) != engine::Inflate::Result::Success) {
        problem = "it is not a whole gzip stream";
        return std::nullopt;
    }
    text.resize(written);
    return text;
}

}  // namespace

std::filesystem::path WordMeanings::FileFor(const std::filesystem::path& contentDirectory, const std::string& languageCode) {
    const std::optional<std::string> folder = engine::Locale::IcuNameFor(languageCode);
    // An unknown language yields an empty path, which Load treats as having no file, without
    // logging.
    if (!folder) return {};
    return contentDirectory / "languages" / *folder / "meanings.gz";
}

void WordMeanings::Load() {
    // Set before the early returns, so a missing or damaged file is tried once and not on every
    // lookup.
    loaded_ = true;
    if (file_.empty()) return;
    std::error_code error;
    if (!std::filesystem::exists(file_, error)) {
        // Languages without a free dictionary ship no file: their words simply have no meanings.
        engine::Log::Info("[WordMeanings] No meanings file at " + file_.string());
        return;
    }
    std::ifstream in(file_, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string problem;
    // A file that cannot be opened sets failbit rather than badbit, so it arrives here as zero
    // bytes and is reported as too short.
    std::optional<std::string> text = in.bad() ? std::nullopt : Gunzip(bytes, problem);
    if (!text) {
        engine::Log::Warning("[WordMeanings] Meanings file " + file_.string() + " is unreadable (" +
                             (problem.empty() ? std::string("read failed") : problem) + "); words show no meaning");
        return;
    }
    SetText(std::move(*text));
}

void WordMeanings::SetText(std::string text) {
    loaded_ = true;
    text_ = std::move(text);
    lines_.clear();
    // Index entries hold 32-bit offsets, and a line's end may equal the text size, so larger texts
    // are refused.
    if (text_.size() >= UINT32_MAX) {
        engine::Log::Warning("[WordMeanings] Meanings text too large; words show no meaning");
        text_.clear();
        return;
    }
    size_t begin = 0;
    while (begin < text_.size()) {
        size_t end = text_.find('\n', begin);
        if (end == std::string::npos) end = text_.size();
        const size_t tab = text_.find('\t', begin);
        // "CAT", a tab and "animal" give begin 0, tab 3 and end 10. Lines starting with '#', blank
        // lines and lines lacking a word or a meaning are skipped. The tab search may run into a
        // later line; tab + 1 < end rejects that case.
        if (text_[begin] != '#' && tab != std::string::npos && tab > begin && tab + 1 < end)
            lines_.push_back({uint32_t(begin), uint32_t(tab), uint32_t(end)});
        begin = end + 1;
    }
    auto word = [this](const Entry& e) { return std::string_view(text_).substr(e.begin, e.tab - e.begin); };
    // Stable, so that repeated words stay in file order and the search in Line finds the first of
    // them. Both compare raw bytes, and the binary search depends on that shared order.
    std::stable_sort(lines_.begin(), lines_.end(), [&](const Entry& a, const Entry& b) { return word(a) < word(b); });
}

std::optional<std::string_view> WordMeanings::Line(std::string_view word) const {
    const std::string_view all(text_);
    auto key = [&](const Entry& e) { return all.substr(e.begin, e.tab - e.begin); };
    const auto found = std::lower_bound(lines_.begin(), lines_.end(), word,
                                        [&](const Entry& e, std::string_view w) { return key(e) < w; });
    if (found == lines_.end() || key(*found) != word) return std::nullopt;
    // The view points into text_ and is valid only until SetText replaces that text.
    return all.substr(found->tab + 1, found->end - found->tab - 1);
}

std::optional<WordMeaning> WordMeanings::Lookup(std::string_view word) {
    if (!loaded_) Load();
    std::optional<std::string_view> line = Line(word);
    if (!line) return std::nullopt;
    WordMeaning meaning;
    // A line "CATS", tab, "=CAT" refers to the lemma CAT. Reading front() needs no empty check
    // because SetText indexes only lines with something after the tab.
    if (line->front() == '=') {
        meaning.lemma = std::string(line->substr(1));
        // One step only: a lemma's own line holds senses.
        line = meaning.lemma == word ? std::nullopt : Line(meaning.lemma);
        // A lemma that is missing, or is itself a reference, gives no meaning, so chains and loops
        // end here.
        if (!line || line->front() == '=') return std::nullopt;
    }
    size_t start = 0;
    // Splits at tabs and skips empty fields, so two tabs in a row add no sense. After the last
    // field start becomes size + 1, which ends the loop.
    while (start <= line->size()) {
        size_t end = line->find('\t', start);
        if (end == std::string_view::npos) end = line->size();
        if (end > start) meaning.senses.emplace_back(line->substr(start, end - start));
        start = end + 1;
    }
    if (meaning.senses.empty()) return std::nullopt;
    return meaning;
}

}  // namespace Lexilink
