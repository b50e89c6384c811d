/*
 * Hashes the data in one pass through libmd and spells the digest out as text.
 */
#include "platform/data/sha256.h"

#include <sha2.h>

namespace airtime {

std::string Sha256Hex(std::string_view data) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA2_CTX ctx;
  SHA256Init(&ctx);
  SHA256Update(&ctx, reinterpret_cast<const uint8_t*>(data.data()), data.size());
  SHA256Final(digest, &ctx);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(sizeof digest * 2);
  for (unsigned char byte : digest) {
    // The high half goes first: byte 0xA7 becomes "a7".
    hex.push_back(kHex[byte >> 4]);
    hex.push_back(kHex[byte & 0xF]);
  }
  return hex;
}

}  // namespace airtime
