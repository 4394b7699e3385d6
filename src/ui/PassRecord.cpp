#include "ui/PassRecord.h"

#include <sodium.h>

#include <cstring>
#include <exception>
#include <mutex>
#include <utility>

#include "host/GameCanvas.h"
#include "platform/Files.h"
#include "platform/GameError.h"
#include "platform/Paths.h"
#include "platform/RMS.h"
#include "platform/Slot.h"
#include "ui/mResources.h"

namespace qel {

namespace {

// "\0QP2": the account and the password; "\0QP1", of an earlier version: the password alone. No
// text written in the clear by an earlier version starts with a NUL byte.
constexpr std::array<int8_t, 4> kMarker{0, 'Q', 'P', '2'};
constexpr std::array<int8_t, 4> kMarkerEarlier{0, 'Q', 'P', '1'};
constexpr size_t kHeader = kMarker.size() + crypto_secretbox_NONCEBYTES;
// The sealed text: the account's byte count (32 bits, big-endian), the account, the password.
constexpr size_t kAccountLength = 4;

bool startsWith(const Bytes& record, const std::array<int8_t, 4>& marker) {
  return record.size() >= marker.size() && std::equal(marker.begin(), marker.end(), record.begin());
}

void initSodium() {
  if (sodium_init() < 0) throw GameError("libsodium cannot start");
}

// Serialises making the key file between the slots of the process.
std::mutex& keyMutex() {
  static std::mutex* m = new std::mutex();
  return *m;
}

// The key read for the process, with the path of its file.
std::optional<std::pair<std::string, PassRecord::Key>>& knownKey() {
  static auto* known = new std::optional<std::pair<std::string, PassRecord::Key>>();
  return *known;
}

// The user's key file at its path.
KeyFileOf<PassRecord::kKeySize> userKeyFile(const std::filesystem::path& file) {
  return KeyFileOf<PassRecord::kKeySize>(file, "password key file");
}

// What is asked of the key file: its key (the one read before, else the file's), its key made
// sure to be at its place (a save), or the key read before put back at its place (none read:
// nothing, and none given).
enum class KeyUse { read, save, putBack };

// The user's key for the use, read from or made sure to be at the key file, and kept for the
// process.
std::optional<PassRecord::Key> keyOfFile(KeyUse use) {
  std::lock_guard<std::mutex> g(keyMutex());
  std::filesystem::path file = PassRecord::keyFile();
  // Read once per key file: loads under a slot lock touch no file for it.
  auto& known = knownKey();
  std::optional<PassRecord::Key> held;
  if (known && known->first == file.string()) held = known->second;
  if (use == KeyUse::read && held) return held;
  if (use == KeyUse::putBack && !held) return std::nullopt;
  const auto keys = userKeyFile(file);
  PassRecord::Key key{};
  if (use == KeyUse::read) {
    keys.read(key);
  } else {
    initSodium();
    if (held)
      keys.makeSure(*held, key);
    else
      keys.makeSure(key);
  }
  known = std::make_pair(file.string(), key);
  return key;
}

// Whether the slot's window has said that passwords cannot be saved.
struct RefusedKeyNotice {
  bool shown = false;
};

// The window's notice of a refused key file, once per slot, in the language of the moment.
void tellRefused(const KeyFile::Refused& e) {
  SlotScope scope;
  bool& shown = Slot::current().state<RefusedKeyNotice>().shown;
  if (shown) return;
  shown = true;
  OwnText what{"", ""};
  switch (e.what) {
    case KeyFile::Refusal::link: what = {"là một liên kết", "is a link"}; break;
    case KeyFile::Refusal::folder: what = {"là một thư mục", "is a folder"}; break;
    case KeyFile::Refusal::notRegular:
      what = {"không phải là tệp thường", "is not a regular file"};
      break;
    case KeyFile::Refusal::unreadable: what = {"không đọc được", "cannot be read"}; break;
  }
  std::string told = mResources::pick(what);
  if (e.what == KeyFile::Refusal::unreadable) told += " (" + e.reason + ")";
  GameCanvas::startOKDlgWhenFree(
      mResources::pick({PassRecord::kRefusedNoticeVi, PassRecord::kRefusedNoticeEn}) +
      e.file.string() + " " + told +
      mResources::pick({". Hãy xóa hoặc đổi tên nó.", ". Remove or rename it."}));
}

}  // namespace

std::filesystem::path PassRecord::keyFile() {
  return homeDir() / "Qel" / kKeyFile;
}

PassRecord::Key PassRecord::userKey(bool create) {
  try {
    return *keyOfFile(create ? KeyUse::save : KeyUse::read);
  } catch (const KeyFile::Refused& e) {
    // Told with the key's lock let go: the notice is game code.
    if (create) guard("PassRecord.userKey", [&] { tellRefused(e); });
    throw;
  } catch (const KeyUnavailable&) {
    throw;
  } catch (const FileError& e) {
    throw KeyUnavailable(e.what(), KeyTrouble::system, e.error());
  } catch (const GameError& e) {
    throw KeyUnavailable(e.what(), KeyTrouble::system);
  }
}

void PassRecord::preloadKey() {
  std::error_code ec;
  if (std::filesystem::exists(keyFile(), ec))
    guard("PassRecord.preloadKey", [] { userKey(false); });
}

void PassRecord::putKeyInPlace() {
  guard("PassRecord.putKeyInPlace", [] { keyOfFile(KeyUse::putBack); });
}

void PassRecord::tidyKeyFolder() {
  userKeyFile(keyFile()).tidy();
}

void PassRecord::forgetKeyForTests() {
  std::lock_guard<std::mutex> g(keyMutex());
  knownKey().reset();
}

bool PassRecord::isSealed(const Bytes& record) {
  return startsWith(record, kMarker) || startsWith(record, kMarkerEarlier);
}

Bytes PassRecord::seal(const std::string& account, const std::string& password, const Key& key) {
  initSodium();
  std::string clear(kAccountLength, '\0');
  uint32_t n = static_cast<uint32_t>(account.size());
  for (size_t i = 0; i < kAccountLength; ++i)
    clear[i] = static_cast<char>(n >> (8 * (kAccountLength - 1 - i)));
  clear += account;
  clear += password;
  Bytes out(kHeader + crypto_secretbox_MACBYTES + clear.size());
  auto* p = reinterpret_cast<unsigned char*>(out.data());
  std::memcpy(p, kMarker.data(), kMarker.size());
  unsigned char* nonce = p + kMarker.size();
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(p + kHeader, reinterpret_cast<const unsigned char*>(clear.data()),
                        clear.size(), nonce, key.data());
  sodium_memzero(clear.data(), clear.size());
  return out;
}

std::optional<PassRecord::Sealed> PassRecord::open(const Bytes& record, const Key& key) {
  initSodium();
  if (!isSealed(record) || record.size() < kHeader + crypto_secretbox_MACBYTES) return std::nullopt;
  const auto* p = reinterpret_cast<const unsigned char*>(record.data());
  std::string clear(record.size() - kHeader - crypto_secretbox_MACBYTES, '\0');
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(clear.data()), p + kHeader,
                                 record.size() - kHeader, p + kMarker.size(), key.data()) != 0)
    return std::nullopt;
  Sealed out;
  if (!startsWith(record, kMarker)) {
    out.password = std::move(clear);
    return out;
  }
  if (clear.size() < kAccountLength) return std::nullopt;
  size_t n = 0;
  for (size_t i = 0; i < kAccountLength; ++i) n = (n << 8) | static_cast<unsigned char>(clear[i]);
  if (n > clear.size() - kAccountLength) {
    sodium_memzero(clear.data(), clear.size());
    return std::nullopt;
  }
  out.account = clear.substr(kAccountLength, n);
  out.password = clear.substr(kAccountLength + n);
  sodium_memzero(clear.data(), clear.size());
  return out;
}

