#pragma once
// Whole-file reads and writes. A write goes through a temporary file in the same folder and a
// rename, so a crash leaves either the old content or the new one, never a torn file. The write
// holds a lock (flock) on its temporary file until the rename, so that a tidy, in this process
// or another one on the same folder, tells the file of a write under way from one that an ended
// write left.
#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/GameError.h"
#include "platform/Text.h"

namespace qel {

// A file operation that the system refused, with the errno value it gave.
class FileError : public IOError {
 public:
  FileError(const std::string& what, int error) : IOError(what), error_(error) {}
  int error() const { return error_; }

 private:
  int error_;
};

// What a failed file operation printed, its errno value (0: no refusal of the system's) and the
// file whose write met it (for a write kept behind an earlier one's failure, that one's file).
struct FileFailure {
  std::string text;
  int error = 0;
  std::filesystem::path file;
};

// An open file descriptor, closed at the end of its scope (-1: none).
class OpenFile {
 public:
  explicit OpenFile(int fd = -1) noexcept : fd_(fd) {}
  OpenFile(OpenFile&& o) noexcept;
  OpenFile& operator=(OpenFile&& o) noexcept;
  ~OpenFile();
  int fd() const { return fd_; }

 private:
  int fd_;
};

// What stands at a path, looked at without following a link at its own name (the folders on its
// way may be links) and without waiting, as on a FIFO.
struct PathLook {
  enum class Kind {
    missing,
    notAFolderOnTheWay,  // a folder on its way is not one (ENOTDIR)
    regular,             // open for reading in file, its status in st
    link,
    folder,
    other,      // a FIFO, a device, a socket
    unreadable  // there but not to be opened or looked at: error holds why
  };
  Kind kind = Kind::missing;
  int error = 0;
  OpenFile file;
  struct stat st {};
};
PathLook lookAtPath(const std::filesystem::path& file);

// Reads from fd until n bytes are in buffer or the file ends, again where a signal cut a read
// short: the count read, or -1 with errno set.
ssize_t readFully(int fd, void* buffer, size_t n);

// The name prefix of the temporary file a write makes beside its target.
inline constexpr const char* kTempFilePrefix = ".rms-";

// Creates the missing folders of dir, each owner-only (0700). Throws FileError on failure.
void makeFolders(const std::filesystem::path& dir);

// Replaces the file with data (mode applies to the new file). Throws FileError on failure; the
// old content then stays.
void writeFileAtomic(const std::filesystem::path& file, const void* data, size_t n,
                     mode_t mode = 0600);
inline void writeFileAtomic(const std::filesystem::path& file, const Bytes& data,
                            mode_t mode = 0600) {
  writeFileAtomic(file, data.data(), data.size(), mode);
}
inline void writeFileAtomic(const std::filesystem::path& file, std::string_view data,
                            mode_t mode = 0600) {
  writeFileAtomic(file, data.data(), data.size(), mode);
}

// A new file beside `file`, named prefix and six random characters, open for writing, owner-only
// and locked (flock) so that removeAbandonedTempFile leaves it; its path in tempPath. The lock
// lasts while a descriptor of the open file does. Throws FileError naming `file`.
int openLockedTemp(const std::filesystem::path& file, std::string_view prefix,
                   std::string& tempPath);

// Removes the temporary file when no write holds it (its writer ended before the rename, in
// this process or another); the file of a write under way stays, and so does one whose lock
// cannot be tested. Failures are ignored.
void removeAbandonedTempFile(const std::filesystem::path& file);

// Tests: called by writeFileAtomic with its temporary file written and not yet renamed (null:
// none).
void setBeforeRenameForTests(void (*hook)(const std::filesystem::path& temp));

// Tests: called by writeFileAtomic with each temporary file it makes, made and not yet locked
// (null: none).
void setBeforeTempLockForTests(void (*hook)(const std::filesystem::path& temp));

// The whole content of a regular file of at most mostBytes; none when it is missing, and none
// with a line when it is a link (never followed at the file's own name; the folders on its way
// may be links), not a regular file (the open never waits, as on a FIFO), larger than mostBytes
// (then not read), or there but not to be opened or read (a permission, an input error: the
// line names the reason, and *unreadable, when given, is set).
std::optional<Bytes> readWholeFile(const std::filesystem::path& file, size_t mostBytes,
                                   bool* unreadable = nullptr);

}  // namespace qel
