#include "ui/PassRecord.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>

#include "host/GameCanvas.h"
#include "platform/Files.h"
#include "platform/GameError.h"
#include "platform/Log.h"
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

// A look at the key file's name that meets another process's change starts again; a save gives
// up after this many.
constexpr int kKeyRounds = 16;
// Names tried for a file set aside.
constexpr int kMostSetAside = 1000;

// What stands at the key's name and keeps it from being used or replaced: the user must mend it.
enum class Refused { link, folder, notRegular, unreadable };

class KeyFileRefused : public PassRecord::KeyUnavailable {
 public:
  KeyFileRefused(const std::filesystem::path& file, Refused what, std::string reason)
      : KeyUnavailable("refused " + file.string() + ": " + reason, PassRecord::KeyTrouble::refused),
        file(file),
        what(what),
        reason(std::move(reason)) {}
  std::filesystem::path file;
  Refused what;
  std::string reason;
};

// An open file, closed at the end of its scope.
class OpenFile {
 public:
  explicit OpenFile(int fd = -1) : fd_(fd) {}
  OpenFile(OpenFile&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}
  OpenFile& operator=(OpenFile&& o) noexcept {
    std::swap(fd_, o.fd_);
    return *this;
  }
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  int fd() const { return fd_; }

 private:
  int fd_;
};

// What stands at the key's name: nothing, a key, or a regular file that is no key (open, to be
// set aside). A file that is refused throws KeyFileRefused.
struct KeyFileLook {
  enum class Kind { missing, key, notAKey } kind = Kind::missing;
  PassRecord::Key key{};
  OpenFile file;
  struct stat st {};
};

KeyFileLook look(const std::filesystem::path& file) {
  KeyFileLook out;
  // Never a link followed at the key's name, never a wait on a FIFO.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    int err = errno;
    struct stat sb {};
    if (err == ENOENT) return out;
    if (::lstat(file.c_str(), &sb) != 0) {
      if (errno == ENOENT) return out;
      throw KeyFileRefused(file, Refused::unreadable, std::strerror(err));
    }
    if (S_ISLNK(sb.st_mode)) throw KeyFileRefused(file, Refused::link, "a link, not followed");
    if (S_ISDIR(sb.st_mode)) throw KeyFileRefused(file, Refused::folder, "not a regular file");
    if (!S_ISREG(sb.st_mode)) throw KeyFileRefused(file, Refused::notRegular, "not a regular file");
    throw KeyFileRefused(file, Refused::unreadable, std::strerror(err));
  }
  out.file = OpenFile(fd);
  if (::fstat(fd, &out.st) != 0)
    throw KeyFileRefused(file, Refused::unreadable, std::strerror(errno));
  if (S_ISDIR(out.st.st_mode)) throw KeyFileRefused(file, Refused::folder, "not a regular file");
  if (!S_ISREG(out.st.st_mode))
    throw KeyFileRefused(file, Refused::notRegular, "not a regular file");
  out.kind = KeyFileLook::Kind::notAKey;
  if (out.st.st_size != static_cast<off_t>(PassRecord::kKeySize)) return out;
  // One byte past the key tells a file that grew since.
  uint8_t buffer[PassRecord::kKeySize + 1];
  size_t got = 0;
  for (;;) {
    ssize_t r = ::read(fd, buffer + got, sizeof buffer - got);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) throw KeyFileRefused(file, Refused::unreadable, std::strerror(errno));
    if (r == 0 || (got += static_cast<size_t>(r)) == sizeof buffer) break;
  }
  if (got == PassRecord::kKeySize) {
    out.kind = KeyFileLook::Kind::key;
    std::memcpy(out.key.data(), buffer, out.key.size());
  } else {
    ::fstat(fd, &out.st);  // its size now, for the line
  }
  sodium_memzero(buffer, sizeof buffer);
  return out;
}

std::atomic<PassRecord::NameCall> g_link{nullptr};
std::atomic<PassRecord::NameCall> g_exclusiveRename{nullptr};
std::atomic<void (*)(const std::filesystem::path&)> g_beforeSetAsideLock{nullptr};

