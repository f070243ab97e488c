// Small helpers shared by the fuzz targets.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

#include "engine/core/Log.h"

namespace fuzzing {

// A fault the fuzzer must report even where nothing crashed.
[[noreturn]] inline void Fail(std::string_view what) {
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

// The game's log lines are expected for bad input; they only slow the fuzzer down.
inline void QuietLog() { engine::Log::SetMinimumLevel(engine::LogLevel::Error); }

// A directory of this process for files the target writes, emptied on each input.
inline const std::filesystem::path& ScratchDirectory() {
    static const std::filesystem::path dir = [] {
        std::filesystem::path d = std::filesystem::temp_directory_path() / ("lexilink-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

inline void EmptyScratchDirectory() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(ScratchDirectory(), ec))
        std::filesystem::remove_all(entry.path(), ec);
}

}  // namespace fuzzing
