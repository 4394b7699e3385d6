// Prints the enciphered form of an address as a C++ initializer, for the client's built-in
// server-list address: pelmar_encode <address> [key] (key "vorbexa" by default).
#include <cstdio>
#include <exception>
#include <string>

#include "platform/Pelmar.h"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s <address> [key]\n", argv[0]);
    return 2;
  }
  std::string text = argv[1];
  std::string key = argc == 3 ? argv[2] : "vorbexa";
  try {
    auto ints = qel::Pelmar::encodeStringToIntArrayAdvanced(text, key);
    if (qel::Pelmar::decodeIntArrayToStringAdvanced(ints, key) != text) {
      std::fprintf(stderr, "the address does not decode back\n");
      return 1;
    }
    std::string out = "{";
    for (size_t i = 0; i < ints.size(); ++i) {
      if (i) out += i % 12 ? ", " : ",\n ";
      out += std::to_string(ints[i]);
    }
    out += "}";
    std::printf("%s\n", out.c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
