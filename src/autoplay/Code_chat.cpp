#include "autoplay/Code.h"

namespace qel {

bool Code::handleChat(const std::string& text) {
  noteHook("handleChat:" + text);
  return false;
}

}  // namespace qel
