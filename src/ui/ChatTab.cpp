#include "ui/ChatTab.h"

namespace qel {

void ChatTab::gameAA(const std::string& sender, const std::string& text) {
  contents.addElement("c3@" + sender);
  contents.addElement("c0" + text);
  gameAA();
}

void ChatTab::gameAA(const std::string& line) {
  contents.addElement(line);
  gameAA();
}

void ChatTab::gameAA() {
  while (contents.size() > kMaxLines) contents.removeElementAt(1);
}

}  // namespace qel
