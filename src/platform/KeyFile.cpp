#include "platform/KeyFile.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/Files.h"
#include "platform/Log.h"

namespace qel {

namespace {

// A look at the key file's name that meets another process's change starts again; a making gives
// up after this many.
constexpr int kKeyRounds = 16;
// Names tried for a file set aside.
constexpr int kMostSetAside = 1000;

std::atomic<KeyFile::NameCall> g_link{nullptr};
std::atomic<KeyFile::NameCall> g_exclusiveRename{nullptr};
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
  const KeyFile::NameCall link = g_link.load();
  if ((link ? link(from, to) : ::link(from, to)) == 0) {
    named = Named::linked;
    return 0;
  }
  const int linkError = errno;
  if (linkError != EPERM && linkError != EMLINK && linkError != ENOTSUP && linkError != ENOSYS)
    return linkError;
  const KeyFile::NameCall rename = g_exclusiveRename.load();
  if ((rename ? rename(from, to) : exclusiveRename(from, to)) == 0) {
    named = Named::moved;
    return 0;
  }
  const int renameError = errno;
  return renameError == EINVAL || renameError == ENOSYS || renameError == ENOTSUP ? linkError
                                                                                  : renameError;
}

}  // namespace

// What stands at the key's name: nothing, a key (read into the caller's buffer), or a regular
// file that is no key (open, to be set aside).
struct KeyFile::Look {
  enum class Kind { missing, key, notAKey } kind = Kind::missing;
  OpenFile file;
  struct stat st {};
};

KeyFile::KeyFile(std::filesystem::path file, std::string name)
    : file_(std::move(file)), name_(std::move(name)) {}

KeyFile::Look KeyFile::look(std::span<uint8_t> key) const {
  Look out;
  PathLook at = lookAtPath(file_);
  switch (at.kind) {
    case PathLook::Kind::missing: return out;
    case PathLook::Kind::notAFolderOnTheWay:
      throw Refused(file_, Refusal::unreadable, std::strerror(ENOTDIR));
    case PathLook::Kind::unreadable:
      throw Refused(file_, Refusal::unreadable, std::strerror(at.error));
    case PathLook::Kind::link: throw Refused(file_, Refusal::link, "a link, not followed");
    case PathLook::Kind::folder: throw Refused(file_, Refusal::folder, "not a regular file");
    case PathLook::Kind::other: throw Refused(file_, Refusal::notRegular, "not a regular file");
    case PathLook::Kind::regular: break;
  }
  out.file = std::move(at.file);
  out.st = at.st;
  out.kind = Look::Kind::notAKey;
  if (out.st.st_size != static_cast<off_t>(key.size())) return out;
  // One byte past the key tells a file that grew since.
  std::vector<uint8_t> buffer(key.size() + 1);
  const ssize_t got = readFully(out.file.fd(), buffer.data(), buffer.size());
  if (got < 0) {
    const int err = errno;
    sodium_memzero(buffer.data(), buffer.size());
    throw Refused(file_, Refusal::unreadable, std::strerror(err));
  }
  if (static_cast<size_t>(got) == key.size()) {
    out.kind = Look::Kind::key;
    std::copy_n(buffer.begin(), key.size(), key.begin());
  } else {
    ::fstat(out.file.fd(), &out.st);  // its size now, for the line
  }
  sodium_memzero(buffer.data(), buffer.size());
  return out;
}

void KeyFile::cannotSetAside(int err) const {
  throw Unavailable("cannot set the " + name_ + " aside: " + std::string(std::strerror(err)),
                    Trouble::system, err);
}

void KeyFile::readKey(std::span<uint8_t> key) const {
  Look l = look(key);
  if (l.kind == Look::Kind::missing) throw GameError("cannot read the " + name_);
  if (l.kind == Look::Kind::notAKey) throw GameError("the " + name_ + " is not a key");
}

