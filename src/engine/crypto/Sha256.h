#pragma once
// SHA-256 (FIPS 180-4), HMAC-SHA-256 (RFC 2104) and PBKDF2-HMAC-SHA-256 (RFC 8018), for checking a
// secret against a stored salted hash without keeping the secret itself; and a comparison whose
// time does not depend on where two byte strings first differ.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::crypto {

using Digest = std::array<uint8_t, 32>;

class Sha256 {
 public:
  Sha256();
  void Add(std::span<const uint8_t> bytes);
  void Add(std::string_view text) { Add({reinterpret_cast<const uint8_t*>(text.data()), text.size()}); }
  // The digest of everything added; the object must not be used afterwards.
  Digest Finish();

  static Digest Of(std::span<const uint8_t> bytes);

 private:
  void Block(const uint8_t* block);

  std::array<uint32_t, 8> state_;
  std::array<uint8_t, 64> buffer_{};
  size_t buffered_ = 0;
  uint64_t length_ = 0;  // bytes added
};

Digest HmacSha256(std::span<const uint8_t> key, std::span<const uint8_t> message);

// `length` bytes derived from the password and salt with `iterations` rounds (at least 1).
std::vector<uint8_t> Pbkdf2Sha256(std::span<const uint8_t> password, std::span<const uint8_t> salt, uint32_t iterations,
                                  size_t length);

// True when both hold the same bytes. Its time depends only on the lengths.
bool ConstantTimeEqual(std::span<const uint8_t> a, std::span<const uint8_t> b);

// Lower-case hex, and back (false for odd lengths or other characters).
std::string ToHex(std::span<const uint8_t> bytes);
bool FromHex(std::string_view text, std::vector<uint8_t>& out);

inline std::span<const uint8_t> BytesOf(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace engine::crypto
