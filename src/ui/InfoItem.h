#pragma once
// One notice of the server-notice ticker and the personal notice strip: text, font (which gives
// the colour) and hold time; and the notice line both run, one notice at a time from a short
// queue: slide in from the right, hold at the left, scroll out to the left, pause, take the next.
//
// Posters on any thread of the slot and the window thread's update and paint all hold the slot
// lock, so a post, a merge and a take never interleave.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/MyVector.h"

namespace qel {

class mFont;

// One notice of the notice ticker and the personal notice strip.
class InfoItem {
 public:
  // White, held 20 updates.
  explicit InfoItem(std::string s);
  InfoItem(std::string s, const mFont* f, int speed) : s(std::move(s)), f(f), speed(speed) {}

  std::string s;
  const mFont* f = nullptr;
  int speed = 20;  // hold time: the text stays still for speed + 1 updates
};

// The queue and the cycle of one notice line. p1: 0 slide in, 2 hold, 3 scroll out, 4 pause,
// 5 take next.
struct NoticeLine {
  static constexpr int kMaxWaiting = 11;
  // A merge never makes a notice longer than this (UTF-16 units); the text is queued instead.
  static constexpr int kMaxMerged = 200;
  // A notice keeps this many characters of its text (cut when it is posted): it scrolls by in
  // a few seconds and costs a frame no more than a short one.
  static constexpr size_t kMaxShown = 500;

  std::shared_ptr<InfoItem> info;  // shown, or the last shown until the next take
  MyVector<std::shared_ptr<InfoItem>> infoWaitToShow;  // oldest first
  int x = 0;
  int p1 = 5;
  int p2 = 0;
  int strWidth = 0;
  int limLeft = 2;

  // Drops a repeat of the shown or the last waiting text, merges a text sharing the first 8
  // characters into the shown notice (while it slides in or holds) or into the last waiting
  // one; true when the text was absorbed. With digitsStop the merge point stops at a digit of t.
  bool absorb(const std::string& t, bool digitsStop);
  // Appends a notice, losing the oldest waiting one when kMaxWaiting wait.
  void queue(std::shared_ptr<InfoItem> item);
  // One tick of the cycle on a line of width w; the fast scroll step starts once the text's end
  // is more than `margin` pixels inside the right edge. True when a take found the queue empty.
  bool step(int w, int margin);
};

}  // namespace qel
