#include "platform/RecordWriter.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/GameError.h"

namespace qel {

namespace fs = std::filesystem;

namespace {

std::array<std::atomic<RecordWriter*>, 6> g_writers{};

using FileHook = std::function<void(const fs::path&)>;

std::mutex& hookMutex() {
  static std::mutex m;
  return m;
}
FileHook& beforeWrite() {
  static FileHook hook;
  return hook;
}
FileHook& afterDiskRead() {
  static FileHook hook;
  return hook;
}
using BatchHook = std::function<void(const std::vector<fs::path>&)>;
BatchHook& onBatch() {
  static BatchHook hook;
  return hook;
}
template <class Hook>
void setHook(Hook& hook, Hook to) {
  std::lock_guard<std::mutex> g(hookMutex());
  hook = std::move(to);
}
// Called outside the hook lock, so that a hook may hand operations over.
template <class Hook, class Arg>
void callHook(const Hook& hook, const Arg& arg) {
  Hook now;
  {
    std::lock_guard<std::mutex> g(hookMutex());
    now = hook;
  }
  if (now) now(arg);
}

bool numbered(const fs::path& file) {
  std::string n = file.filename().string();
  return !n.empty() && n[0] >= '0' && n[0] <= '9';
}

[[noreturn]] void failList(const fs::path& dir, int err) {
  throw GameError("cannot list " + dir.string() + ": " + std::strerror(err));
}

// The names of a folder's entries; false when the folder is missing or not a folder.
bool listFolder(const fs::path& dir, std::vector<std::string>& names) {
  struct stat sb {};
  if (::stat(dir.c_str(), &sb) != 0 || !S_ISDIR(sb.st_mode)) return false;
  DIR* d = ::opendir(dir.c_str());
  if (!d) failList(dir, errno);
  errno = 0;
  while (dirent* e = ::readdir(d)) {
    if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
      names.emplace_back(e->d_name);
  }
  int err = errno;
  ::closedir(d);
  if (err) failList(dir, err);
  return true;
}

void removeNumberedEntries(const fs::path& dir) {
  std::vector<std::string> names;
  if (!listFolder(dir, names)) return;
  // remove() deletes a file or an empty folder; a failure is ignored.
  for (const auto& n : names)
    if (numbered(n)) ::remove((dir / n).c_str());
}

// A real folder (not a link to one) made owner-only; failures are ignored.
void ownerOnlyFolder(const fs::path& dir) {
  struct stat sb {};
  if (::lstat(dir.c_str(), &sb) == 0 && S_ISDIR(sb.st_mode) && (sb.st_mode & 07777) != 0700)
    ::chmod(dir.c_str(), 0700);
}

void tidyFolder(const fs::path& dir) {
  ownerOnlyFolder(dir.parent_path());
  ownerOnlyFolder(dir);
  std::vector<std::string> names;
  if (!listFolder(dir, names)) return;
  for (const auto& n : names) {
    fs::path p = dir / n;
    struct stat sb {};
    if (::lstat(p.c_str(), &sb) != 0 || !S_ISREG(sb.st_mode)) continue;
    if (n.starts_with(kTempFilePrefix))
      removeAbandonedTempFile(p);
    else if ((sb.st_mode & 07777) != 0600)
      ::chmod(p.c_str(), 0600);
  }
}

}  // namespace

struct RecordWriter::Op {
  enum class Kind { write, remove, removeNumbered, tidy };
  Kind kind = Kind::write;
  fs::path path;  // the file, or the folder of removeNumbered and tidy
  std::string key;
  Bytes data;
  mode_t mode = 0600;
  const char* boundary = "RMS";
  bool wait = false;
  bool keepTrying = false;
  // The failure of the last try of the file's write made to keep trying, which this operation
  // tries again or took the place of: not landed since (an empty text: none).
  FileFailure failure;
  // The write handed over together before this one: this one is not tried while that one has
  // failed in their batch.
  std::shared_ptr<Op> after;
  uint64_t seq = 0;  // its place in the queue
  bool started = false;
  bool done = false;
  std::exception_ptr error;

  bool onOneFile() const { return kind == Kind::write || kind == Kind::remove; }

