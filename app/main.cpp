// The lexilink executable.
#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("lexilink 0.1");
            return 0;
        }
    }
    std::fputs("lexilink: the game is not assembled yet; try --version\n", stderr);
    return 0;
}
