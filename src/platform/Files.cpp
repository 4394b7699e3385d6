#include "platform/Files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "platform/GameError.h"
#include "platform/Log.h"

namespace qel {

namespace {
[[noreturn]] void fail(const std::string& what, const std::filesystem::path& p, int err) {
  throw FileError(what + " " + p.string() + ": " + std::strerror(err), err);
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

}  // namespace

int openLockedTemp(const std::filesystem::path& file, std::string_view prefix,
                   std::string& tempPath) {
  for (int attempt = 1;; ++attempt) {
    tempPath = (file.parent_path() / (std::string(prefix) + "XXXXXX")).string();
    int fd = ::mkostemp(tempPath.data(), O_CLOEXEC);
    if (fd < 0) fail("cannot write", file, errno);
    if (auto hook = g_beforeTempLock.load()) hook(tempPath);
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

void writeFileAtomic(const std::filesystem::path& file, const void* data, size_t n, mode_t mode) {
  std::string tempPath;
  int fd = openLockedTemp(file, kTempFilePrefix, tempPath);
  // The lock lasts while a descriptor of the open file does: this one keeps it to the rename.
  int lockKeeper = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  auto abandon = [&](int err) {
    if (fd >= 0) ::close(fd);
    ::unlink(tempPath.c_str());
    if (lockKeeper >= 0) ::close(lockKeeper);
    fail("cannot write", file, err);
  };
  if (lockKeeper < 0) abandon(errno);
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
  if (auto hook = g_beforeRename.load()) hook(tempPath);
  if (::rename(tempPath.c_str(), file.c_str()) != 0) abandon(errno);
  ::close(lockKeeper);
}

void removeAbandonedTempFile(const std::filesystem::path& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return;
  // Once taken, the lock also keeps a write that has just made the file from using it. The name
  // is removed only while it still names the locked file.
  struct stat locked {};
  struct stat named {};
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &locked) == 0 &&
      ::lstat(file.c_str(), &named) == 0 && named.st_dev == locked.st_dev &&
      named.st_ino == locked.st_ino)
    ::unlink(file.c_str());
  ::close(fd);
}

void setBeforeRenameForTests(void (*hook)(const std::filesystem::path& temp)) {
  g_beforeRename.store(hook);
}

void setBeforeTempLockForTests(void (*hook)(const std::filesystem::path& temp)) {
  g_beforeTempLock.store(hook);
}

OpenFile::OpenFile(OpenFile&& o) noexcept : fd_(std::exchange(o.fd_, -1)) {}

OpenFile& OpenFile::operator=(OpenFile&& o) noexcept {
  std::swap(fd_, o.fd_);
  return *this;
}

OpenFile::~OpenFile() {
  if (fd_ >= 0) ::close(fd_);
}

PathLook lookAtPath(const std::filesystem::path& file) {
  PathLook out;
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    const int err = errno;
    if (err == ENOENT) return out;
    if (err == ENOTDIR) {
      out.kind = PathLook::Kind::notAFolderOnTheWay;
      return out;
    }
    // Told apart by the name's own status.
    struct stat sb {};
    if (::lstat(file.c_str(), &sb) != 0) {
      if (errno == ENOENT) return out;
      out.kind = PathLook::Kind::unreadable;
    } else if (S_ISLNK(sb.st_mode)) {
      out.kind = PathLook::Kind::link;
    } else if (S_ISDIR(sb.st_mode)) {
      out.kind = PathLook::Kind::folder;
    } else if (!S_ISREG(sb.st_mode)) {
      out.kind = PathLook::Kind::other;
    } else {
      out.kind = PathLook::Kind::unreadable;
    }
    out.error = err;
    return out;
  }
  out.file = OpenFile(fd);
  if (::fstat(fd, &out.st) != 0) {
    out.kind = PathLook::Kind::unreadable;
    out.error = errno;
  } else if (S_ISDIR(out.st.st_mode)) {
    out.kind = PathLook::Kind::folder;
  } else if (!S_ISREG(out.st.st_mode)) {
    out.kind = PathLook::Kind::other;
  } else {
    out.kind = PathLook::Kind::regular;
  }
  return out;
}

ssize_t readFully(int fd, void* buffer, size_t n) {
  auto* p = static_cast<char*>(buffer);
  size_t got = 0;
  while (got < n) {
    ssize_t r = ::read(fd, p + got, n - got);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return -1;
    if (r == 0) break;
    got += static_cast<size_t>(r);
  }
  return static_cast<ssize_t>(got);
}

namespace {
std::nullopt_t refuse(const std::filesystem::path& file, const std::string& why) {
  printFailureLine("readWholeFile", file.string(), "refused " + file.string() + ": " + why);
  return std::nullopt;
}
}  // namespace

std::optional<Bytes> readWholeFile(const std::filesystem::path& file, size_t mostBytes,
                                   bool* unreadable) {
  if (unreadable) *unreadable = false;
  // A file that is there and cannot be opened or read.
  auto cannotRead = [&](int err) -> std::nullopt_t {
    if (unreadable) *unreadable = true;
    printFailureLine("readWholeFile", file.string(),
                     "cannot read " + file.string() + ": " + std::strerror(err));
    return std::nullopt;
  };
  PathLook look = lookAtPath(file);
  switch (look.kind) {
    case PathLook::Kind::missing:
    case PathLook::Kind::notAFolderOnTheWay: return std::nullopt;
    case PathLook::Kind::unreadable: return cannotRead(look.error);
    case PathLook::Kind::link: return refuse(file, "a link, not followed");
    case PathLook::Kind::folder:
    case PathLook::Kind::other: return refuse(file, "not a regular file");
    case PathLook::Kind::regular: break;
  }
  auto tooLarge = [&](uintmax_t size) {
    return refuse(file, std::to_string(size) + " bytes, more than the " +
                            std::to_string(mostBytes) + " it may hold");
  };
  if (static_cast<uintmax_t>(look.st.st_size) > mostBytes) return tooLarge(look.st.st_size);
  // Read into place, one byte past the bound at the most: a file that grew since is refused too.
  Bytes out(static_cast<size_t>(look.st.st_size) + 1);
  size_t got = 0;
  for (;;) {
    ssize_t r = readFully(look.file.fd(), out.data() + got, out.size() - got);
    if (r < 0) return cannotRead(errno);
    got += static_cast<size_t>(r);
    if (got < out.size()) break;
    if (got > mostBytes) return tooLarge(got);
    out.resize(std::min(out.size() * 2, mostBytes + 1));
  }
  out.resize(got);
  return out;
}

}  // namespace qel
