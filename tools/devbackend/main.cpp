// devbackend: the development back-end on 127.0.0.1, for operators and tests.
//   devbackend --store FILE [--port N] [--title ID]
// Prints "listening on http://127.0.0.1:PORT" once it accepts requests; runs until interrupted.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include <unistd.h>

#include "DevBackend.h"

namespace {
volatile std::sig_atomic_t stopRequested = 0;
void RequestStop(int) { stopRequested = 1; }
}  // namespace

int main(int argc, char** argv) {
    devbackend::DevBackend::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (option == "--store" && value) {
            options.storeFile = argv[++i];
        } else if (option == "--port" && value) {
            const long port = std::strtol(argv[++i], nullptr, 10);
            if (port < 0 || port > 65535) {
                std::cerr << "devbackend: --port needs 0..65535\n";
                return 2;
            }
            options.port = static_cast<std::uint16_t>(port);
        } else if (option == "--title" && value) {
            options.titleId = argv[++i];
        } else {
            std::cerr << "usage: devbackend --store FILE [--port N] [--title ID]\n";
            return 2;
        }
    }
    if (options.storeFile.empty()) {
        std::cerr << "usage: devbackend --store FILE [--port N] [--title ID]\n";
        return 2;
    }
    devbackend::DevBackend backend(options);
    std::string error;
    if (!backend.Start(&error)) {
        std::cerr << "devbackend: " << error << "\n";
        return 1;
    }
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    std::cout << "listening on " << backend.baseUrl() << std::endl;
    while (!stopRequested) ::usleep(100 * 1000);
    backend.Stop();
    return 0;
}
