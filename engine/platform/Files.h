// Whole-file text reading and crash-safe writing.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Files {
public:
    // The whole file as bytes, or nothing (with a warning naming the file) when it cannot be read
    // or is not a regular file.
    static std::optional<std::string> ReadText(const std::filesystem::path& file);
    static bool Exists(const std::filesystem::path& file);
    // True for a regular file. Something else in its place (a directory, a pipe, a device) is
    // never read: false, with a warning naming it; a missing file is false without one.
    static bool IsRegularFile(const std::filesystem::path& file);

    // Replaces the file's content so that a crash or power loss leaves either the old or the
    // new content, never a mixture: the text goes to a temporary file in the same directory,
    // is flushed to disk and renamed over the target. False (with an error naming the file,
    // unless `quiet`) when that fails; the old file is then untouched.
    static bool WriteTextAtomic(const std::filesystem::path& file, std::string_view text, bool quiet = false);

    // Told of each file that WriteTextAtomic has put in place, on the writing thread: where the
    // directory is a copy in memory (a browser's), the platform persists it from there. Null
    // stops the telling.
    using AtomicWriteObserver = void (*)(const std::filesystem::path& file);
    static void SetAtomicWriteObserver(AtomicWriteObserver observer);

    // Writes the file in place, without a temporary file: for output that is not the game's data
    // and may go to a pipe or a device (a screenshot). False (with an error naming the file) when
    // it cannot be opened or any write or the closing fails.
    static bool WriteInPlace(const std::filesystem::path& file, std::string_view bytes);

    // Removes what writes cut short by a crash left in the directory: the temporary files of
    // WriteTextAtomic (only those of the file named `ofFile`, when given). Returns how many were
    // removed.
    static int RemoveLeftoverTemporaries(const std::filesystem::path& directory, std::string_view ofFile = {});

    // Creates the directory and its parents if missing; false with an error when that fails.
    static bool EnsureDirectory(const std::filesystem::path& directory);
};

}  // namespace engine
