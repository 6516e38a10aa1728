/*
 * Hashes a byte stream in 64-byte blocks and builds keyed hashes and key derivation on top of it.
 * Add gathers input in buffer_ and passes each full block to Block, which folds it into state_;
 * between calls fewer than 64 bytes wait there. Finish pads through Add itself, so it changes the
 * object and comes last. HmacKey keeps two prepared hashers and copies them for each message,
 * which Pbkdf2Sha256 relies on for its many rounds.
 */
#include "engine/crypto/Sha256.h"

#include <algorithm>
#include <cassert>

namespace engine::crypto {
namespace {

constexpr std::array<uint32_t, 64> kRound = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// n must be 1 to 31, since a shift by 32 is undefined for a 32-bit value.
constexpr uint32_t Rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

}  // namespace

Sha256::Sha256()
    : state_{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19} {}

// Reads exactly 64 bytes as big-endian words whatever the machine's byte order: 0, 0, 1, 2 gives
// 258. The sums are meant to wrap at 32 bits.
void Sha256::Block(const uint8_t* p) {
  uint32_t w[64];
  for (int i = 0; i < 16; ++i)
    w[i] = uint32_t(p[4 * i]) << 24 | uint32_t(p[4 * i + 1]) << 16 | uint32_t(p[4 * i + 2]) << 8 | p[4 * i + 3];
  for (int i = 16; i < 64; ++i) {
    const uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
    const uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
  uint32_t e = state_[4], f = state_[5], g = state_[6], h = state_[7];
  for (int i = 0; i < 64; ++i) {
    const uint32_t t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[size_t(i)] + w[i];
    const uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
    // The shift runs from h down so that each variable takes its neighbour's old value; e must
    // read d before d is overwritten.
    h = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  // Adding to the old state instead of replacing it chains this block to those before it.
  state_[0] += a;
  state_[1] += b;
  state_[2] += c;
  state_[3] += d;
  state_[4] += e;
  state_[5] += f;
  state_[6] += g;
  state_[7] += h;
}

void Sha256::Add(std::span<const uint8_t> bytes) {
  length_ += bytes.size();
  size_t i = 0;
  if (buffered_ > 0) {
    const size_t take = std::min(bytes.size(), buffer_.size() - buffered_);
    std::copy_n(bytes.data(), take, buffer_.data() + buffered_);
    buffered_ += take;
    i = take;
    // Still short of a block: going on would copy from the start of buffer_ and lose what is
    // waiting. With 60 waiting, adding 10 bytes takes 4, hashes the block and leaves 6.
    if (buffered_ < buffer_.size()) return;
    Block(buffer_.data());
    buffered_ = 0;
  }
  for (; i + 64 <= bytes.size(); i += 64) Block(bytes.data() + i);
  std::copy(bytes.begin() + std::ptrdiff_t(i), bytes.end(), buffer_.begin());
  buffered_ = bytes.size() - i;
}

Digest Sha256::Finish() {
  // Taken before the padding, because Add counts the padding bytes in length_ too.
  const uint64_t bits = length_ * 8;
  const uint8_t one = 0x80;
  Add({&one, 1});
  // Zeros run up to byte 56 so that the 8 length bytes end the block. A 3-byte message needs 52
  // zeros; a 60-byte one has no room left and runs into a second block with 59.
  const uint8_t zero = 0;
  while (buffered_ != 56) Add({&zero, 1});
  uint8_t tail[8];
  for (int i = 0; i < 8; ++i) tail[i] = uint8_t(bits >> (56 - 8 * i));
  Add({tail, 8});
  assert(buffered_ == 0);
  Digest out;
  for (size_t i = 0; i < 8; ++i)
    for (size_t j = 0; j < 4; ++j) out[4 * i + j] = uint8_t(state_[i] >> (24 - 8 * j));
  return out;
}

Digest Sha256::Of(std::span<const uint8_t> bytes) {
  Sha256 h;
  h.Add(bytes);
  return h.Finish();
}

namespace {
// The two hashers of an HMAC with their key blocks already added, so each message costs only its
// own blocks (PBKDF2 hashes thousands of short messages with one key).
class HmacKey {
 public:
  explicit HmacKey(std::span<const uint8_t> key) {
    std::array<uint8_t, 64> block{};
    // A key over 64 bytes is replaced by its 32-byte digest; a shorter one keeps the zeros behind
    // it.
    if (key.size() > block.size()) {
      const Digest hashed = Sha256::Of(key);
      std::copy(hashed.begin(), hashed.end(), block.begin());
    } else {
      std::copy(key.begin(), key.end(), block.begin());
    }
    std::array<uint8_t, 64> pad;
    for (size_t i = 0; i < pad.size(); ++i) pad[i] = block[i] ^ 0x36;
    inner_.Add(pad);
    for (size_t i = 0; i < pad.size(); ++i) pad[i] = block[i] ^ 0x5c;
    outer_.Add(pad);
  }
  Digest Of(std::span<const uint8_t> message) const {
    // Works on copies, so the keyed hashers stay ready for the next message.
    Sha256 inner = inner_;
    inner.Add(message);
    const Digest innerDigest = inner.Finish();
    Sha256 outer = outer_;
    outer.Add(innerDigest);
    return outer.Finish();
  }

 private:
  Sha256 inner_;
  Sha256 outer_;
};
}  // namespace

Digest HmacSha256(std::span<const uint8_t> key, std::span<const uint8_t> message) { return HmacKey(key).Of(message); }

std::vector<uint8_t> Pbkdf2Sha256(std::span<const uint8_t> password, std::span<const uint8_t> salt, uint32_t iterations,
                                  size_t length) {
  assert(iterations >= 1);
  const HmacKey key(password);
  std::vector<uint8_t> out;
  out.reserve(length);
  std::vector<uint8_t> first(salt.begin(), salt.end());
  first.resize(salt.size() + 4);
  // Each pass yields up to 32 bytes, and the counter behind the salt makes each block differ. A
  // length of 40 takes 32 bytes from block 1 and 8 from block 2.
  for (uint32_t blockIndex = 1; out.size() < length; ++blockIndex) {
    for (size_t i = 0; i < 4; ++i) first[salt.size() + i] = uint8_t(blockIndex >> (24 - 8 * i));
    Digest u = key.Of(first);
    Digest t = u;
    // Starts at 1 because the hash of first was already one round.
    for (uint32_t round = 1; round < iterations; ++round) {
      u = key.Of(u);
      for (size_t i = 0; i < t.size(); ++i) t[i] ^= u[i];
    }
    const size_t take = std::min(t.size(), length - out.size());
    out.insert(out.end(), t.begin(), t.begin() + std::ptrdiff_t(take));
  }
  return out;
}

bool ConstantTimeEqual(std::span<const uint8_t> a, std::span<const uint8_t> b) {
  if (a.size() != b.size()) return false;
  // Differences are gathered with no early exit, and volatile keeps the compiler from adding one.
  volatile uint8_t difference = 0;
  for (size_t i = 0; i < a.size(); ++i) difference = difference | uint8_t(a[i] ^ b[i]);
  return difference == 0;
}

std::string ToHex(std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (uint8_t b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  return out;
}

bool FromHex(std::string_view text, std::vector<uint8_t>& out) {
  auto value = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  out.clear();
  if (text.size() % 2) return false;
  for (size_t i = 0; i < text.size(); i += 2) {
    const int hi = value(text[i]), lo = value(text[i + 1]);
    // Clearing here means a caller never sees half-decoded bytes. Empty text succeeds with an
    // empty result.
    if (hi < 0 || lo < 0) {
      out.clear();
      return false;
    }
    out.push_back(uint8_t(hi << 4 | lo));
  }
  return true;
}

}  // namespace engine::crypto
