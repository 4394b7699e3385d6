#pragma once
// A key: a secret of a fixed byte count in a file of its own, owner-only (0600).
//
// Each making finds the key at its place: a file removed meanwhile is written back with the key in
// use, a regular file that is no key is set aside (renamed, never deleted, with a line) and a key
// made in its place; a link, a FIFO or a folder there is refused. A key is written beside the
// file under a name of its own and placed at the file's name by a link, or where the file system
// has no hard links by a rename that never replaces a file: the first process to place one wins,
// and nobody sees a half-written key.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <utility>

#include "platform/GameError.h"

namespace qel {

// What the key files share: their troubles, the names beside them and the tidy of those, and
// the calls the tests replace. A key file of keys of one size is a KeyFileOf.
class KeyFile {
 public:
  // Beside the key file: its name, ".new" and six characters, a key being made (its maker holds
  // the file's lock until the key is linked in place); its name, ".notakey-" and a number, a file
  // that stood at the key's name and was no key.
  static constexpr const char* kMakingSuffix = ".new";
  static constexpr const char* kSetAsideSuffix = ".notakey-";

  // Why the key cannot be had: what stands at the key's name is refused, a call of the system
  // failed (error: its errno value, or 0 for a failure of another kind), every name to set a file
  // that is no key aside is taken, the name keeps changing under other processes, or another
  // process holds the lock of the file that is no key (the making gives up for now rather than
  // wait).
  enum class Trouble { refused, system, noFreeName, keepsChanging, heldElsewhere };
  class Unavailable : public GameError {
   public:
    Unavailable(const std::string& what, Trouble trouble, int error = 0)
        : GameError(what), trouble(trouble), error(error) {}
    Trouble trouble;
    int error;
  };

  // What stands at the key's name and keeps it from being used or replaced: the user must mend
  // it.
  enum class Refusal { link, folder, notRegular, unreadable };
  class Refused : public Unavailable {
   public:
    Refused(const std::filesystem::path& file, Refusal what, std::string reason)
        : Unavailable("refused " + file.string() + ": " + reason, Trouble::refused),
          file(file),
          what(what),
          reason(std::move(reason)) {}
    std::filesystem::path file;
    Refusal what;
    std::string reason;
  };

  // Removes the keys half made beside the file by processes that were killed while making them
  // (no process holds their lock); one being made stays.
  void tidy() const;

  // Tests: the calls that give a file a second name, which must be free: the link (null:
  // link()) and the rename that replaces nothing (null: renameat2 with RENAME_NOREPLACE). Each
  // returns 0, or -1 with errno set.
  using NameCall = int (*)(const char* from, const char* to);
  static void setLinkForTests(NameCall link);
  static void setExclusiveRenameForTests(NameCall rename);
  // Tests: called with the key file's path when a file that is no key has been found there,
  // before it is locked to be set aside (null: none).
  static void setBeforeSetAsideLockForTests(void (*hook)(const std::filesystem::path& file));

 protected:
  // The key file at `file`; its lines and errors call it `name` (as "password key file").
  KeyFile(std::filesystem::path file, std::string name);
  // KeyFileOf's read and makeSure, with a key of key.size() bytes and held of as many or none.
  void readKey(std::span<uint8_t> key) const;
  void makeSureOf(std::span<const uint8_t> held, std::span<uint8_t> key) const;

 private:
  struct Look;
  Look look(std::span<uint8_t> key) const;
  bool setAside(const Look& found) const;
  bool link(std::span<const uint8_t> key) const;
  [[noreturn]] void cannotSetAside(int err) const;

  std::filesystem::path file_;
  std::string name_;
};

// The key file at one path, of keys of Size bytes: a key of another size is no key of it, and no
// key of another size is ever read or written through it.
template <size_t Size>
class KeyFileOf : public KeyFile {
 public:
  static_assert(Size > 0 && Size != std::dynamic_extent, "a key has a size");

  KeyFileOf(std::filesystem::path file, std::string name)
      : KeyFile(std::move(file), std::move(name)) {}

  // The key the file holds, into key. Throws Refused for what is refused at the name, and
  // GameError when the file is missing or no key.
  void read(std::span<uint8_t, Size> key) const { readKey(key); }
  // The key at the file's name once it is made sure to be there, into key: a new random one made
  // when the file is missing, a file that is no key set aside first; a key that another process
  // placed first is the one given. Throws Unavailable, or FileError when the key cannot be
  // written.
  void makeSure(std::span<uint8_t, Size> key) const { makeSureOf({}, key); }
  // The same with the key in use held: written back when the file is missing.
  void makeSure(std::span<const uint8_t, Size> held, std::span<uint8_t, Size> key) const {
    makeSureOf(held, key);
  }
};

}  // namespace qel
