#pragma once
// The chat tabs of a slot: the four standard tabs (public, party, world, clan, at positions 0 to
// 3, titled in the language in force when the manager is built, each opening with its "c8"
// description lines), then one private tab per partner in order of creation; the current tab;
// the names of partners with unread lines; the two block switches and the two news flags.
//
// Channel lines are filed by their kind into the standard tab of that kind, private lines by the
// partner's name into private tabs only, so a partner named like a title keeps a tab of his own
// and a language switch makes no stray tab. At most kMaxPrivateTabs private tabs: a new partner
// beyond that closes the oldest one that is not current.
//
// Used from the reader, window and auto-play threads, each holding the slot lock; there is no
// lock per tab.
#include <memory>
#include <string>

#include "platform/MyVector.h"
#include "ui/ChatTab.h"

namespace qel {

class ChatManager;

// The chat manager of the slot and the switches it keeps (ChatManager::st()).
struct ChatManagerState {
  // Made on first use; none after logging out, so the next use starts anew.
  std::shared_ptr<ChatManager> instance;
  // Kept when the manager is made anew.
  bool blockGlobalChat = false;   // received world chat is dropped
  bool blockPrivateChat = false;  // received private chat marks no name unread
  bool isMessageClan = false;     // a clan line came while the clan tab was not shown
  bool isMessagePt = false;       // a party line came while the party tab was not shown
};

// The chat tabs of a slot.
class ChatManager {
 public:
  static constexpr int kMaxPrivateTabs = 20;

  static ChatManager& gI();
  static ChatManagerState& st();

  // The four standard tabs with their description lines; position 0 current.
  ChatManager();

  MyVector<std::shared_ptr<ChatTab>> chatTabs;
  MyVector<std::string> waitList;  // names whose tabs have unread lines, no two equal
  int currentTabIndex = 0;

  // A private message: to the private tab of the name, a new one at the end when there is none.
  void addPrivateMessage(const std::string& tabName, const std::string& sender,
                         const std::string& text);
  // A channel message (kind 0, 1, 3 or 4) to the standard tab of that kind; GameError for
  // another kind.
  void addChannelMessage(int kind, const std::string& sender, const std::string& text);
  // A new private tab for the name, at the end of the list (the oldest private tab that is not
  // current is closed first when kMaxPrivateTabs are open).
  std::shared_ptr<ChatTab> openPrivateTab(const std::string& name);
  // Puts the name on the wait list unless it is there.
  void addToWaitList(const std::string& name);
  // The current tab, or none while the list holds no tab at that position.
  std::shared_ptr<ChatTab> currentTab() const;

  // The first tab whose ownerName is the name, or none.
  std::shared_ptr<ChatTab> findTab(const std::string& name) const;
  // The first private tab of the name, or none.
  std::shared_ptr<ChatTab> findPrivate(const std::string& name) const;
  // The standard tab of a kind, or none.
  std::shared_ptr<ChatTab> findStandard(int kind) const;
  // Whether the name is on the wait list.
  bool isOnWaitList(const std::string& name) const;
  // Removes the first equal entry of the wait list.
  void removeFromWaitList(const std::string& name);
  // Closes a tab: takes its name off the wait list and it out of the list, the current position
  // kept inside the list (one back when past the end, the last when that is negative).
  void closeTab(const std::shared_ptr<ChatTab>& tab);
};

}  // namespace qel
