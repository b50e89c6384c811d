#pragma once
// SHA-256 digests, by libmd (small, no set-up: OpenSSL's providers cost megabytes for one digest).

#include <string>
#include <string_view>

namespace airtime {

// The digest of the bytes of `data` (pass UTF-8 text as is), as 64 lowercase hexadecimal digits,
// two per byte, bytes in order.
std::string Sha256Hex(std::string_view data);

}  // namespace airtime
