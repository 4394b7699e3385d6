#pragma once
// The chat tabs of a slot.
//
// Minimal form for the menus and the dispatcher: the tab list, the list of names with unread
// lines, the current tab, the lookups and adds, the two block switches and the two news flags.
// The chat subsystem makes the fixed tabs.
#include <memory>
#include <string>

#include "platform/MyVector.h"
#include "ui/ChatTab.h"

namespace qel {

class ChatManager;

struct ChatManagerState {
  std::shared_ptr<ChatManager> instance;
  // Kept when the manager is made anew.
  bool blockGlobalChat = false;   // received world chat is dropped
  bool blockPrivateChat = false;  // received private chat marks no name unread
  bool isMessageClan = false;     // a clan line came while the clan tab was not shown
  bool isMessagePt = false;       // a party line came while the party tab was not shown
};

class ChatManager {
 public:
  static ChatManager& gI();
  static ChatManagerState& st();

  MyVector<std::shared_ptr<ChatTab>> chatTabs;
  MyVector<std::string> waitList;  // names whose tabs have unread lines
  int currentTabIndex = 0;

  // Adds a message to the first tab of the name, a new private tab when there is none.
  void gameAA(const std::string& tabName, const std::string& sender, const std::string& text);
  // A new private tab for the name, at the end of the list.
  std::shared_ptr<ChatTab> gameAB(const std::string& name);
  // Puts the name on the wait list unless it is there.
  void gameAC(const std::string& name);
  // The current tab, or none while the list holds no tab at that position.
  std::shared_ptr<ChatTab> gameAE() const;

  // The first tab whose ownerName is the name, or none.
  std::shared_ptr<ChatTab> gameAA(const std::string& name) const;
  // Whether the name is on the wait list.
  bool gameAD(const std::string& name) const;
  // Removes the first equal entry of the wait list.
  void gameAE(const std::string& name);
};

}  // namespace qel
