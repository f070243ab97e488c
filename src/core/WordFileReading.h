// The word file read into the set of accepted words on a worker thread, so that neither the
// scene's start nor its first level waits for a hundred thousand words to be upper-cased and
// hashed. The lines the reading logs come back with it, for the main thread to write.
#pragma once

#include <future>
#include <memory>
#include <vector>

#include "core/TextAsset.h"
#include "core/TextRules.h"
#include "core/WordSet.h"
#include "engine/core/Log.h"

namespace Lexilink {

struct ReadWords {
    WordSet words;
    std::vector<engine::LogEntry> log;
};
using WordsReading = std::future<ReadWords>;

// The rules must be safe to use on another thread (their own locale, not the platform's).
WordsReading StartReadingWordFile(TextAsset wordFile, std::shared_ptr<const TextRules> rules);

}  // namespace Lexilink
