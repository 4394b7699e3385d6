#pragma once
// The record "pass" of a slot: the stored account's password, kept protected at rest.
//
// The record holds a marker, a nonce and, sealed with libsodium's secretbox (XSalsa20-Poly1305),
// the account name the password belongs to and the password, under one key per user: the key
// file Qel/pass.key of the home folder, beside the slot folders and readable by the user alone,
// made on the first save and read once per process. Each save finds the key at its place: a key
// file removed meanwhile is written back with the key in use (so is it at the process's end), a
// regular file that is no key is set aside (renamed, never deleted) and a key made in its place;
// a link, a FIFO or a folder there is refused, and the slot's window says once that passwords
// cannot be saved. The account stays in its own record "acc";
// a password sealed for another account than the one asked for reads as empty, so a pair torn by
// a crash between the two writes never logs one account in with another's password (the account
// named in the record is the newer one then: AccountRecords takes it).
//
// Records of earlier versions: one without the marker was written in the clear, one with the
// first marker sealed the password alone; both are read as the password and rewritten in the
// current form, sealed with the account asked for, at once.
//
// The password is never printed: a failure is reported without it.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/GameError.h"
#include "platform/KeyFile.h"
#include "platform/Text.h"

namespace qel {

// The record "pass": the stored password, sealed at rest.
class PassRecord {
 public:
  static constexpr const char* kRecord = "pass";
  static constexpr const char* kKeyFile = "pass.key";
  static constexpr size_t kKeySize = 32;
  using Key = std::array<uint8_t, kKeySize>;

  // homeDir()/Qel/pass.key.
  static std::filesystem::path keyFile();

  // Saves the password of the account in the bound slot's record, protected; a write that fails
  // is kept and tried again (RMS::saveRMSKeepTrying). A failure before the write (no key) is
  // printed, the record keeps its old content, and the result is false.
  static bool save(const std::string& account, const std::string& password);
  // The password of the account from the bound slot's record; empty when the record is
  // missing, cannot be opened (a damaged record, another user's key) or holds the password of
  // another account. A record of an earlier version is rewritten in the current form.
  static std::string load(const std::string& account);
  // The account the bound slot's record names, when it opens under the user's key; none when it
  // is missing, written in the clear or in the earlier sealed form, or does not open (nothing
  // printed: load tells why).
  static std::optional<std::string> sealedAccount();

  // What a record opens to: the account (none for the earlier sealed form) and the password.
  struct Sealed {
    std::optional<std::string> account;
    std::string password;
  };
  // The record's content for an account's password under a key, and back. open gives none for
  // content that is not sealed or does not open under the key.
  static Bytes seal(const std::string& account, const std::string& password, const Key& key);
  static std::optional<Sealed> open(const Bytes& record, const Key& key);
  // Whether the content carries a marker of a protected form.
  static bool isSealed(const Bytes& record);

  // Why the user's key cannot be had: the key file's troubles (with refused, a save has told the
  // window).
  using KeyTrouble = KeyFile::Trouble;
  using KeyUnavailable = KeyFile::Unavailable;

  // The user's key, read from the key file once per home folder. With create (a save) the file
  // is made sure to hold it first: made when missing (the first process to place one wins), the
  // key in use written back when it was removed, a regular file that is no key set aside with a
  // line. A key or a file set aside is placed at its name by a link, or where the file system
  // has no hard links by a rename that never replaces a file. Throws KeyUnavailable when the
  // file cannot be read or made, is refused (a link, a FIFO, a folder; with create the window
  // is told once) or, without create, is no key.
  static Key userKey(bool create);
  // Reads the user's key when its file exists (the launcher, before any slot lock is held), so
  // that loading an account under a slot lock touches no file for it; a first run makes the key
  // at the first save.
  static void preloadKey();
  // At the process's end: the key read or made for the home folder made sure to be at its file's
  // place, as a save does (written back when the file was removed, a file that is no key set
  // aside; a key another process placed first stays). None held: nothing. A failure is printed.
  static void putKeyInPlace();
  // At the process's start: removes the keys half made by processes that were killed while
  // making them (no process holds their lock); one being made stays.
  static void tidyKeyFolder();
  // Tests: forgets the key read, as a new process would.
  static void forgetKeyForTests();

  // The window's notice, once per slot, when a save meets a key file it refuses: the file and
  // what stands there follow the opening.
  static constexpr const char* kRefusedNoticeVi = "Không lưu được mật khẩu: ";
  static constexpr const char* kRefusedNoticeEn = "Passwords cannot be saved: ";
};

}  // namespace qel