// Moves the file that is no key (found) to a name of its own beside the key's; false when it left
// the key's name meanwhile (the caller looks again). The file's lock orders the processes that
// found it: one moves it, the others find it gone. The lock is held for a link and an unlink only,
// and never waited for: the caller may hold a slot lock, and a lock that another process keeps
// ends this try (Trouble::heldElsewhere).
bool KeyFile::setAside(const Look& found) const {
  if (auto hook = g_beforeSetAsideLock.load()) hook(file_);
  int locked;
  while ((locked = ::flock(found.file.fd(), LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  // A file system without locks moves it unordered.
  const bool heldElsewhere = locked != 0 && errno == EWOULDBLOCK;
  // Moved already, by the process that holds it or another one.
  struct stat named {};
  if (::lstat(file_.c_str(), &named) != 0 || named.st_dev != found.st.st_dev ||
      named.st_ino != found.st.st_ino)
    return false;
  if (heldElsewhere)
    throw Unavailable("the " + name_ + " " + file_.string() + " is locked by another process",
                      Trouble::heldElsewhere);
  for (int n = 1; n <= kMostSetAside; ++n) {
    std::string aside = file_.string() + kSetAsideSuffix + std::to_string(n);
    Named how = Named::linked;
    if (int err = nameExclusively(file_.c_str(), aside.c_str(), how); err == EEXIST)
      continue;
    else if (err != 0)
      cannotSetAside(err);
    if (how == Named::linked && ::unlink(file_.c_str()) != 0) {
      int err = errno;
      ::unlink(aside.c_str());
      cannotSetAside(err);
    }
    ::flock(found.file.fd(), LOCK_UN);
    printErrLine("the " + name_ + " " + file_.string() + " is not a key (" +
                 std::to_string(found.st.st_size) + " bytes): set aside as " + aside);
    return true;
  }
  throw Unavailable("cannot set the " + name_ + " aside: no free name beside it",
                    Trouble::noFreeName);
}

// Writes the key beside the file and gives it the file's name; false when a file stood there
// (another process placed its key first, or something came there to look at). The file beside is
// made exclusively under a name of its own, so nothing planted beside the key is written through,
// and locked until it is in place, so that a tidy of another process's start leaves it.
bool KeyFile::link(std::span<const uint8_t> key) const {
  makeFolders(file_.parent_path());
  std::string tmp;
  OpenFile made(openLockedTemp(file_, file_.filename().string() + kMakingSuffix, tmp));
  const ssize_t written = ::write(made.fd(), key.data(), key.size());
  bool ok = written == static_cast<ssize_t>(key.size()) && ::fchmod(made.fd(), 0600) == 0 &&
            ::fsync(made.fd()) == 0;
  int err = errno;
  // A write cut short gives no errno value of its own: the disk is full.
  if (!ok && written >= 0 && written != static_cast<ssize_t>(key.size())) err = ENOSPC;
  Named named = Named::linked;
  const int nameError = ok ? nameExclusively(tmp.c_str(), file_.c_str(), named) : 0;
  const bool placed = ok && nameError == 0;
  if (ok && !placed && nameError != EEXIST) {
    ok = false;
    err = nameError;
  }
  if (!placed || named == Named::linked) ::unlink(tmp.c_str());
  if (!ok)
    throw FileError("cannot write the " + name_ + ": " + std::string(std::strerror(err)), err);
  return placed;
}

void KeyFile::makeSureOf(std::span<const uint8_t> held, std::span<uint8_t> key) const {
  for (int round = 0; round < kKeyRounds; ++round) {
    Look l = look(key);
    switch (l.kind) {
      case Look::Kind::key:
        // The held one, or one another process put there since: the one the next start reads.
        return;
      case Look::Kind::notAKey: setAside(l); break;
      case Look::Kind::missing: {
        if (!held.empty()) {
          std::copy(held.begin(), held.end(), key.begin());
        } else {
          if (sodium_init() < 0) throw GameError("libsodium cannot start");
          randombytes_buf(key.data(), key.size());
        }
        bool linked = link(key);
        if (linked && !held.empty())
          printErrLine("the " + name_ + " " + file_.string() +
                       " was gone: the key in use is back in place");
        if (linked) return;
        sodium_memzero(key.data(), key.size());
        break;
      }
    }
  }
  throw Unavailable("the " + name_ + " " + file_.string() + " keeps changing",
                    Trouble::keepsChanging);
}

void KeyFile::tidy() const {
  const std::string making = file_.filename().string() + kMakingSuffix;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(file_.parent_path(), ec), end; !ec && it != end;
       it.increment(ec)) {
    std::filesystem::path p = it->path();
    struct stat sb {};
    if (p.filename().string().starts_with(making) && ::lstat(p.c_str(), &sb) == 0 &&
        S_ISREG(sb.st_mode))
      removeAbandonedTempFile(p);
  }
}

void KeyFile::setLinkForTests(NameCall link) {
  g_link.store(link);
}

void KeyFile::setExclusiveRenameForTests(NameCall rename) {
  g_exclusiveRename.store(rename);
}

void KeyFile::setBeforeSetAsideLockForTests(void (*hook)(const std::filesystem::path& file)) {
  g_beforeSetAsideLock.store(hook);
}

}  // namespace qel
