/*
 * Checks Sha256Hex against known digests, then the shape of its output and its handling of
 * non-ASCII input.
 */
#include "platform/data/sha256.h"

#include <gtest/gtest.h>

namespace airtime {
namespace {

TEST(Sha256, PublishedTestVectors) {
  // The 56-byte input leaves no room for padding and length (56 + 1 + 8 > 64), so it takes a
  // second block.
  const std::pair<std::string, const char*> cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  for (const auto& [input, digest] : cases) EXPECT_EQ(Sha256Hex(input), digest) << input.size() << " bytes";
}

TEST(Sha256, HashesTheUtf8BytesAsGiven) {
  std::string digest = Sha256Hex("caf\xC3\xA9");
  EXPECT_EQ(digest.size(), 64u);
  EXPECT_EQ(digest.find_first_not_of("0123456789abcdef"), std::string::npos);
  // Differs only if the accent's two bytes reach the hash instead of being folded to a plain e.
  EXPECT_NE(digest, Sha256Hex("cafe"));
}

}  // namespace
}  // namespace airtime
