#pragma once
// Marks the running thread as its slot's message reader while alive. The reader never waits:
// a wait asked for on it (a reply gate) ends at once.
namespace qel {

// The reader-thread mark of the running thread, set while alive.
class ReaderThread {
 public:
  ReaderThread();
  ~ReaderThread();
  ReaderThread(const ReaderThread&) = delete;
  ReaderThread& operator=(const ReaderThread&) = delete;

  // True on a thread marked as a reader.
  static bool isCurrent();

 private:
  bool previous_;
};

}  // namespace qel
