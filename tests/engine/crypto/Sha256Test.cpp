// SHA-256, HMAC-SHA-256 and PBKDF2-HMAC-SHA-256 against published test vectors (FIPS 180-4
// examples, RFC 4231, RFC 7914 section 11), and the constant-time comparison.
#include <gtest/gtest.h>

#include <string>

#include "engine/crypto/Sha256.h"

using namespace engine::crypto;

namespace {
std::string HexOf(const std::string& text) { return ToHex(Sha256::Of(BytesOf(text))); }
}  // namespace

TEST(Sha256Test, KnownDigestsWhateverTheChunking) {
  EXPECT_EQ(HexOf(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(HexOf("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // 56 bytes: with the 0x80 marker and the 8-byte length that makes 65, so the padding spills into
  // a second 64-byte block.
  const std::string twoBlocks = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
  EXPECT_EQ(HexOf(twoBlocks), "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  // A million 'a's, added in uneven pieces that straddle the 64-byte blocks.
  Sha256 h;
  const std::string piece(999, 'a');
  // 1001 pieces of 999 bytes make 999,999, and the single byte after the loop completes the
  // million. 999 is 39 over a multiple of 64, so each Add starts at a different offset within a
  // block from the one before.
  for (int i = 0; i < 1001; ++i) h.Add(piece);
  h.Add(std::string(1, 'a'));
  EXPECT_EQ(ToHex(h.Finish()), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(Sha256Test, HmacAndPbkdf2Vectors) {
  const std::string key(20, '\x0b');
  EXPECT_EQ(ToHex(HmacSha256(BytesOf(key), BytesOf("Hi There"))),
            "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
  // A key longer than a block is hashed first.
  const std::string longKey(131, '\xaa');
  EXPECT_EQ(ToHex(HmacSha256(BytesOf(longKey), BytesOf("Test Using Larger Than Block-Size Key - Hash Key First"))),
            "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
  // 64 bytes is twice the 32-byte digest, so two output blocks have to be derived and joined; the
  // next vector needs one block but 4096 rounds.
  EXPECT_EQ(ToHex(Pbkdf2Sha256(BytesOf("passwd"), BytesOf("salt"), 1, 64)),
            "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
            "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
  EXPECT_EQ(ToHex(Pbkdf2Sha256(BytesOf("password"), BytesOf("salt"), 4096, 32)),
            "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
}

TEST(Sha256Test, ConstantTimeEqualAndHex) {
  const std::vector<uint8_t> a = {1, 2, 3}, b = {1, 2, 3}, c = {1, 2, 4}, shorter = {1, 2};
  EXPECT_TRUE(ConstantTimeEqual(a, b));
  EXPECT_FALSE(ConstantTimeEqual(a, c));
  // shorter is a prefix of a, so the length has to count as well as the bytes.
  EXPECT_FALSE(ConstantTimeEqual(a, shorter));
  EXPECT_TRUE(ConstantTimeEqual(std::vector<uint8_t>{}, std::vector<uint8_t>{}));
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(FromHex("00fFa0", bytes));
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0x00, 0xff, 0xa0}));
  EXPECT_EQ(ToHex(bytes), "00ffa0");
  // On the first pass bytes still holds the three values decoded above, so the empty check shows
  // that a failure clears the output.
  for (const char* bad : {"0", "0g", "zz", "0 "}) {
    EXPECT_FALSE(FromHex(bad, bytes)) << bad;
    EXPECT_TRUE(bytes.empty()) << bad;
  }
}
