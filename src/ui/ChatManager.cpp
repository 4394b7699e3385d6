#include "ui/ChatManager.h"

#include "platform/Slot.h"

namespace qel {

ChatManagerState& ChatManager::st() {
  return Slot::current().state<ChatManagerState>();
}

ChatManager& ChatManager::gI() {
  auto& s = st();
  if (!s.instance) s.instance = std::make_shared<ChatManager>();
  return *s.instance;
}

void ChatManager::gameAA(const std::string& tabName, const std::string& sender,
                         const std::string& text) {
  std::shared_ptr<ChatTab> tab = gameAA(tabName);
  if (!tab) tab = gameAB(tabName);
  tab->gameAA(sender, text);
}

std::shared_ptr<ChatTab> ChatManager::gameAB(const std::string& name) {
  auto tab = std::make_shared<ChatTab>();
  tab->ownerName = name;
  tab->type = 2;
  chatTabs.addElement(tab);
  return tab;
}

void ChatManager::gameAC(const std::string& name) {
  auto lock = waitList.lock();
  if (!waitList.contains(name)) waitList.addElement(name);
}

std::shared_ptr<ChatTab> ChatManager::gameAE() const {
  auto lock = chatTabs.lock();
  if (currentTabIndex < 0 || currentTabIndex >= chatTabs.size()) return nullptr;
  return chatTabs.elementAt(currentTabIndex);
}

std::shared_ptr<ChatTab> ChatManager::gameAA(const std::string& name) const {
  for (const std::shared_ptr<ChatTab>& t : chatTabs.snapshot())
    if (t && t->ownerName == name) return t;
  return nullptr;
}

bool ChatManager::gameAD(const std::string& name) const {
  return waitList.contains(name);
}

void ChatManager::gameAE(const std::string& name) {
  waitList.removeElement(name);
}

}  // namespace qel
