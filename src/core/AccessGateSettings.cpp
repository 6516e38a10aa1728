/*
 * Derives a password hash with PBKDF2 and checks typed text by repeating that with the stored salt
 * and round count.
 */
#include "core/AccessGateSettings.h"

#include "engine/crypto/Sha256.h"

namespace Korvel {

namespace crypto = engine::crypto;

bool AccessGateSettings::Matches(std::string_view typed) const {
  // An empty hash, as in default settings, matches nothing, not even empty text.
  if (passwordHash.size() != kHashBytes || iterations < 1) return false;
  const std::vector<uint8_t> hash = crypto::Pbkdf2Sha256(crypto::BytesOf(typed), passwordSalt, iterations, kHashBytes);
  return crypto::ConstantTimeEqual(hash, passwordHash);
}

AccessGateSettings AccessGateSettings::FromPassword(std::string_view password, std::vector<uint8_t> salt,
                                                    uint32_t rounds) {
  AccessGateSettings s;
  s.passwordSalt = std::move(salt);
  s.iterations = rounds;
  // Reads s.passwordSalt because `salt` has already been moved from.
  s.passwordHash = crypto::Pbkdf2Sha256(crypto::BytesOf(password), s.passwordSalt, rounds, kHashBytes);
  return s;
}

}  // namespace Korvel
