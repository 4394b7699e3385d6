#pragma once
// The client keeps one window, one zoom level, one display size and one font set per process; a
// test program runs fixtures of many zoom levels, sizes and windows in one process, in any order.
// A fixture holds a ProcessStateScope over each test (declared before its other members): what it
// found is put back at the end, and the pictures and fonts cached across tests are dropped at
// both ends, so that each test meets the process as a fresh client would.
#include <thread>
#include <utility>

namespace qel::test {

// Drops the pictures the render layer caches by path and by bytes, the colour texels, the fonts
// and their faces: the next use builds the fonts for the zoom level in force then.
void dropCachedPictures();

// Saves the display's zoom level and size, the window thread and the texture pages switch, and
// drops the cached pictures; at the end puts them back and drops the pictures again.
class ProcessStateScope {
 public:
  ProcessStateScope();
  ~ProcessStateScope();
  ProcessStateScope(const ProcessStateScope&) = delete;
  ProcessStateScope& operator=(const ProcessStateScope&) = delete;

 private:
  int zoom_;
  std::pair<int, int> size_;
  std::thread::id windowThread_;
  bool pages_;
};

}  // namespace qel::test
