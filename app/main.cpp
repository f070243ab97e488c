// The lexilink executable: a window, or headless with --headless (see --help).
#include <iostream>
#include <string>
#include <vector>

#include "App.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = Lexilink::ParseAppOptions(args, &error);
    if (!options) {
        std::cerr << "lexilink: " << error << "\n" << Lexilink::AppUsage();
        return 2;
    }
    // Answers go to standard output; everything the game logs goes to standard error.
    return Lexilink::RunApp(*options, std::cin, std::cout);
}
