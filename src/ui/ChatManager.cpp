/*
 * Keeps the slot's chat tabs and files each incoming line into one of them. Private lines look up
 * a tab by partner name and open one when there is none; channel lines look up a tab by kind; the
 * tab then wraps the text and refreshes the window. currentTabIndex is a position, so code that
 * removes a tab must bring it back in step under the lock of chatTabs. The tab's name leaves the
 * wait list as well, or it would stay marked unread.
 */
#include "ui/ChatManager.h"

#include "platform/GameError.h"
#include "platform/Slot.h"
#include "render/mFont.h"
#include "ui/mResources.h"

namespace qel {

ChatManagerState& ChatManager::st() {
  return Slot::current().state<ChatManagerState>();
}

ChatManager& ChatManager::gI() {
  auto& s = st();
  if (!s.instance) s.instance = std::make_shared<ChatManager>();
  return *s.instance;
}

ChatManager::ChatManager() {
  const TextTable& t = mResources::t();
  struct Standard {
    const TextList& texts;
    int kind;
  };
  // The order here fixes the positions and differs from the order of the kinds: world is kind 3
  // but stands at position 2, clan is kind 4 at position 3.
  for (const Standard& s :
       {Standard{t.publicChatTexts, ChatTab::kPublic}, Standard{t.partyChatTexts, ChatTab::kParty},
        Standard{t.globalChatTexts, ChatTab::kWorld}, Standard{t.clanChatTexts, ChatTab::kClan}}) {
    auto tab = std::make_shared<ChatTab>();
    // The first text is the title and the loop below starts at 1 for the description lines; an
    // empty list gives an untitled tab without lines.
    tab->ownerName = s.texts.empty() ? std::string() : s.texts[0];
    tab->type = s.kind;
    // No window can show a tab of a manager being built: nothing to follow.
    for (size_t i = 1; i < s.texts.size(); ++i)
      tab->add(mFont::tahoma_7_white().splitByBreakRule("c8" + s.texts[i], ChatTab::kWrapWidth), "",
               "", false);
    chatTabs.addElement(tab);
  }
}

void ChatManager::addPrivateMessage(const std::string& tabName, const std::string& sender,
                                    const std::string& text) {
  std::shared_ptr<ChatTab> tab = findPrivate(tabName);
  if (!tab) tab = openPrivateTab(tabName);
  tab->addMessage(sender, text);
}

void ChatManager::addChannelMessage(int kind, const std::string& sender, const std::string& text) {
  std::shared_ptr<ChatTab> tab = findStandard(kind);
  // Reached for kPrivate too, since findStandard gives none for it.
  if (!tab) throw GameError("no standard chat tab of kind " + std::to_string(kind));
  tab->addMessage(sender, text);
}

std::shared_ptr<ChatTab> ChatManager::openPrivateTab(const std::string& name) {
  auto lock = chatTabs.lock();
  int privateTabs = 0, oldest = -1;
  for (int i = 0; i < chatTabs.size(); ++i) {
    const std::shared_ptr<ChatTab> t = chatTabs.elementAt(i);
    if (!t || t->type != ChatTab::kPrivate) continue;
    ++privateTabs;
    // New tabs go to the end, so the first private tab met is the oldest. With private tabs at 4
    // to 23 and 10 current, 4 is closed and the current position becomes 9; with 4 current, 5 is
    // closed and it stays 4.
    if (oldest < 0 && i != currentTabIndex) oldest = i;
  }
  if (privateTabs >= kMaxPrivateTabs && oldest >= 0) {
    std::shared_ptr<ChatTab> gone = chatTabs.elementAt(oldest);
    removeFromWaitList(gone->ownerName);
    chatTabs.removeElementAt(oldest);
    // The current tab stays current.
    if (oldest < currentTabIndex) --currentTabIndex;
  }
  auto tab = std::make_shared<ChatTab>();
  tab->ownerName = name;
  tab->type = ChatTab::kPrivate;
  chatTabs.addElement(tab);
  return tab;
}

void ChatManager::addToWaitList(const std::string& name) {
  auto lock = waitList.lock();
  if (!waitList.contains(name)) waitList.addElement(name);
}

std::shared_ptr<ChatTab> ChatManager::currentTab() const {
  // One lock spans the range test and the read, so the list cannot shrink between them.
  auto lock = chatTabs.lock();
  if (currentTabIndex < 0 || currentTabIndex >= chatTabs.size()) return nullptr;
  return chatTabs.elementAt(currentTabIndex);
}

std::shared_ptr<ChatTab> ChatManager::findTab(const std::string& name) const {
  for (const std::shared_ptr<ChatTab>& t : chatTabs.snapshot())
    if (t && t->ownerName == name) return t;
  return nullptr;
}

std::shared_ptr<ChatTab> ChatManager::findPrivate(const std::string& name) const {
  for (const std::shared_ptr<ChatTab>& t : chatTabs.snapshot())
    if (t && t->type == ChatTab::kPrivate && t->ownerName == name) return t;
  return nullptr;
}

std::shared_ptr<ChatTab> ChatManager::findStandard(int kind) const {
  if (kind == ChatTab::kPrivate) return nullptr;
  for (const std::shared_ptr<ChatTab>& t : chatTabs.snapshot())
    if (t && t->type == kind) return t;
  return nullptr;
}

bool ChatManager::isOnWaitList(const std::string& name) const {
  return waitList.contains(name);
}

void ChatManager::removeFromWaitList(const std::string& name) {
  waitList.removeElement(name);
}

void ChatManager::closeTab(const std::shared_ptr<ChatTab>& tab) {
  if (!tab) return;
  auto lock = chatTabs.lock();  // before the wait list's, as in openPrivateTab
  removeFromWaitList(tab->ownerName);
  if (!chatTabs.removeElement(tab)) return;
  // With six tabs and position 5 current, a removal leaves 5 > 4 and the position becomes 4. When
  // the list runs empty it ends at -1, for which currentTab() gives none.
  if (currentTabIndex > chatTabs.size() - 1) {
    --currentTabIndex;
    if (currentTabIndex < 0) currentTabIndex = chatTabs.size() - 1;
  }
}

}  // namespace qel