int exclusiveRename(const char* from, const char* to) {
  return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

// How a file came to its new name: linked there (the old name still names it) or moved there.
enum class Named { linked, moved };

// Gives the file at `from` the name `to`, which must be free; 0, or the errno value (EEXIST: a
// file holds the name). Where the file system refuses hard links, the file is moved there by a
// rename that replaces nothing; a system without such a rename either is told by the link's
// refusal.
int nameExclusively(const char* from, const char* to, Named& named) {
  const PassRecord::NameCall link = g_link.load();
  if ((link ? link(from, to) : ::link(from, to)) == 0) {
    named = Named::linked;
    return 0;
  }
  const int linkError = errno;
  if (linkError != EPERM && linkError != EMLINK && linkError != ENOTSUP && linkError != ENOSYS)
    return linkError;
  const PassRecord::NameCall rename = g_exclusiveRename.load();
  if ((rename ? rename(from, to) : exclusiveRename(from, to)) == 0) {
    named = Named::moved;
    return 0;
  }
  const int renameError = errno;
  return renameError == EINVAL || renameError == ENOSYS || renameError == ENOTSUP ? linkError
                                                                                  : renameError;
}

[[noreturn]] void cannotSetAside(int err) {
  throw PassRecord::KeyUnavailable(
      "cannot set the password key file aside: " + std::string(std::strerror(err)),
      PassRecord::KeyTrouble::system, err);
}

PassRecord::Key readKey(const std::filesystem::path& file) {
  KeyFileLook l = look(file);
  if (l.kind == KeyFileLook::Kind::missing) throw GameError("cannot read the password key file");
  if (l.kind == KeyFileLook::Kind::notAKey) throw GameError("the password key file is not a key");
  return l.key;
}

// Moves the file that is no key (l) to a name of its own beside the key's; false when it left
// the key's name meanwhile (the caller looks again). The file's lock orders the processes that
// found it: one moves it, the others find it gone. The lock is held for a link and an unlink only,
// and never waited for: the caller holds a slot lock, and a lock that another process keeps ends
// this try (KeyTrouble::heldElsewhere).
bool setAside(const std::filesystem::path& file, const KeyFileLook& l) {
  if (auto hook = g_beforeSetAsideLock.load()) hook(file);
  int locked;
  while ((locked = ::flock(l.file.fd(), LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  // A file system without locks moves it unordered.
  const bool heldElsewhere = locked != 0 && errno == EWOULDBLOCK;
  // Moved already, by the process that holds it or another one.
  struct stat named {};
  if (::lstat(file.c_str(), &named) != 0 || named.st_dev != l.st.st_dev ||
      named.st_ino != l.st.st_ino)
    return false;
  if (heldElsewhere)
    throw PassRecord::KeyUnavailable(
        "the password key file " + file.string() + " is locked by another process",
        PassRecord::KeyTrouble::heldElsewhere);
  for (int n = 1; n <= kMostSetAside; ++n) {
    std::string aside = file.string() + PassRecord::kSetAsideSuffix + std::to_string(n);
    Named how = Named::linked;
    if (int err = nameExclusively(file.c_str(), aside.c_str(), how); err == EEXIST)
      continue;
    else if (err != 0)
      cannotSetAside(err);
    if (how == Named::linked && ::unlink(file.c_str()) != 0) {
      int err = errno;
      ::unlink(aside.c_str());
      cannotSetAside(err);
    }
    ::flock(l.file.fd(), LOCK_UN);
    printErrLine("the password key file " + file.string() + " is not a key (" +
                 std::to_string(l.st.st_size) + " bytes): set aside as " + aside);
    return true;
  }
  throw PassRecord::KeyUnavailable("cannot set the password key file aside: no free name beside it",
                                   PassRecord::KeyTrouble::noFreeName);
}

// Writes the key beside the file and gives it the file's name; false when a file stood there
// (another process placed its key first, or something came there to look at). Nobody ever sees
// a half-written key. The file beside is made exclusively under a name of its own, so nothing
// planted beside the key is written through, and locked until it is in place, so that a tidy of
// another process's start leaves it.
bool linkKey(const std::filesystem::path& file, const PassRecord::Key& key) {
  makeFolders(file.parent_path());
  std::string tmp;
  int fd = openLockedTemp(file, std::string(PassRecord::kKeyFile) + PassRecord::kMakingSuffix, tmp);
  OpenFile made(fd);
  ssize_t written = ::write(fd, key.data(), key.size());
  bool ok =
      written == static_cast<ssize_t>(key.size()) && ::fchmod(fd, 0600) == 0 && ::fsync(fd) == 0;
  int err = written >= 0 && !ok && written != static_cast<ssize_t>(key.size()) ? ENOSPC : errno;
  Named named = Named::linked;
  const int nameError = ok ? nameExclusively(tmp.c_str(), file.c_str(), named) : 0;
  const bool placed = ok && nameError == 0;
  if (ok && !placed && nameError != EEXIST) {
    ok = false;
    err = nameError;
  }
  if (!placed || named == Named::linked) ::unlink(tmp.c_str());
  if (!ok)
    throw FileError("cannot write the password key file: " + std::string(std::strerror(err)), err);
  return placed;
}

// The key at the key file's name once it is made sure to be there: the key held (or a new one
// when none is) written back when the file is missing, a file that is no key set aside first.
PassRecord::Key keyInPlace(const std::filesystem::path& file,
                           const std::optional<PassRecord::Key>& held) {
  for (int round = 0; round < kKeyRounds; ++round) {
    KeyFileLook l = look(file);
    switch (l.kind) {
      case KeyFileLook::Kind::key:
        // The held one, or one another process put there since: the one the next start reads.
        return l.key;
      case KeyFileLook::Kind::notAKey: setAside(file, l); break;
      case KeyFileLook::Kind::missing: {
        PassRecord::Key key{};
        if (held)
          key = *held;
        else
          randombytes_buf(key.data(), key.size());
        bool linked = linkKey(file, key);
        if (linked && held)
          printErrLine("the password key file " + file.string() +
                       " was gone: the key in use is back in place");
        if (linked) return key;
        sodium_memzero(key.data(), key.size());
        break;
      }
    }
  }
  throw PassRecord::KeyUnavailable("the password key file " + file.string() + " keeps changing",
                                   PassRecord::KeyTrouble::keepsChanging);
}

// Whether the slot's window has said that passwords cannot be saved.
struct RefusedKeyNotice {
  bool shown = false;
};

// The window's notice of a refused key file, once per slot, in the language of the moment.
void tellRefused(const KeyFileRefused& e) {
  SlotScope scope;
  bool& shown = Slot::current().state<RefusedKeyNotice>().shown;
  if (shown) return;
  shown = true;
  const bool english = &mResources::t() == &mResources::english();
  std::string what;
  switch (e.what) {
    case Refused::link: what = english ? "is a link" : "là một liên kết"; break;
    case Refused::folder: what = english ? "is a folder" : "là một thư mục"; break;
    case Refused::notRegular:
      what = english ? "is not a regular file" : "không phải là tệp thường";
      break;
    case Refused::unreadable:
      what = (english ? "cannot be read (" : "không đọc được (") + e.reason + ")";
      break;
  }
  GameCanvas::startOKDlgWhenFree(
      (english ? PassRecord::kRefusedNoticeEn : PassRecord::kRefusedNoticeVi) + e.file.string() +
      " " + what + (english ? ". Remove or rename it." : ". Hãy xóa hoặc đổi tên nó."));
}

}  // namespace

std::filesystem::path PassRecord::keyFile() {
  return homeDir() / "Qel" / kKeyFile;
}

PassRecord::Key PassRecord::userKey(bool create) {
  const auto keyOfFile = [create] {
    std::lock_guard<std::mutex> g(keyMutex());
    std::filesystem::path file = keyFile();
    // Read once per key file: loads under a slot lock touch no file for it.
    auto& known = knownKey();
    std::optional<Key> held;
    if (known && known->first == file.string()) held = known->second;
    if (held && !create) return *held;
    if (create) initSodium();
    Key key = create ? keyInPlace(file, held) : readKey(file);
    known = std::make_pair(file.string(), key);
    return key;
  };
  try {
    return keyOfFile();
  } catch (const KeyFileRefused& e) {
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

void PassRecord::tidyKeyFolder() {
  const std::filesystem::path dir = keyFile().parent_path();
  const std::string making = std::string(kKeyFile) + kMakingSuffix;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::filesystem::path p = it->path();
    struct stat sb {};
    if (p.filename().string().starts_with(making) && ::lstat(p.c_str(), &sb) == 0 &&
        S_ISREG(sb.st_mode))
      removeAbandonedTempFile(p);
  }
}

void PassRecord::forgetKeyForTests() {
  std::lock_guard<std::mutex> g(keyMutex());
  knownKey().reset();
}

void PassRecord::setLinkForTests(NameCall link) {
  g_link.store(link);
}

void PassRecord::setExclusiveRenameForTests(NameCall rename) {
  g_exclusiveRename.store(rename);
}

void PassRecord::setBeforeSetAsideLockForTests(void (*hook)(const std::filesystem::path& file)) {
  g_beforeSetAsideLock.store(hook);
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
    Key key = userKey(false);
    opened = open(*record, key);
    sodium_memzero(key.data(), key.size());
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
