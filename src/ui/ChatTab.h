#pragma once
// One chat conversation tab.
//
// Minimal form for the menus: the tab's name and kind.
#include <string>

namespace qel {

class ChatTab {
 public:
  std::string ownerName;  // the tab's name, the menu caption
  int type = 0;           // the fixed tabs have 0, 1, 3 and 4; a private conversation 2
};

}  // namespace qel
