/*
 * Holds the league key and makes and checks the codes that sign a record. A key comes into being
 * only through FromHex or as a copy of another, so its bytes have been through the digit check.
 * Each use of libsodium starts the library first, so callers need no start-up call of their own.
 */
#include "game/league_key.h"

#include <sodium.h>

#include "game/league_error.h"

namespace vyndar {

namespace {

// libsodium takes the key and the code as bare pointers without lengths, so a size that differed
// would read or write past the arrays.
static_assert(LeagueKey::BYTES == crypto_auth_hmacsha256_KEYBYTES);
static_assert(LeagueKey::MAC_HEX_DIGITS == 2 * crypto_auth_hmacsha256_BYTES);

void StartSodium() {
  // sodium_init gives 0 the first time and 1 when it already ran; only a negative result is a
  // failure, so repeated calls do no harm.
  if (sodium_init() < 0) throw LeagueError("the cryptography library libsodium cannot start");
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsHex(std::string_view text, std::size_t digits) {
  if (text.size() != digits) return false;
  for (char c : text) {
    if (!IsHexDigit(c)) return false;
  }
  return true;
}

}  // namespace

LeagueKey LeagueKey::FromHex(std::string_view hex) {
  StartSodium();
  LeagueKey key;
  std::size_t length = 0;
  if (!IsHex(hex, HEX_DIGITS) ||
      sodium_hex2bin(key.bytes_.data(), key.bytes_.size(), hex.data(), hex.size(), nullptr, &length,
                     nullptr) != 0 ||
      length != BYTES) {
    throw LeagueError("the league key must be " + std::to_string(HEX_DIGITS) +
                      " hexadecimal digits");
  }
  return key;
}

// Declaring the copies and the destructor leaves the class without a move: a key handed on is
// copied, and each object wipes its own bytes.
LeagueKey::LeagueKey(const LeagueKey& other) : bytes_(other.bytes_) {}

LeagueKey& LeagueKey::operator=(const LeagueKey& other) {
  bytes_ = other.bytes_;
  return *this;
}

LeagueKey::~LeagueKey() { sodium_memzero(bytes_.data(), bytes_.size()); }

std::string LeagueKey::Mac(std::string_view bytes) const {
  StartSodium();
  unsigned char mac[crypto_auth_hmacsha256_BYTES];
  crypto_auth_hmacsha256(mac, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                         bytes_.data());
  // 32 bytes make 64 digits, and one more place holds the closing zero that the returned string is
  // built up to.
  char hex[2 * sizeof mac + 1];
  sodium_bin2hex(hex, sizeof hex, mac, sizeof mac);
  return hex;
}

bool LeagueKey::Verify(std::string_view bytes, std::string_view macHex) const {
  StartSodium();
  unsigned char mac[crypto_auth_hmacsha256_BYTES];
  std::size_t length = 0;
  // A code of the wrong length or with other characters is a plain false, not an error. Capital
  // digits are accepted too.
  if (!IsHex(macHex, MAC_HEX_DIGITS) ||
      sodium_hex2bin(mac, sizeof mac, macHex.data(), macHex.size(), nullptr, &length, nullptr) !=
          0 ||
      length != sizeof mac) {
    return false;
  }
  return crypto_auth_hmacsha256_verify(mac, reinterpret_cast<const unsigned char*>(bytes.data()),
                                       bytes.size(), bytes_.data()) == 0;
}

}  // namespace vyndar
