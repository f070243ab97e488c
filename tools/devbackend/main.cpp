// devbackend: the development back-end on 127.0.0.1, for operators and tests.
//   devbackend --store FILE [--port N] [--title ID] [--admin-token-file FILE] [--allow-origin ORIGIN]...
// The operator token comes from the file or from DEVBACKEND_ADMIN_TOKEN; without one the
// operator calls are refused. Prints "listening on http://127.0.0.1:PORT" once it accepts
// requests; runs until interrupted.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include <unistd.h>

#include "DevBackend.h"
#include "engine/platform/Files.h"

namespace {
// The handler writes this flag and the main loop reads it, so it has to be volatile and of the one
// integer type a signal handler may portably set.
volatile std::sig_atomic_t stopRequested = 0;
void RequestStop(int) { stopRequested = 1; }

constexpr const char* kUsage =
    "usage: devbackend --store FILE [--port N] [--title ID] [--admin-token-file FILE] [--allow-origin ORIGIN]...\n"
    "       the operator token is read from the file or from DEVBACKEND_ADMIN_TOKEN\n";
constexpr std::size_t kMinTokenLength = 16;
}  // namespace

int main(int argc, char** argv) {
    devbackend::DevBackend::Options options;
    std::string tokenFile;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // Null for the last argument, so an option given without its value matches no branch and
        // ends in the usage text.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (option == "--store" && value) {
            options.storeFile = argv[++i];
        } else if (option == "--port" && value) {
            const long port = std::strtol(argv[++i], nullptr, 10);
            // The range is checked before the cast to 16 bits: 70000 would otherwise wrap to port
            // 4464.
            if (port < 0 || port > 65535) {
                std::cerr << "devbackend: --port needs 0..65535\n";
                return 2;
            }
            options.port = static_cast<std::uint16_t>(port);
        } else if (option == "--title" && value) {
            options.titleId = argv[++i];
        } else if (option == "--admin-token-file" && value) {
            tokenFile = argv[++i];
        } else if (option == "--allow-origin" && value) {
            options.allowedOrigins.emplace_back(argv[++i]);
        } else {
            std::cerr << kUsage;
            return 2;
        }
    }
    if (options.storeFile.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    if (!tokenFile.empty()) {
        const auto text = engine::Files::ReadText(tokenFile);
        if (!text) {
            std::cerr << "devbackend: cannot read the operator token file " << tokenFile << "\n";
            return 2;
        }
        // Cuts the newline an editor leaves at the end. For a file of blanks only, the search
        // gives npos, npos + 1 is 0, and the token is empty.
        options.adminToken = text->substr(0, text->find_last_not_of(" \t\r\n") + 1);
    } else if (const char* token = std::getenv("DEVBACKEND_ADMIN_TOKEN")) {
        // Reached only without --admin-token-file, so the file wins when both are given.
        options.adminToken = token;
    }
    // An empty token is let through and turns the operator calls off; a token that is set but
    // short stops the start.
    if (!options.adminToken.empty() && options.adminToken.size() < kMinTokenLength) {
        std::cerr << "devbackend: the operator token needs at least " << kMinTokenLength << " characters\n";
        return 2;
    }
    if (options.adminToken.empty())
        std::cerr << "devbackend: no operator token is set; the /Admin/ calls are refused\n";
    devbackend::DevBackend backend(options);
    std::string error;
    if (!backend.Start(&error)) {
        std::cerr << "devbackend: " << error << "\n";
        return 1;
    }
    // Installed once the server is up, so an interrupt during Start keeps its default effect of
    // ending the process.
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    // baseUrl carries the port really bound, also after --port 0. The flush of endl lets a script
    // reading through a pipe see the line at once.
    std::cout << "listening on " << backend.baseUrl() << std::endl;
    while (!stopRequested) ::usleep(100 * 1000);
    // Runs here and not in the handler, which may not lock or join; the loop above notices the
    // flag within about 100 ms.
    backend.Stop();
    return 0;
}
