#pragma once
// Helpers shared by the test programs.
#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "platform/Slot.h"
#include "platform/Text.h"

namespace qel {
class Session_ME;
}

namespace qel::test {

// Bytes from small integers (-128 to 255; 0x80 to 0xFF become their signed values).
inline Bytes bytes(std::initializer_list<int> values) {
  Bytes out;
  for (int v : values) out.push_back(static_cast<int8_t>(v));
  return out;
}

// An environment variable set (unset for nullptr) for the life of the object, then put back.
class EnvScope {
 public:
  EnvScope(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  EnvScope(const char* name, const std::string& value) : EnvScope(name, value.c_str()) {}
  ~EnvScope() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  EnvScope(const EnvScope&) = delete;
  EnvScope& operator=(const EnvScope&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A fresh folder under the system's temporary folder, removed with its content at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// A temporary folder used as the home folder and the working directory while alive, so that
// records and screenConfig.txt never touch the real ones.
class TempHome {
 public:
  TempHome();
  ~TempHome();
  const std::filesystem::path& path() const { return dir_.path(); }
  // homeDir()/Qel/game<k>.
  std::filesystem::path slotFolder(int k) const;

 private:
  TempDir dir_;
};

// A file's whole content (empty when it cannot be read), and a file written whole, its folders
// made first.
std::string readFile(const std::filesystem::path& p);
void writeFile(const std::filesystem::path& p, std::string_view content);
void writeFile(const std::filesystem::path& p, const Bytes& content);
// Makes the bound slot's record store refuse every write, as a full or read-only disk does and
// in a way root cannot pass: a plain file where the slot folder stands. Off gives it no folder
// at all, which the next write makes. Pending writes end first either way.
void refuseRecordWrites(bool refuse);
// The names of the temporary files of record writes in the folder (kTempFilePrefix).
std::vector<std::string> tempFiles(const std::filesystem::path& folder);

// The running thread's system id, and whether a thread of this process is asleep in the kernel
// (blocked in a read, a poll, a wait), read from /proc.
int threadId();
bool threadSleeping(int tid);

// The bytes this process has read through system calls so far (/proc/self/io).
uint64_t bytesRead();
// A file of size bytes that holds front at its start and nothing stored behind it (sparse).
void writeSparse(const std::filesystem::path& file, std::string_view front, uint64_t size);
// The bound slot's record of the name as such a file, with no copy of it kept in memory, so that
// its next read is a read of the disk; and the line a read prints when it refuses a record of
// that size over the bound.
void writeSparseRecord(std::string_view name, std::string_view front, uint64_t size);
std::string tooLargeLine(std::string_view name, uint64_t size, uint64_t bound);
// Runs work on a thread of its own; true when it ended within timeoutMs. Work that still waits
// then (in an open of the FIFO) gets a writer that opens the FIFO and goes, again and again, so
// that no thread is left blocked behind the test: the thread is joined either way.
bool endsWithoutAWriter(const std::filesystem::path& fifo, const std::function<void()>& work,
                        int timeoutMs = 10'000);

// The build tree of the running test program (test programs live in <build>/tests), and its
// folder "gallery", where the window tests write their pictures.
std::filesystem::path buildTree();
std::filesystem::path galleryFolder();

// The bound slot's canvas size in game pixels (GameCanvas w and h) and its halves (hw, hh).
void setCanvasSize(int w, int h);

// Polls cond (real time) until it holds or timeoutMs passes.
bool eventually(const std::function<bool()>& cond, int timeoutMs = 5000);

// How long a test waits for a slot lock (real time) before it fails.
constexpr int kSlotLockTimeoutMs = 20'000;

// Holds the slot lock like SlotScope, waiting at most timeoutMs of real time for it. A test that
// cannot get it fails with a message naming the thread that holds it (the failure is thrown, so
// the test ends there).
class SlotLock {
 public:
  explicit SlotLock(Slot& slot, int timeoutMs = kSlotLockTimeoutMs);

 private:
  SlotScope scope_;
};

// The running thread plays the window thread while alive; the previous one is named again at
// the end.
class WindowThreadScope {
 public:
  WindowThreadScope() : previous_(Slot::windowThread()) {
    Slot::setWindowThread(std::this_thread::get_id());
  }
  ~WindowThreadScope() { Slot::setWindowThread(previous_); }
  WindowThreadScope(const WindowThreadScope&) = delete;
  WindowThreadScope& operator=(const WindowThreadScope&) = delete;

 private:
  std::thread::id previous_;
};

// f() with the slot lock held (taken as SlotLock does).
template <class F>
auto locked(Slot& slot, F&& f) {
  SlotLock lock(slot);
  return f();
}

// Runs f on a thread of its own and waits up to timeoutMs of real time for it to return. A call
// that does not return in time (a join that would hang) fails the test naming what, and ends
// the program at once, since what f uses cannot be torn down under it.
void finishesWithin(int timeoutMs, const char* what, const std::function<void()>& f);
// The session's shutdown, through finishesWithin (a minute).
void shutDownSession(Session_ME& session);

// Opens, at the first call, a hidden window kept for the whole program, so that GLFW and the GL
// driver stay loaded while the tests' windows come and go. Window tests only (needs a display).
void keepWindowSystemLoaded();

// The own character's current speech bubble as one text (its lines joined by blanks); empty
// when it has none.
std::string ownBubble();

}  // namespace qel::test
