// Chat lines, sent exactly as given.
#include "net/service/Service.h"

namespace qel {

// Sends each chat line as a plain message whose command number selects the channel; the text is
// the sole field except in chatPrivate.
void Service::chat(const std::string& text) {
  emitUTF("Service.chat", -23, kPlain, text);
}

// Recipient first, then text: both are strings, so order alone separates them.
void Service::chatPrivate(const std::string& to, const std::string& text) {
  emit("Service.chatPrivate", -22, kPlain, [&](ByteWriter& w) {
    w.writeUTF(to);
    w.writeUTF(text);
  });
}

void Service::chatGlobal(const std::string& text) {
  emitUTF("Service.chatGlobal", -21, kPlain, text);
}

void Service::chatParty(const std::string& text) {
  emitUTF("Service.chatParty", -20, kPlain, text);
}

void Service::chatClan(const std::string& text) {
  emitUTF("Service.chatClan", -19, kPlain, text);
}

}  // namespace qel
