// Least forms of the shop bot's operations used by the chat receiver and the list words.
#include "autoplay/Auto_SellPro.h"
#include "autoplay/Code.h"

namespace qel {

void Auto_SellPro::sellerAA(const std::string& name, const std::string& text) {
  Code::noteHook("Auto_SellPro.sellerAA:" + name + ":" + text);
}

void Auto_SellPro::sellerAN() { Code::noteHook("Auto_SellPro.sellerAN"); }

std::optional<std::string> Auto_SellPro::removeStock(const std::string& code) {
  Code::noteHook("Auto_SellPro.removeStock:" + code);
  return std::nullopt;
}

void Auto_SellPro::clearStock() {
  Code::noteHook("Auto_SellPro.clearStock");
  sellerAN();
}

void Auto_SellPro::resetTimer() { Code::noteHook("Auto_SellPro.resetTimer"); }

}  // namespace qel
