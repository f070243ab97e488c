// A small web program that drives the engine's browser services as the game does, for
// tests/web/files_test.py: the directories, files and preferences of the page's file loader
// (web/files.js), the HTTP client on fetch and the device. It is built as lexilink.js/.wasm and
// started by the game's own page; the test asks it through Module.filesCheck(command, argument),
// which answers JSON text.
#include <emscripten.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Json.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"

namespace {

// Holds the services for the life of the page. The order of the members matters: prefs needs
// paths, device needs prefs and http needs queue, and members are built from top to bottom.
struct Check {
    engine::Paths paths{engine::Paths::DefaultDataDirectory(), engine::Paths::DefaultContentDirectory()};
    engine::Preferences prefs{paths.DataFile(engine::Preferences::kFileName)};
    engine::Device device{prefs};
    engine::MainThreadQueue queue;
    std::unique_ptr<engine::HttpClient> http = std::make_unique<engine::HttpClient>(queue);
    engine::JsonValue answers = engine::JsonValue::object();  // HTTP answers by request name
};

// Null until main sets it. The object lives on the heap because the page goes on calling in after
// main has returned.
Check* check = nullptr;

// Uses the error_code overloads, so a missing path gives an answer instead of an exception.
engine::JsonValue Describe(const std::filesystem::path& path) {
    std::error_code ec;
    engine::JsonValue d = engine::JsonValue::object();
    d["exists"] = engine::Files::Exists(path);
    d["directory"] = std::filesystem::is_directory(path, ec);
    // -1 stands for no size. If file_size itself fails it returns the largest unsigned value,
    // which the cast turns into -1 as well.
    d["size"] = d["exists"].get<bool>() ? static_cast<long long>(std::filesystem::file_size(path, ec)) : -1;
    return d;
}

// Runs one command and returns its answer. "describe", "list" and "read" look below the content
// directory, while "set" and "get" work on files in the data directory.
engine::JsonValue Run(const std::string& command, const std::string& argument) {
    engine::JsonValue out = engine::JsonValue::object();
    if (command == "paths") {
        out["data"] = check->paths.dataDirectory().string();
        out["content"] = check->paths.contentDirectory().string();
    } else if (command == "describe") {
        out = Describe(check->paths.ContentFile(argument));
    } else if (command == "list") {
        std::error_code ec;
        engine::JsonValue names = engine::JsonValue::array();
        // A directory that cannot be opened sets ec, so the loop ends at once and the answer is an
        // empty list with the error's text.
        for (std::filesystem::directory_iterator it(check->paths.ContentFile(argument), ec), end; !ec && it != end;
             it.increment(ec))
            names.push_back(it->path().filename().string());
        out["names"] = names;
        out["error"] = ec ? ec.message() : "";
    } else if (command == "read") {
        const std::optional<std::string> text = engine::Files::ReadText(check->paths.ContentFile(argument));
        out["read"] = text.has_value();
        out["size"] = text ? static_cast<long long>(text->size()) : -1;
        // The first bytes show whether binary content came through unchanged.
        engine::JsonValue head = engine::JsonValue::array();
        // The cast keeps bytes from 0x80 up positive: 0x89 is reported as 137, where a signed char
        // would give -119.
        for (size_t i = 0; text && i < text->size() && i < 8; ++i) head.push_back(static_cast<unsigned char>((*text)[i]));
        out["head"] = head;
    } else if (command == "set") {
        check->prefs.SetString("check", argument);
        // The page fetches the stored language's first files before the next start.
        check->prefs.SetString("Language", "TR");
        out["saved"] = check->prefs.Save();
        // The argument goes after 200000 filler characters, so "get" can tell from the end of the
        // file that the whole text was kept. With "abc" the size is 200003 and the end is "abc".
        out["saveWritten"] = engine::Files::WriteTextAtomic(check->paths.DataFile("save.json"),
                                                            std::string(200000, 'x') + argument);
    } else if (command == "get") {
        out["value"] = check->prefs.GetString("check");
        const std::optional<std::string> save = engine::Files::ReadText(check->paths.DataFile("save.json"));
        // The size check comes first because the subtraction is unsigned and would wrap around for
        // a file shorter than the argument.
        out["saveEnd"] = save && save->size() >= argument.size() ? save->substr(save->size() - argument.size()) : "";
        out["saveSize"] = save ? static_cast<long long>(save->size()) : -1;
    } else if (command == "get-url") {
        // argument: "name url timeoutMs"
        const size_t a = argument.find(' ');
        // Splitting at the first and the last space leaves the URL in between. For "cfg /x.json
        // 500" the spaces are at 3 and 11, so the URL is the 7 characters from index 4. The last
        // part must be a number, or stol throws.
        const size_t b = argument.rfind(' ');
        const std::string name = argument.substr(0, a);
        check->http->Send({"GET", argument.substr(a + 1, b - a - 1), {{"X-Check", "1"}}, {}, std::stol(argument.substr(b + 1))},
                          [name](const engine::HttpResponse& r) {
                              // The name is captured by value because this runs after Run has
                              // returned. The answer keeps the first 64 bytes of the body, but its
                              // full size.
                              check->answers[name] = {{"error", engine::ToString(r.error)},
                                                      {"status", r.status},
                                                      {"size", static_cast<long long>(r.body.size())},
                                                      {"body", r.body.substr(0, 64)}};
                          });
        out["pending"] = check->http->pending();
    } else if (command == "answers") {
        // Callbacks arrive through the queue, so it is drained before answers is copied. The test
        // has to ask again until its request's name appears.
        check->queue.Drain();
        out = check->answers;
    } else if (command == "cancel-http") {
        // A client destroyed with requests in flight: none of their callbacks may run.
        check->http->Send({"GET", argument, {}, {}, 10000}, [](const engine::HttpResponse&) { check->answers["cancelled"] = "ran"; });
        // The assignment destroys the old client while its request is open. The new one uses the
        // same queue, so a callback that still ran would show as "cancelled" in a later "answers".
        check->http = std::make_unique<engine::HttpClient>(check->queue);
    } else if (command == "online") {
        out["online"] = engine::Device::SystemIsOnline();
    } else if (command == "open") {
        out["opened"] = check->device.OpenURL(argument);
    } else {
        out["unknown"] = command;
    }
    return out;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* files_check(const char* command, const char* argument) {
    // Static, so the returned pointer stays valid after the return. The next call overwrites the
    // text, and ccall copies it into a JavaScript string before that.
    static std::string answer;
    answer = engine::Json::Write(Run(command ? command : "", argument ? argument : ""));
    return answer.c_str();
}

int main() {
    // Created before Module.filesCheck is defined and the page is told of the start, so no command
    // meets a null check.
    check = new Check();
    EM_ASM({
        Module.filesCheck = function(command, argument) {
            return JSON.parse(Module.ccall("files_check", "string", ["string", "string"], [command, argument || ""]));
        };
        if (Module.onLexilinkStarted) Module.onLexilinkStarted();
    });
    return 0;
}
