/*
 * Starts loading the word file in the background and returns a future at once, through which the
 * words and log lines, or an exception, reach the caller.
 */
#include "core/WordFileReading.h"

#include "core/LevelCatalogue.h"
#include "engine/core/BackgroundWork.h"

namespace Lexilink {

WordsReading StartReadingWordFile(TextAsset wordFile, std::shared_ptr<const TextRules> rules) {
    auto promise = std::make_shared<std::promise<ReadWords>>();
    WordsReading reading = promise->get_future();
    engine::RunInBackground([promise, wordFile = std::move(wordFile), rules = std::move(rules)] {
        try {
            // Stands in when the caller passes null rules.
            static const TextRules kDefault;
            ReadWords read;
            read.log = engine::Log::Collect(
                [&] { LevelCatalogue::LoadWordFile(wordFile, rules ? *rules : kDefault, read.words); });
            promise->set_value(std::move(read));
        } catch (...) {
            // Hands the failure to the future, whose get() rethrows it on the waiting thread.
            promise->set_exception(std::current_exception());
        }
    });
    return reading;
}

}  // namespace Lexilink
