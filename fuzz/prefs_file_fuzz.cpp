// The preference file reader: any bytes as prefs.json. The store must load (moving an unusable
// file aside), answer reads, and save what it holds so that it reads back the same.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "engine/platform/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzzing::QuietLog(), true);
    (void)quiet;
    fuzzing::EmptyScratchDirectory();
    const std::filesystem::path file = fuzzing::ScratchDirectory() / engine::Preferences::kFileName;
    {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::vector<std::pair<std::string, std::string>> held;
    {
        engine::Preferences prefs(file);
        for (const std::string& key : prefs.Keys())
            held.emplace_back(key, std::to_string(prefs.GetInt(key, -1)) + "|" + prefs.GetString(key, "-"));
        prefs.SetInt("Coins", prefs.GetInt("Coins") + 1);
        if (!prefs.Save()) fuzzing::Fail("the store could not save into its own directory");
    }
    engine::Preferences again(file);
    for (const auto& [key, value] : held) {
        if (key == "Coins") continue;
        if (std::to_string(again.GetInt(key, -1)) + "|" + again.GetString(key, "-") != value)
            fuzzing::Fail("a value changed through a save");
    }
    return 0;
}
