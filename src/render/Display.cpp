/*
 * Holds the zoom level and logical size in separate relaxed atomics, so threads can read them
 * without a lock.
 */
#include "render/Display.h"

#include <atomic>
#include <string>

#include "platform/GameError.h"

namespace qel {

namespace {
std::atomic<int> gZoom{1};
// Both sizes read 0 until setSize runs.
std::atomic<int> gWidth{0};
std::atomic<int> gHeight{0};
}  // namespace

int Display::zoomLevel() {
  return gZoom.load(std::memory_order_relaxed);
}

void Display::setZoomLevel(int zoom) {
  // Checked before the store, so a rejected 5 leaves the earlier zoom in place.
  if (zoom < 1 || zoom > 4) throw GameError("zoom level out of range: " + std::to_string(zoom));
  gZoom.store(zoom, std::memory_order_relaxed);
}

int Display::WIDTH() {
  return gWidth.load(std::memory_order_relaxed);
}
int Display::HEIGHT() {
  return gHeight.load(std::memory_order_relaxed);
}

void Display::setSize(int width, int height) {
  gWidth.store(width, std::memory_order_relaxed);
  gHeight.store(height, std::memory_order_relaxed);
}

}  // namespace qel
