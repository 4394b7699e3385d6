/*
 * Gives the tests temporary folders and homes, raw access to files and records, figures from
 * /proc, and waits bounded in real time. TempHome points the home, work and cache folders into a
 * TempDir, so records written through RMS land there. Calls that could hang run on a helper
 * thread: endsWithoutAWriter frees it by opening the FIFO, finishesWithin ends the whole program.
 */
#include "support/TestSupport.h"

#include <fcntl.h>
#include <unistd.h>

#include <sys/syscall.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>

#include "host/GameCanvas.h"
#include "net/Session_ME.h"
#include "platform/Files.h"
#include "platform/GameError.h"
#include "platform/Paths.h"
#include "platform/RMS.h"
#include "platform/RecordWriter.h"
#include "render/GlWindow.h"
#include "ui/ChatPopup.h"
#include "world/Char.h"

namespace qel::test {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  auto base = std::filesystem::temp_directory_path();
  for (;;) {
    auto p = base / ("qel-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::error_code ec;
    // False when the name is already there, as when an earlier process with the same id left its
    // folder behind; counter has moved on, so the next round tries a new name.
    if (std::filesystem::create_directory(p, ec)) {
      path_ = p;
      break;
    }
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

TempHome::TempHome() {
  setHomeDir(dir_.path());
  setWorkDir(dir_.path());
  setCacheDir(dir_.path() / "cache");
}

TempHome::~TempHome() {
  RMS::flush();  // nothing is written into the folder once it is gone
  RecordWriter::dropKeptForTests();
  setHomeDir({});
  setWorkDir({});
  setCacheDir({});
}

std::filesystem::path TempHome::slotFolder(int k) const {
  return dir_.path() / "Qel" / ("game" + std::to_string(k));
}

std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::filesystem::path& p, std::string_view content) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

void writeFile(const std::filesystem::path& p, const Bytes& content) {
  writeFile(p, std::string_view(reinterpret_cast<const char*>(content.data()), content.size()));
}

void refuseRecordWrites(bool refuse) {
  RMS::flush();
  std::error_code ignored;
  std::filesystem::remove_all(RMS::folder(), ignored);
  if (refuse) writeFile(RMS::folder(), std::string_view("not a folder"));
}

std::vector<std::string> tempFiles(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    std::string n = e.path().filename().string();
    if (n.starts_with(kTempFilePrefix)) names.push_back(n);
  }
  return names;
}

int threadId() {
  return static_cast<int>(::syscall(SYS_gettid));
}

bool threadSleeping(int tid) {
  std::string stat = readFile("/proc/self/task/" + std::to_string(tid) + "/stat");
  // The thread's name stands in brackets and may hold blanks or a ')' itself, so the last one is
  // sought: in "42 (a) b) S 1" the state letter is two places behind it. A thread that is gone
  // reads as empty and gives false.
  size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'S';
}

uint64_t bytesRead() {
  std::ifstream in("/proc/self/io");
  std::string key;
  uint64_t value = 0;
  while (in >> key >> value)
    if (key == "rchar:") return value;
  ADD_FAILURE() << "no rchar in /proc/self/io";
  return 0;
}

void writeSparse(const std::filesystem::path& file, std::string_view front, uint64_t size) {
  writeFile(file, front);
  // Growing a file this way leaves a hole that reads as zeros; a size below front's length would
  // cut front short instead.
  ASSERT_EQ(::truncate(file.c_str(), static_cast<off_t>(size)), 0) << file << " " << size;
}

void writeSparseRecord(std::string_view name, std::string_view front, uint64_t size) {
  // Saved larger than a kept copy first, so that nothing of it stays in memory.
  RMS::saveRMS(name, Bytes(RecordWriter::kKeepBytes + 1, 'x'));
  // The queued write has to land first, or it could replace the sparse file later.
  RMS::flush();
  const std::filesystem::path file = RMS::folder() / std::string(name);
  std::filesystem::remove(file);
  writeSparse(file, front, size);
}

std::string tooLargeLine(std::string_view name, uint64_t size, uint64_t bound) {
  return "refused " + (RMS::folder() / std::string(name)).string() + ": " + std::to_string(size) +
         " bytes, more than the " + std::to_string(bound) + " it may hold";
}

bool endsWithoutAWriter(const std::filesystem::path& fifo, const std::function<void()>& work,
                        int timeoutMs) {
  std::mutex m;
  std::condition_variable cv;
  bool ended = false;
  std::thread t([&] {
    work();
    std::lock_guard<std::mutex> g(m);
    ended = true;
    cv.notify_all();
  });
  std::unique_lock<std::mutex> lk(m);
  // Fixed before the FIFO is opened from here, so work that needed that help still counts as late.
  bool inTime = cv.wait_for(lk, std::chrono::milliseconds(timeoutMs), [&] { return ended; });
  for (int i = 0; i < 100 && !ended; ++i) {
    lk.unlock();
    // Without a reader this open fails at once instead of blocking; with one, it releases the
    // reader's open, and the close then gives it end of file. The lock is off meanwhile so that
    // the thread can set ended.
    int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
    lk.lock();
    cv.wait_for(lk, std::chrono::milliseconds(100), [&] { return ended; });
  }
  lk.unlock();
  t.join();
  return inTime;
}

void setCanvasSize(int w, int h) {
  auto& c = GameCanvas::st();
  c.w = w;
  c.h = h;
  c.hw = w / 2;
  c.hh = h / 2;
}

bool eventually(const std::function<bool()>& cond, int timeoutMs) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < end) {
    if (cond()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Looks once more, so cond is tried even with a timeout of 0 and a change during the last sleep
  // counts.
  return cond();
}

// scope_ is built before the body, so a function try block is needed to catch its failure; a
// constructor's handler cannot swallow the error.
SlotLock::SlotLock(Slot& slot, int timeoutMs) try
    : scope_(slot, std::chrono::milliseconds(timeoutMs)) {
} catch (const GameError& e) {
  ADD_FAILURE() << e.what();
  throw;
}

void finishesWithin(int timeoutMs, const char* what, const std::function<void()>& f) {
  struct Shared {
    std::mutex m;
    std::condition_variable cv;
    bool done = false;
  };
  auto shared = std::make_shared<Shared>();
  // f can be held by reference: this function returns only after the join, or else ends the
  // process.
  std::thread t([shared, &f] {
    guard("finishesWithin", f);
    std::lock_guard<std::mutex> g(shared->m);
    shared->done = true;
    shared->cv.notify_all();
  });
  std::unique_lock<std::mutex> lk(shared->m);
  if (!shared->cv.wait_for(lk, std::chrono::milliseconds(timeoutMs),
                           [&] { return shared->done; })) {
    ADD_FAILURE() << what << " did not return within " << timeoutMs << " ms";
    std::fflush(stdout);
    std::fprintf(stderr, "%s did not return within %d ms: ending the test program\n", what,
                 timeoutMs);
    std::fflush(stderr);
    // Runs no destructors, which would take away objects the stuck call still uses; hence the
    // flushes by hand above.
    std::_Exit(1);
  }
  lk.unlock();
  t.join();
}

void shutDownSession(Session_ME& session) {
  finishesWithin(60'000, "the session's shutdown", [&session] { session.shutdown(); });
}

std::filesystem::path buildTree() {
  // /b/tests/prog gives /b, whatever the working directory.
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
}

std::filesystem::path galleryFolder() {
  return buildTree() / "gallery";
}

void keepWindowSystemLoaded() {
  // Mesa's software rasteriser draws on worker threads whose locking the thread sanitizer cannot
  // see; the first window loads it, so it is told here too.
  ::setenv("LP_NUM_THREADS", "0", 0);
  [[maybe_unused]] static GlWindow* keep =
      new GlWindow({.width = 1, .height = 1, .title = "keep", .visible = false});
}

std::string ownBubble() {
  // Holds a share of the bubble, so it lives through the loop even if the character drops it.
  std::shared_ptr<ChatPopup> b = Char::gI().chatPopup;
  std::string text;
  if (!b) return text;
  for (const std::string& line : b->says) text += (text.empty() ? "" : " ") + line;
  return text;
}

}  // namespace qel::test
