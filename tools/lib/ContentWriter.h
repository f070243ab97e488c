#pragma once
// Writes one language's generated levels and its main and daily catalogues under its content folder.
#include <string>

#include "Languages.h"
#include "LevelGenerator.h"

namespace LexilinkTools {

class ContentWriter {
public:
    // Replaces folder/levels, folder/daily and folder/catalogue.json; false with error set on failure.
    static bool Write(const std::string& folder, const Language& language, const GeneratorOutput& output,
                      std::string& error);

    static std::string MainLevelPath(int pack, int picture, int number);
    static std::string DailyLevelPath(int day);
};

}  // namespace LexilinkTools
