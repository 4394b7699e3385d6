#pragma once
// The record writer of one slot folder. Writes and deletions of records are done in issue order
// by a thread of its own, outside every lock; each write is atomic (a temporary file, fsync and a
// rename). Until an operation is done, reads of its record see its outcome: the pending bytes, or
// none for a deletion. Small records are kept in memory once read or written (written through),
// so a record read on every frame costs no file access; the disk is read at a record's first read
// in the process.
//
// A caller that holds a slot lock hands its operation over and goes on; a failure is then printed
// by the writer under the caller's boundary name. A caller that holds no slot lock waits until its
// operation is done and gets its failure thrown.
//
// A write or deletion handed over while an earlier one of the same record still waits in the
// queue takes that one's place (the record ends in the last content either way), so a stream of
// writes to a few records never piles up, and no record waits behind its own rewrites.
//
// A write made to keep trying that fails is kept: reads of its record go on seeing its content,
// and it is tried again at the writer's next operation and, once kRetryMs have passed, at
// retryKept, until it lands or a newer write or deletion of the record takes its place. Its
// failure is printed once for each new reason, and keptFailure tells it until the record lands.
//
// Writes that belong together (writeTogether) are handed over at once, side by side at the end of
// the queue (an earlier operation of one of their records that still waits leaves it), so that
// the writer takes them in one batch and does them back to back, in their order; one of them is
// not tried while an earlier one has failed in that batch, but kept with it under its failure and
// tried again with it.
#include <sys/types.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/Files.h"
#include "platform/Text.h"

namespace qel {

// How a record is written (RecordWriter::write).
struct RecordWriteOptions {
  mode_t mode = 0600;       // the file's permissions
  bool keepTrying = false;  // a failure keeps the write to be tried again (RecordWriter)
};

// One write of RecordWriter::writeTogether.
struct RecordWrite {
  std::filesystem::path file;
  Bytes data;
};

// The record writer of one slot folder.
class RecordWriter {
 public:
  // Records larger than this, and numbered records (the icon cache), are not kept in memory; the
  // kept copies of one writer never hold more than kKeepTotal bytes.
  static constexpr size_t kKeepBytes = 4096;
  static constexpr size_t kKeepTotal = 256 * 1024;
  // How long a failed write made to keep trying waits for its next try (retryKept).
  static constexpr int64_t kRetryMs = 3000;

  // The writer of slot folder k (1 to 6), made at first use and living as long as the process.
  static RecordWriter& of(int k);
  // Waits until every operation handed to any writer so far is done.
  static void flushAll();

  // wait: the caller holds no slot lock; it waits for the operation and gets its failure.
  void write(const std::filesystem::path& file, Bytes data, bool wait, const char* boundary,
             RecordWriteOptions options = {});
  // Writes that belong together (an account and its password), owner-only and made to keep
  // trying: taken by the writer in one batch and done back to back in this order, a write not
  // tried while an earlier one of them has not landed (it waits with it, tried again with it).
  void writeTogether(std::vector<RecordWrite> writes, bool wait, const char* boundary);
  // Deletes the file (a file or an empty folder); failures are ignored.
  void remove(const std::filesystem::path& file, bool wait);
  // Deletes every entry of the folder whose name begins with an ASCII digit (a folder only when
  // empty); a missing folder is skipped. A failure to list the folder is the operation's failure.
  void removeNumbered(const std::filesystem::path& folder, bool wait, const char* boundary);
  // Removes the temporary files that ended writes left in the folder (the file of a write under
  // way, in this process or another, stays) and makes the folder, its parent and its regular
  // files owner-only (0700, 0600). A missing folder is skipped.
  void tidy(const std::filesystem::path& folder, bool wait, const char* boundary);
  // The file as reads must see it: a pending operation's outcome, the kept copy, or the disk
  // (none for a file larger than mostBytes, as readWholeFile refuses it; kept as none). What the
  // disk gave is kept unless a write or deletion of the file, or a tidy of its folder, was
  // handed over during the read.
  std::optional<Bytes> read(const std::filesystem::path& file, size_t mostBytes);
  // Whether the file, as its last read from the disk found it, is there but cannot be read (a
  // permission, an input error); false once a write or deletion of it is handed over.
  bool unreadable(const std::filesystem::path& file);
  // Waits until every operation handed over so far is done.
  void flush();
  // The failure of the file's last try, while its write made to keep trying has not landed;
  // none once it has, or when none failed. For a write kept untried behind an earlier one
  // handed over with it, that one's failure (its file named).
  std::optional<FileFailure> keptFailure(const std::filesystem::path& file);
  // Tries the failed writes made to keep trying again, once kRetryMs have passed since the last
  // failure (now: at once).
  void retryKept(bool now);

  // Tests: forgets the failed writes made to keep trying of every writer, as the process's end
  // does, so that none lands in a folder that a later test makes anew.
  static void dropKeptForTests();
  // Tests: called on the writer's thread before each file write.
  static void setBeforeWrite(std::function<void(const std::filesystem::path&)> hook);
  // Tests: called on the reading thread after each read of the disk, before what it gave is
  // taken in.
  static void setAfterDiskRead(std::function<void(const std::filesystem::path&)> hook);
  // Tests: called on the writer's thread with the files of each batch it takes, in the order it
  // does them, before it does them.
  static void setOnBatch(std::function<void(const std::vector<std::filesystem::path>&)> hook);

  struct Op;

 private:
  RecordWriter() = default;
  // Hands the operations over at once (together: writes that belong together, queued side by
  // side) and waits for those waited for.
  void issue(const std::vector<std::shared_ptr<Op>>& ops, bool together = false);
  // Makes the operation what reads of its file see; false when an earlier operation of the file
  // takes it in its place in the queue.
  bool place(const std::shared_ptr<Op>& op, bool together);
  void run();
  // held: a write not tried, as an earlier one handed over with it failed with the failure.
  void finish(const std::shared_ptr<Op>& op, const FileFailure& failure, bool held);
  void requeueKept();
  // Whether the content is kept.
  bool keep(const std::string& key, const std::optional<Bytes>& content);
  void forget(const std::string& key);
  // Ends a read of the file from the disk; whether a write or deletion of the file was handed
  // over since it began (changesBefore).
  bool endDiskRead(const std::string& key, uint64_t changesBefore);

  std::mutex m_;
  std::condition_variable work_, done_;
  bool started_ = false;
  std::deque<std::shared_ptr<Op>> queue_;
  // The latest operation on a file, until it is done (a failed write made to keep trying: until
  // a try lands or a newer operation takes its place): what reads of the file see.
  std::unordered_map<std::string, std::shared_ptr<Op>> pending_;
  // The failed writes made to keep trying, each still its file's latest operation until a newer
  // one takes its place, and when they are tried again.
  std::vector<std::shared_ptr<Op>> retries_;
  int64_t retryAtMs_ = 0;
  // Folders with deletions of numbered entries pending, and how many.
  std::unordered_map<std::string, int> numberedPending_;
  std::unordered_map<std::string, std::optional<Bytes>> kept_;
  // Kept as none: there, but not to be read.
  std::unordered_set<std::string> unreadable_;
  size_t keptBytes_ = 0;
  // The reads of the disk under way, by file: how many, and the writes and deletions of the file
  // handed over since the first of them began.
  struct DiskReads {
    int readers = 0;
    uint64_t changes = 0;
  };
  std::unordered_map<std::string, DiskReads> reading_;
  uint64_t appended_ = 0;   // operations queued; each one's seq
  uint64_t completed_ = 0;  // the seq of the last one done
};

}  // namespace qel
