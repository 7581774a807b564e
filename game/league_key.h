#pragma once
// The league's shared key and the HMAC-SHA256 that proves a record was
// written by a board that holds it (libsodium's crypto_auth_hmacsha256).
// The key is a secret: it is never shown, logged or written anywhere by
// the game, and its bytes are wiped when the object goes.

#include <array>
#include <string>
#include <string_view>

namespace vyndar {

class LeagueKey {
 public:
  static constexpr std::size_t BYTES = 32;
  static constexpr std::size_t HEX_DIGITS = 2 * BYTES;
  static constexpr std::size_t MAC_HEX_DIGITS = 64;

  // The key from its 64 hexadecimal digits; throws LeagueError (without
  // the digits) for any other text.
  static LeagueKey FromHex(std::string_view hex);

  LeagueKey(const LeagueKey& other);
  LeagueKey& operator=(const LeagueKey& other);
  ~LeagueKey();

  // The MAC of the bytes, in 64 small hexadecimal digits.
  std::string Mac(std::string_view bytes) const;
  // Whether `macHex` is the MAC of the bytes; compared in constant time.
  bool Verify(std::string_view bytes, std::string_view macHex) const;

 private:
  LeagueKey() = default;
  std::array<unsigned char, BYTES> bytes_{};
};

}  // namespace vyndar
