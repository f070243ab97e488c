/*
 * Writes each analytics call as one JSON object on its own line at the end of a file. The three
 * event methods fill an ordered object, so keys appear in the order they were set, and pass it to
 * Append, which adds the time last. The file is opened anew for each event, so no handle is held
 * between calls.
 */
#include "engine/analytics/JsonLinesAnalytics.h"

#include <chrono>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file, Clock clock)
    : file_(std::move(file)), clock_(std::move(clock)) {
    // An empty Clock would throw when called, so it is replaced here and Append can call it
    // unchecked.
    if (!clock_) {
        clock_ = [] {
            using namespace std::chrono;
            return duration<double>(system_clock::now().time_since_epoch()).count();
        };
    }
}

template <typename Json>
void JsonLinesAnalytics::Append(Json& line) {
    line["time"] = clock_();
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    // With the replace handler, text that is not valid UTF-8 is written with replacement
    // characters, where the default handler would throw out of the event call.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.flush();
    // A failed write loses that event but never stops the caller. The flag keeps a lasting failure
    // to one log line.
    if (!out && !failureLogged_) {
        failureLogged_ = true;
        Log::Error("[JsonLinesAnalytics] Cannot append to " + file_.string());
    }
}

void JsonLinesAnalytics::ResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                                       const std::string& itemType, const std::string& itemId) {
    nlohmann::ordered_json line;
    line["event"] = "resource";
    line["flow"] = flow == ResourceFlow::Source ? "source" : "sink";
    line["currency"] = currency;
    line["amount"] = amount;
    line["itemType"] = itemType;
    line["itemId"] = itemId;
    Append(line);
}

void JsonLinesAnalytics::ProgressionEvent(ProgressionStatus status, const std::string& progression) {
    nlohmann::ordered_json line;
    line["event"] = "progression";
    line["status"] = status == ProgressionStatus::Start ? "start" : status == ProgressionStatus::Complete ? "complete" : "fail";
    line["progression"] = progression;
    Append(line);
}

void JsonLinesAnalytics::SetCustomDimension01(const std::string& value) {
    nlohmann::ordered_json line;
    line["event"] = "custom_dimension";
    line["dimension"] = 1;
    line["value"] = value;
    Append(line);
}

}  // namespace engine
