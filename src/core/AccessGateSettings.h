#pragma once
// The launch gate's access password as the game keeps it: never the password itself, only a
// random salt and the PBKDF2-HMAC-SHA-256 hash of the password with that salt. A typed password
// is checked by hashing it the same way and comparing in constant time.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Korvel {

struct AccessGateSettings {
  static constexpr size_t kHashBytes = 32;
  static constexpr size_t kMinSaltBytes = 16;

  std::vector<uint8_t> passwordSalt;
  std::vector<uint8_t> passwordHash;  // kHashBytes
  uint32_t iterations = 20000;

  // True when `typed` is the password. Nothing of `typed` is kept or logged.
  bool Matches(std::string_view typed) const;

  // The settings for a new password, with this salt.
  static AccessGateSettings FromPassword(std::string_view password, std::vector<uint8_t> salt, uint32_t iterations);
};

}  // namespace Korvel
