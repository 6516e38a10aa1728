#pragma once
// Writes RGBA pixels (top row first) as a PNG file. False, with the reason logged, when the
// file cannot be written (a missing folder, a full disk); a partial file is removed.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace engine
