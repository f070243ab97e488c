/*
 * Writes small word lists to the temporary directory, gzip-compressed or deliberately damaged, and
 * looks words up in them through WordMeanings. The first test follows good data from text to
 * compressed file to senses; the second expects a bad file to give no meanings and exactly one log
 * entry below error level.
 */
#include <gtest/gtest.h>

#include <libdeflate.h>

#include <filesystem>
#include <fstream>

#include "core/WordMeanings.h"
#include "engine/core/Log.h"

using Lexilink::WordMeanings;

namespace {

// The unnamed stream closes at the end of its statement, so the bytes are on disk before the path
// is returned.
std::filesystem::path TempFile(const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / ("lexilink_meanings_" + name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// The buffer starts at the worst-case size, then shrinks to the byte count the compressor returns.
std::string Gzip(const std::string& text) {
    libdeflate_compressor* c = libdeflate_alloc_compressor(6);
    std::string out(libdeflate_gzip_compress_bound(c, text.size()), '\0');
    out.resize(libdeflate_gzip_compress(c, text.data(), text.size(), out.data(), out.size()));
    libdeflate_free_compressor(c);
    return out;
}

// A tab ends the word and "=" points to a lemma: CATS takes both senses of CAT, while LOOP names
// itself and ORPHAN a word that has no line.
const char* kText =
    "# test\n"
    "CATS\t=CAT\n"
    "CAT\t(n.) a small feline\t(v.) to vomit\n"
    "LOOP\t=LOOP\n"
    "ORPHAN\t=NOWHERE\n"
    "broken line without tab\n"
    "DOG\t(n.) a canine\n";

}  // namespace

TEST(WordMeanings, ReadsOnFirstLookUpAndFollowsALemmaOneStep) {
    WordMeanings meanings(TempFile("good.gz", Gzip(kText)));
    EXPECT_FALSE(meanings.loaded());
    auto cat = meanings.Lookup("CAT");
    EXPECT_TRUE(meanings.loaded());
    ASSERT_TRUE(cat);
    EXPECT_EQ(cat->lemma, "");
    EXPECT_EQ(cat->senses, (std::vector<std::string>{"(n.) a small feline", "(v.) to vomit"}));
    auto cats = meanings.Lookup("CATS");
    ASSERT_TRUE(cats);
    EXPECT_EQ(cats->lemma, "CAT");
    EXPECT_EQ(cats->senses.size(), 2u);
    ASSERT_TRUE(meanings.Lookup("DOG"));  // out of order in the file, still found
    for (const char* none : {"LOOP", "ORPHAN", "COW", "", "broken line without tab"}) EXPECT_FALSE(meanings.Lookup(none)) << none;
}

TEST(WordMeanings, MissingOrDamagedFileMeansNoMeaningWithALogLine) {
    struct Case {
        const char* name;
        std::string bytes;
        bool exists;
        engine::LogLevel level;
    };
    const std::string whole = Gzip(kText);
    // "cut.gz" keeps the last 8 bytes, the gzip checksum and length, so only the compressed data
    // between is incomplete.
    const Case cases[] = {
        {"missing.gz", "", false, engine::LogLevel::Info},
        {"plain.gz", kText, true, engine::LogLevel::Warning},
        {"cut.gz", whole.substr(0, whole.size() / 2) + whole.substr(whole.size() - 8), true, engine::LogLevel::Warning},
        {"empty.gz", "", true, engine::LogLevel::Warning},
    };
    for (const Case& c : cases) {
        std::filesystem::path path = std::filesystem::temp_directory_path() / ("lexilink_meanings_" + std::string(c.name));
        // A file left by an earlier run would make the missing case find one.
        std::filesystem::remove(path);
        if (c.exists) path = TempFile(c.name, c.bytes);
        engine::LogCapture log;
        WordMeanings meanings(path);
        EXPECT_FALSE(meanings.Lookup("CAT")) << c.name;
        EXPECT_TRUE(log.Contains("[WordMeanings]", c.level)) << c.name;
        EXPECT_FALSE(log.Contains("[WordMeanings]", engine::LogLevel::Error)) << c.name;
        // This second look-up must come before the count, which would rise if the file were read
        // again.
        EXPECT_FALSE(meanings.Lookup("DOG")) << c.name;
        EXPECT_EQ(log.entries().size(), 1u) << c.name << ": the file is tried once";
    }
}