  void execute() const {
    switch (kind) {
      case Kind::write: {
        callHook(beforeWrite(), path);
        makeFolders(path.parent_path());
        writeFileAtomic(path, data, mode);
        break;
      }
      case Kind::remove: ::remove(path.c_str()); break;
      case Kind::removeNumbered: removeNumberedEntries(path); break;
      case Kind::tidy: tidyFolder(path); break;
    }
  }
};

RecordWriter& RecordWriter::of(int k) {
  if (k < 1 || k > 6) throw GameError("slot number out of range: " + std::to_string(k));
  std::atomic<RecordWriter*>& slot = g_writers[static_cast<size_t>(k - 1)];
  if (RecordWriter* w = slot.load(std::memory_order_acquire)) return *w;
  static std::mutex make;
  std::lock_guard<std::mutex> g(make);
  RecordWriter* w = slot.load(std::memory_order_acquire);
  if (!w) {
    w = new RecordWriter();  // lives as long as the process, as its thread does
    slot.store(w, std::memory_order_release);
  }
  return *w;
}

void RecordWriter::flushAll() {
  for (auto& w : g_writers)
    if (RecordWriter* p = w.load(std::memory_order_acquire)) p->flush();
}

void RecordWriter::dropKeptForTests() {
  for (auto& w : g_writers) {
    RecordWriter* p = w.load(std::memory_order_acquire);
    if (!p) continue;
    std::lock_guard<std::mutex> g(p->m_);
    for (const std::shared_ptr<Op>& kept : p->retries_) {
      auto it = p->pending_.find(kept->key);
      if (it == p->pending_.end() || it->second != kept) continue;
      p->pending_.erase(it);
      p->forget(kept->key);
    }
    p->retries_.clear();
  }
}

void RecordWriter::setBeforeWrite(std::function<void(const fs::path&)> hook) {
  setHook(beforeWrite(), std::move(hook));
}

void RecordWriter::setAfterDiskRead(std::function<void(const fs::path&)> hook) {
  setHook(afterDiskRead(), std::move(hook));
}

void RecordWriter::setOnBatch(std::function<void(const std::vector<fs::path>&)> hook) {
  setHook(onBatch(), std::move(hook));
}

namespace {
std::shared_ptr<RecordWriter::Op> makeOp(RecordWriter::Op::Kind kind, const fs::path& path,
                                         bool wait, const char* boundary) {
  auto op = std::make_shared<RecordWriter::Op>();
  op->kind = kind;
  op->path = path;
  op->wait = wait;
  op->boundary = boundary;
  return op;
}
}  // namespace

void RecordWriter::write(const fs::path& file, Bytes data, bool wait, const char* boundary,
                         RecordWriteOptions options) {
  auto op = makeOp(Op::Kind::write, file, wait, boundary);
  op->data = std::move(data);
  op->mode = options.mode;
  op->keepTrying = options.keepTrying;
  issue({op});
}

void RecordWriter::writeTogether(std::vector<RecordWrite> writes, bool wait, const char* boundary) {
  std::vector<std::shared_ptr<Op>> ops;
  for (RecordWrite& w : writes) {
    auto op = makeOp(Op::Kind::write, w.file, wait, boundary);
    op->data = std::move(w.data);
    op->keepTrying = true;
    if (!ops.empty()) op->after = ops.back();
    ops.push_back(op);
  }
  issue(ops, true);
}

void RecordWriter::remove(const fs::path& file, bool wait) {
  issue({makeOp(Op::Kind::remove, file, wait, "RMS.deleteRMS")});
}

void RecordWriter::removeNumbered(const fs::path& folder, bool wait, const char* boundary) {
  issue({makeOp(Op::Kind::removeNumbered, folder, wait, boundary)});
}

void RecordWriter::tidy(const fs::path& folder, bool wait, const char* boundary) {
  issue({makeOp(Op::Kind::tidy, folder, wait, boundary)});
}

void RecordWriter::issue(const std::vector<std::shared_ptr<Op>>& ops, bool together) {
  std::unique_lock<std::mutex> lk(m_);
  if (!started_) {
    std::thread(&RecordWriter::run, this).detach();
    started_ = true;
  }
  // The writer's next operation tries the kept writes again first.
  requeueKept();
  for (const std::shared_ptr<Op>& op : ops) {
    op->key = op->path.string();
    if (!place(op, together)) continue;
    op->seq = ++appended_;
    queue_.push_back(op);
  }
  work_.notify_one();
  std::exception_ptr error;
  for (const std::shared_ptr<Op>& op : ops) {
    if (!op->wait) continue;
    done_.wait(lk, [&] { return op->done; });
    // The failure is taken out of the operation while the lock is held, so the writer thread
    // holds no share of it afterwards and the exception object ends on this thread.
    std::exception_ptr failed = std::exchange(op->error, nullptr);
    if (!error) error = failed;
  }
  lk.unlock();
  if (error) std::rethrow_exception(error);
}

bool RecordWriter::place(const std::shared_ptr<Op>& op, bool together) {
  if (op->onOneFile()) {
    // What a read of the file under way found is not taken in. (removeNumbered changes numbered
    // files only, which are never kept.)
    if (auto r = reading_.find(op->key); r != reading_.end()) ++r->second.changes;
    auto it = pending_.find(op->key);
    if (it != pending_.end()) {
      const std::shared_ptr<Op> old = it->second;
      // An earlier operation of the file that has not started and that nobody waits for takes
      // the new content in its place in the queue, so no record waits behind its own rewrites;
      // writes handed over together go side by side at the end instead, and it leaves the queue.
      if (!op->wait && !old->wait && !old->started && old->onOneFile()) {
        if (together) {
          if (auto q = std::find(queue_.begin(), queue_.end(), old); q != queue_.end())
            queue_.erase(q);
        } else {
          old->kind = op->kind;
          old->data = std::move(op->data);
          old->mode = op->mode;
          old->boundary = op->boundary;
          old->keepTrying = op->keepTrying;
          return false;
        }
      }
      op->failure = old->failure;
    }
    pending_[op->key] = op;
  } else if (op->kind == Op::Kind::tidy) {
    // A tidy may make a file of the folder readable: reads under way there are not taken in.
    for (auto& [key, r] : reading_)
      if (fs::path(key).parent_path() == op->path) ++r.changes;
  } else if (op->kind == Op::Kind::removeNumbered) {
    for (auto& [key, p] : pending_)
      if (fs::path(key).parent_path() == op->path && numbered(key)) p = op;
    ++numberedPending_[op->key];
  }
  return true;
}

void RecordWriter::run() {
  for (;;) {
    // All that waits is taken at once, so the records end as they stood at one moment.
    std::deque<std::shared_ptr<Op>> batch;
    {
      std::unique_lock<std::mutex> lk(m_);
      work_.wait(lk, [&] { return !queue_.empty(); });
      batch.swap(queue_);
      for (auto& op : batch) op->started = true;
    }
    {
      std::vector<fs::path> files;
      for (const std::shared_ptr<Op>& op : batch) files.push_back(op->path);
      callHook(onBatch(), files);
    }
    // The operations of the batch that failed or were held, with the failure.
    std::unordered_map<const Op*, FileFailure> failed;
    for (const std::shared_ptr<Op>& op : batch) {
      const auto heldBy = op->keepTrying && op->after ? failed.find(op->after.get()) : failed.end();
      const bool held = heldBy != failed.end();
      if (!held) {
        try {
          op->execute();
        } catch (...) {
          op->error = std::current_exception();
        }
      }
      FileFailure failure;
      if (held) failure = heldBy->second;
      if (op->error) {
        // A write made to keep trying says a failure again only for a new reason. Its failure
        // of before was set before it was queued.
        const bool told = op->keepTrying;
        failure.file = op->path;
        try {
          std::rethrow_exception(op->error);
        } catch (const std::exception& e) {
          failure.text = e.what();
          if (const auto* refused = dynamic_cast<const FileError*>(&e))
            failure.error = refused->error();
          if (!op->wait && !(told && failure.text == op->failure.text))
            printBoundary(op->boundary, e);
        } catch (...) {
          failure.text = "unknown failure";
          if (!op->wait && !(told && failure.text == op->failure.text))
            printBoundaryUnknown(op->boundary);
        }
      }
      if (held || op->error) failed.emplace(op.get(), failure);
      {
        std::lock_guard<std::mutex> g(m_);
        finish(op, failure, held);
      }
      done_.notify_all();
    }
  }
}

void RecordWriter::finish(const std::shared_ptr<Op>& op, const FileFailure& failure, bool held) {
  completed_ = op->seq;
  op->done = true;
  if (op->onOneFile()) {
    auto it = pending_.find(op->key);
    const bool latest = it != pending_.end() && it->second == op;
    if (latest && (op->error || held) && op->keepTrying && op->kind == Op::Kind::write) {
      // Kept as the file's latest operation, which reads see, until a try lands.
      op->failure = failure;
      retries_.push_back(op);
      retryAtMs_ = Clock::now() + kRetryMs;
      return;
    }
    if (latest) pending_.erase(it);
    if (held) return;  // not tried: the disk holds what it held
    if (op->error)
      forget(op->key);  // the disk holds whatever it held: read it again
    else if (op->kind == Op::Kind::write)
      keep(op->key, op->data);
    else
      keep(op->key, std::nullopt);
  } else if (op->kind == Op::Kind::removeNumbered) {
    for (auto it = pending_.begin(); it != pending_.end();)
      it = it->second == op ? pending_.erase(it) : std::next(it);
    if (--numberedPending_[op->key] <= 0) numberedPending_.erase(op->key);
  }
}

void RecordWriter::requeueKept() {
  if (retries_.empty()) return;
  // Each kept write's new try, so that writes kept together are tried again together.
  std::unordered_map<const Op*, std::shared_ptr<Op>> tries;
  for (const std::shared_ptr<Op>& kept : retries_) {
    auto it = pending_.find(kept->key);
    if (it == pending_.end() || it->second != kept) continue;  // a newer one took its place
    auto again = makeOp(Op::Kind::write, kept->path, false, kept->boundary);
    again->key = kept->key;
    again->data = kept->data;
    again->mode = kept->mode;
    again->keepTrying = true;
    again->failure = kept->failure;
    if (kept->after)
      if (auto a = tries.find(kept->after.get()); a != tries.end()) again->after = a->second;
    again->seq = ++appended_;
    tries.emplace(kept.get(), again);
    it->second = again;
    queue_.push_back(again);
  }
  retries_.clear();
  work_.notify_one();
}

void RecordWriter::retryKept(bool now) {
  std::lock_guard<std::mutex> g(m_);
  if (retries_.empty() || (!now && Clock::now() < retryAtMs_)) return;
  requeueKept();
}

std::optional<FileFailure> RecordWriter::keptFailure(const fs::path& file) {
  std::lock_guard<std::mutex> g(m_);
  auto it = pending_.find(file.string());
  if (it == pending_.end() || it->second->failure.text.empty()) return std::nullopt;
  return it->second->failure;
}

void RecordWriter::forget(const std::string& key) {
  unreadable_.erase(key);
  auto it = kept_.find(key);
  if (it == kept_.end()) return;
  if (it->second) keptBytes_ -= it->second->size();
  kept_.erase(it);
}

bool RecordWriter::keep(const std::string& key, const std::optional<Bytes>& content) {
  forget(key);
  if (numbered(key) || (content && content->size() > kKeepBytes)) return false;
  size_t size = content ? content->size() : 0;
  if (keptBytes_ + size > kKeepTotal) {
    kept_.clear();
    unreadable_.clear();
    keptBytes_ = 0;
  }
  kept_.emplace(key, content);
  keptBytes_ += size;
  return true;
}

bool RecordWriter::endDiskRead(const std::string& key, uint64_t changesBefore) {
  auto it = reading_.find(key);
  const bool changed = it->second.changes != changesBefore;
  if (--it->second.readers == 0) reading_.erase(it);
  return changed;
}

std::optional<Bytes> RecordWriter::read(const fs::path& file, size_t mostBytes) {
  std::string key = file.string();
  uint64_t changesBefore;
  {
    std::lock_guard<std::mutex> g(m_);
    if (auto it = pending_.find(key); it != pending_.end()) {
      const Op& op = *it->second;
      if (op.kind == Op::Kind::write) return op.data;
      return std::nullopt;
    }
    if (numbered(file) && numberedPending_.count(file.parent_path().string())) return std::nullopt;
    if (auto it = kept_.find(key); it != kept_.end()) return it->second;
    DiskReads& r = reading_[key];
    ++r.readers;
    changesBefore = r.changes;
  }
  bool cannotRead = false;
  std::optional<Bytes> disk;
  try {
    disk = readWholeFile(file, mostBytes, &cannotRead);
    callHook(afterDiskRead(), file);
  } catch (...) {
    std::lock_guard<std::mutex> g(m_);
    endDiskRead(key, changesBefore);
    throw;
  }
  std::lock_guard<std::mutex> g(m_);
  // A newer write or deletion of the file is never shadowed by what the disk held before it;
  // what was handed over for other files leaves this read's outcome as it found it.
  if (!endDiskRead(key, changesBefore) && keep(key, disk) && cannotRead) unreadable_.insert(key);
  return disk;
}

bool RecordWriter::unreadable(const fs::path& file) {
  std::string key = file.string();
  std::lock_guard<std::mutex> g(m_);
  return !pending_.count(key) && unreadable_.count(key);
}

void RecordWriter::flush() {
  std::unique_lock<std::mutex> lk(m_);
  uint64_t target = appended_;
  done_.wait(lk, [&] { return completed_ >= target; });
}

}  // namespace qel
