#pragma once
// UTF-8 to code points. Broken sequences become U+FFFD, one per bad byte, so bad text still
// shows where it went wrong instead of being dropped.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::ui {

std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine::ui
