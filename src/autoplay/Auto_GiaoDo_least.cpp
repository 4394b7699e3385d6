// Least forms of the delivery bot's operations used by the chat receiver and the list words.
#include <string>

#include "autoplay/Auto_GiaoDo.h"
#include "autoplay/Code.h"
#include "platform/RMS.h"

namespace qel {

bool Auto_GiaoDo::sellerAB(const std::string& name) {
  auto& list = st().sellerAccounts;
  if (list.contains(name)) return false;
  list.addElement(name);
  return true;
}

bool Auto_GiaoDo::sellerAA(const std::string& name) { return st().sellerAccounts.removeElement(name); }

bool Auto_GiaoDo::sellerAA(const std::string& name, const std::string& text) {
  Code::noteHook("Auto_GiaoDo.sellerAA:" + name + ":" + text);
  return false;
}

void Auto_GiaoDo::sellerAO() {
  const auto& list = st().sellerAccounts;
  std::string text;
  for (int i = 0; i < list.size(); ++i) text += (i ? ";" : "") + list.elementAt(i);
  RMS::gameAA("vemoSellerLists", text);
}

}  // namespace qel
