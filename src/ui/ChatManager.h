#pragma once
// The chat tabs of a slot.
//
// Minimal form for the menus: the tab list, the list of names with unread lines, and the lookups
// the chat-tab menu uses. The chat subsystem makes the fixed tabs.
#include <memory>
#include <string>

#include "platform/MyVector.h"
#include "ui/ChatTab.h"

namespace qel {

class ChatManager;

struct ChatManagerState {
  std::shared_ptr<ChatManager> instance;
};

class ChatManager {
 public:
  static ChatManager& gI();

  MyVector<std::shared_ptr<ChatTab>> chatTabs;
  MyVector<std::string> waitList;  // names whose tabs have unread lines

  // The first tab whose ownerName is the name, or none.
  std::shared_ptr<ChatTab> gameAA(const std::string& name) const;
  // Whether the name is on the wait list.
  bool gameAD(const std::string& name) const;
  // Removes the first equal entry of the wait list.
  void gameAE(const std::string& name);
};

}  // namespace qel
