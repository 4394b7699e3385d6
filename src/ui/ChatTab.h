#pragma once
// One chat conversation tab.
//
// Minimal form for the menus and the dispatcher: the tab's name and kind and its lines, oldest
// first, at most kMaxLines (the first line is never trimmed). Lines are not wrapped yet.
#include <string>

#include "platform/MyVector.h"

namespace qel {

class ChatTab {
 public:
  static constexpr int kMaxLines = 50;

  std::string ownerName;  // the tab's name, the menu caption
  int type = 0;           // 0 public, 1 party, 2 private, 3 world, 4 clan
  MyVector<std::string> contents;

  // A message: the header "c3@" and the sender, then "c0" and the text.
  void gameAA(const std::string& sender, const std::string& text);
  // One line as given.
  void gameAA(const std::string& line);
  // Trims the history to kMaxLines, removing the line after the first.
  void gameAA();
};

}  // namespace qel
