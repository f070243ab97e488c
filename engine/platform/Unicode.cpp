/*
 * Cuts UTF-8 text into code points by reading each length from the lead byte, without checking the
 * bytes that follow.
 */
#include "engine/platform/Unicode.h"

#include <algorithm>

namespace engine::Unicode {

std::vector<std::string> SplitCodePoints(std::string_view utf8) {
    std::vector<std::string> codePoints;
    for (size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The top bits give the length: 0xC3 >> 5 is 6, so two bytes.
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        length = std::min(length, utf8.size() - i);
        codePoints.emplace_back(utf8.substr(i, length));
        i += length;
    }
    return codePoints;
}

}  // namespace engine::Unicode
