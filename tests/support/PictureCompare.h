#pragma once
// Pictures for the offscreen tests: reading a PNG, box-filtering it down (so stored references
// stay small and single-pixel edge differences between Mesa builds are forgiven) and measuring
// how far two pictures of the same size lie apart.
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

// False when the file is missing or not a PNG.
bool LoadPng(const std::string& path, Picture& out);
// Each factor × factor block becomes its average.
Picture BoxDown(const Picture& in, int factor);

struct PictureDifference {
  double meanError = 0;  // over every colour value, in levels 0..255
  double farShare = 0;   // share of pixels off by more than `farLevels` in some colour
};
PictureDifference Compare(const Picture& a, const Picture& b, int farLevels = 40);

}  // namespace testing_support
