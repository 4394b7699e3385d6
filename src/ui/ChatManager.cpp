#include "ui/ChatManager.h"

#include "platform/Slot.h"

namespace qel {

ChatManager& ChatManager::gI() {
  auto& s = Slot::current().state<ChatManagerState>();
  if (!s.instance) s.instance = std::make_shared<ChatManager>();
  return *s.instance;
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
