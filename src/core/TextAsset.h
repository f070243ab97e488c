// A text that ships with the game (a level file, a word file): given inline or read from a file
// on first use, so that a catalogue of thousands of level files costs nothing until played.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Lexilink {

class TextAsset {
public:
    // A null entry (an empty slot of a list), which has no text at all.
    TextAsset() = default;
    static TextAsset FromText(std::string text, std::string name = {});
    static TextAsset FromFile(const std::filesystem::path& path);
    // The same for `directory` + "/" + `relative`, joined as text: a catalogue names thousands of
    // level files, and building a filesystem path for each costs more than the start-up can spare.
    static TextAsset FromFile(const std::string& directory, const std::string& relative);

    bool isNull() const { return !state_; }
    // The file path or the given name, for log lines.
    const std::string& name() const;
    // The text, or none when the entry is null or its file cannot be read (logged once).
    const std::optional<std::string>& text() const;

private:
    struct State {
        std::string name;  // for a file, its path
        bool read = false;
        std::optional<std::string> text;
    };
    std::shared_ptr<State> state_;  // shared so that copies read the file only once
};

}  // namespace Lexilink
