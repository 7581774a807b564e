#include "platform/random_name.h"

#include <sys/random.h>

#include <cerrno>
#include <string_view>
#include <vector>

namespace vyndar {

std::string UnguessableName(std::size_t length) {
  static constexpr std::string_view ALPHABET =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::vector<unsigned char> random(length);
  std::size_t got = 0;
  while (got < random.size()) {
    const ssize_t n = ::getrandom(random.data() + got, random.size() - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;  // never on Linux 3.17 and later
    got += static_cast<std::size_t>(n);
  }
  std::string name;
  // 62 does not divide 256: the first characters come slightly more often,
  // which costs a fraction of a bit per character.
  for (const unsigned char byte : random) name += ALPHABET[byte % ALPHABET.size()];
  return name;
}

}  // namespace vyndar
