// A frame's draw list with its pictures in one file, so a frame the desktop built from the real
// game can be drawn by the browser's renderer as it is.
#pragma once

#include <cstdint>
#include <string>

#include "tests/web/render/SampleFrame.h"

namespace engine::sample {

struct FrameHeader {
    std::int32_t width = 0, height = 0;  // the screen it was built for
    Color clear;
};

// The list, the pixels of every picture it draws, the screen size and the clear colour, as bytes.
std::string WriteFrameFile(const DrawList& list, const FrameHeader& header);
// The frame of WriteFrameFile's bytes into `frame`; false (with the reason in `error`) for bytes
// that are not one whole such frame.
bool ReadFrameFile(const std::string& bytes, SampleFrame& frame, FrameHeader& header, std::string* error);

}  // namespace engine::sample
