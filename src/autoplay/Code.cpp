#include "autoplay/Code.h"

#include "autoplay/AutoDapDo.h"
#include "platform/Slot.h"

namespace qel {

CodeState::CodeState() : aDapDo(std::make_shared<AutoDapDo>()) {}

CodeState& Code::st() {
  return Slot::current().state<CodeState>();
}

void Code::noteHook(std::string entry) {
  auto& log = st().hookLog;
  if (log.size() >= kHookLogSize) log.erase(log.begin());
  log.push_back(std::move(entry));
}

void Code::handlePrivateChat(const std::string& sender, const std::string& text) {
  noteHook("handlePrivateChat:" + sender + ":" + text);
}

void Code::handlePartyChat(const std::string& sender, const std::string& text) {
  noteHook("handlePartyChat:" + sender + ":" + text);
}

void Code::fieldAG(const std::string& name) {
  noteHook("fieldAG:" + name);
}

void Code::fieldAP() {
  noteHook("fieldAP");
}

bool Code::isLeader(const std::string& name) {
  return false;
}

bool Code::isMember(const std::string& name) {
  const auto& members = st().vMember;
  for (int i = 0; i < members.size(); ++i)
    if (members.elementAt(i) == name) return true;
  return false;
}

}  // namespace qel
