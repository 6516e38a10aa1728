#pragma once
// 32-bit floats in JSON. A float widened to double prints as 0.10000000149011612; these helpers
// give the double whose shortest text is the float's own round-trip text (7 significant digits
// when they read back to the same float, else 9), so files and dumps show "0.1".
#include <string>

namespace engine::serial {

// The float's round-trip text: "0.1", "0.333333343", "3.40282347E+38".
std::string FloatText(float f);
// The double that prints as FloatText(f); non-finite values pass through.
double FloatForJson(float f);

}  // namespace engine::serial