bool PassRecord::save(const std::string& account, const std::string& password) {
  return guard("PassRecord.save", [&] {
    Key key = userKey(true);
    Bytes sealed = seal(account, password, key);
    sodium_memzero(key.data(), key.size());
    RMS::saveRMSKeepTrying(kRecord, sealed);
  });
}

namespace {
// The record opened under the user's key (its reading's failures thrown), the key wiped after.
std::optional<PassRecord::Sealed> openWithUserKey(const Bytes& record) {
  PassRecord::Key key = PassRecord::userKey(false);
  std::optional<PassRecord::Sealed> opened = PassRecord::open(record, key);
  sodium_memzero(key.data(), key.size());
  return opened;
}
}  // namespace

std::optional<std::string> PassRecord::sealedAccount() {
  std::optional<Bytes> record = RMS::loadRMS(kRecord, RMS::Kind::value);
  if (!record || !isSealed(*record)) return std::nullopt;
  std::optional<Sealed> opened;
  try {
    opened = openWithUserKey(*record);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  if (!opened) return std::nullopt;
  sodium_memzero(opened->password.data(), opened->password.size());
  return opened->account;
}

std::string PassRecord::load(const std::string& account) {
  std::optional<Bytes> record = RMS::loadRMS(kRecord, RMS::Kind::value);
  if (!record) return "";
  if (!isSealed(*record)) {
    // Written in the clear by an earlier version.
    std::string plain = decodeUtf8(*record);
    sodium_memzero(record->data(), record->size());
    save(account, plain);
    return plain;
  }
  std::optional<Sealed> opened;
  bool ok = guard("PassRecord.load", [&] {
    opened = openWithUserKey(*record);
    if (!opened) throw GameError("the password record does not open under the user's key");
    // The pair was torn between its two writes: the password is another account's.
    if (opened->account && *opened->account != account)
      throw GameError("the password record belongs to another account");
  });
  if (!ok) return "";
  // Sealed by an earlier version without its account.
  if (!opened->account) save(account, opened->password);
  return opened->password;
}

}  // namespace qel
