#include "platform/data/sha256.h"

#ifdef __EMSCRIPTEN__
#include <sha2.h>  // the browser build has no OpenSSL; libmd's SHA-256 is the same digest
#else
#include <openssl/evp.h>
#endif

#include <memory>
#include <stdexcept>

namespace airtime {

std::string Sha256Hex(std::string_view data) {
#ifdef __EMSCRIPTEN__
  unsigned char digest[SHA256_DIGEST_LENGTH];
  unsigned int length = SHA256_DIGEST_LENGTH;
  SHA2_CTX ctx;
  SHA256Init(&ctx);
  SHA256Update(&ctx, reinterpret_cast<const uint8_t*>(data.data()), data.size());
  SHA256Final(digest, &ctx);
#else
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // These fail only when the allocator does; a wrong digest would silently reset players' progress.
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), data.data(), data.size()) != 1 || EVP_DigestFinal_ex(ctx.get(), digest, &length) != 1)
    throw std::runtime_error("SHA-256 computation failed in OpenSSL");
#endif
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 0xF]);
  }
  return hex;
}

}  // namespace airtime
