// The sysop's terminal bytes turned into PC keys, fed in pieces as the
// keyboard reads them, with the "nothing more now" decision between them;
// every key decoded has a name that reads back as the same key.

#include "platform/key_decoder.h"
#include "tests/fuzz/fuzz_door.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  vyndar::KeyDecoder decoder;
  std::string_view rest = vyndar::fuzz::Bytes(data, size);
  while (!rest.empty()) {
    // A piece's length comes from its first byte; its top bit says that a
    // pause follows it.
    const uint8_t head = static_cast<uint8_t>(rest[0]);
    const std::size_t piece = std::min<std::size_t>(rest.size(), 1 + head % 16);
    decoder.Feed(rest.substr(0, piece));
    rest.remove_prefix(piece);
    if ((head & 0x80) != 0) decoder.NoMoreBytes();
    while (const std::optional<vyndar::Key> key = decoder.Next()) {
      vyndar::fuzz::Require(!key->text.empty() && key->text.size() <= 2,
                            "a key is one or two bytes");
      vyndar::fuzz::Require(vyndar::Key::Parse(key->ToString()) == key, "a key's name reads back");
    }
  }
  decoder.NoMoreBytes();
  vyndar::fuzz::Require(!decoder.Pending(), "nothing is left undecided");
  return 0;
}
