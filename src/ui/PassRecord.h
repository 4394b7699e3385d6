#pragma once
// The record "pass" of a slot: the stored account's password, kept protected at rest.
//
// The record holds a marker, a nonce and the password sealed with libsodium's secretbox
// (XSalsa20-Poly1305) under one key per user, the key file Qel/pass.key of the home folder,
// beside the slot folders and readable by the user alone; it is made on the first save. A
// record without the marker was written in the clear by an earlier version: it is read as the
// password and rewritten protected at once.
//
// The password is never printed: a failure is reported without it.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/Text.h"

namespace qel {

class PassRecord {
 public:
  static constexpr const char* kRecord = "pass";
  static constexpr const char* kKeyFile = "pass.key";
  static constexpr size_t kKeySize = 32;
  using Key = std::array<uint8_t, kKeySize>;

  // homeDir()/Qel/pass.key.
  static std::filesystem::path keyFile();

  // Saves the password in the bound slot's record, protected. A failure (no key, a failed
  // write) is printed and the record keeps its old content.
  static void save(const std::string& password);
  // The password of the bound slot's record; empty when the record is missing or cannot be
  // opened (a damaged record, another user's key). A plain record is rewritten protected.
  static std::string load();

  // The record's content for a password under a key, and back. open gives none for content
  // that is not sealed or does not open under the key.
  static Bytes seal(const std::string& password, const Key& key);
  static std::optional<std::string> open(const Bytes& record, const Key& key);
  // Whether the content carries the marker of the protected form.
  static bool isSealed(const Bytes& record);

  // The user's key: read from the key file, made there when it is missing (create true). Throws
  // GameError when it cannot be read or made, or the file is not a key.
  static Key userKey(bool create);
};

}  // namespace qel
