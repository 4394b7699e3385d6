#include "platform/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/GameError.h"

namespace qel {

namespace {
[[noreturn]] void fail(const std::string& what, const std::filesystem::path& p, int err) {
  throw GameError(what + " " + p.string() + ": " + std::strerror(err));
}
}  // namespace

void makeFolders(const std::filesystem::path& dir) {
  if (dir.empty()) return;
  struct stat sb {};
  if (::stat(dir.c_str(), &sb) == 0) {
    if (!S_ISDIR(sb.st_mode)) fail("not a folder:", dir, ENOTDIR);
    return;
  }
  if (dir.has_parent_path() && dir.parent_path() != dir) makeFolders(dir.parent_path());
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) fail("cannot create folder", dir, errno);
}

namespace {

std::atomic<void (*)(const std::filesystem::path&)> g_beforeRename{nullptr};
std::atomic<void (*)(const std::filesystem::path&)> g_beforeTempLock{nullptr};

// A tidy takes a temporary file away only when it meets it between its making and its lock, so
// a write seldom needs a second one.
constexpr int kTempAttempts = 64;

// A new temporary file beside the target, open for writing and locked; its path in name.
int openLockedTemp(const std::filesystem::path& file, std::string& name) {
  for (int attempt = 1;; ++attempt) {
    name = (file.parent_path() / (std::string(kTempFilePrefix) + "XXXXXX")).string();
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) fail("cannot write", file, errno);
    if (auto hook = g_beforeTempLock.load()) hook(name);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      // A file system without locks: written unlocked, and no tidy removes the file.
      if (errno != EWOULDBLOCK) return fd;
      // Else a tidy holds it to remove it.
    } else {
      struct stat sb {};
      if (::fstat(fd, &sb) == 0 && sb.st_nlink > 0) return fd;
      // A tidy removed it before the lock.
    }
    ::close(fd);
    if (attempt == kTempAttempts) fail("cannot write", file, EAGAIN);
  }
}

}  // namespace

void writeFileAtomic(const std::filesystem::path& file, const void* data, size_t n, mode_t mode) {
  std::string tmpl;
  int fd = openLockedTemp(file, tmpl);
  // The lock lasts while a descriptor of the open file does: this one keeps it to the rename.
  int held = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  auto abandon = [&](int err) {
    if (fd >= 0) ::close(fd);
    ::unlink(tmpl.c_str());
    if (held >= 0) ::close(held);
    fail("cannot write", file, err);
  };
  if (held < 0) abandon(errno);
  if ((mode & 07777) != 0600 && ::fchmod(fd, mode) != 0) abandon(errno);
  const char* p = static_cast<const char*>(data);
  size_t left = n;
  while (left > 0) {
    ssize_t w = ::write(fd, p, left);
    if (w < 0) {
      if (errno == EINTR) continue;
      abandon(errno);
    }
    p += w;
    left -= static_cast<size_t>(w);
  }
  if (::fsync(fd) != 0) abandon(errno);
  int closed = ::close(fd);
  fd = -1;
  if (closed != 0) abandon(errno);
  if (auto hook = g_beforeRename.load()) hook(tmpl);
  if (::rename(tmpl.c_str(), file.c_str()) != 0) abandon(errno);
  ::close(held);
}

void removeAbandonedTempFile(const std::filesystem::path& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return;
  // Once taken, the lock also keeps a write that has just made the file from using it. The name
  // is removed only while it still names the locked file.
  struct stat held {};
  struct stat named {};
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 &&
      ::lstat(file.c_str(), &named) == 0 && named.st_dev == held.st_dev &&
      named.st_ino == held.st_ino)
    ::unlink(file.c_str());
  ::close(fd);
}

void setBeforeRenameForTests(void (*hook)(const std::filesystem::path& temp)) {
  g_beforeRename.store(hook);
}

void setBeforeTempLockForTests(void (*hook)(const std::filesystem::path& temp)) {
  g_beforeTempLock.store(hook);
}

std::optional<Bytes> readWholeFile(const std::filesystem::path& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat sb {};
  if (::fstat(fd, &sb) != 0 || !S_ISREG(sb.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  Bytes out;
  out.reserve(static_cast<size_t>(sb.st_size));
  int8_t buf[65536];
  for (;;) {
    ssize_t r = ::read(fd, buf, sizeof buf);
    if (r < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (r == 0) break;
    out.insert(out.end(), buf, buf + r);
  }
  ::close(fd);
  return out;
}

}  // namespace qel
