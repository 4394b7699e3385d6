#include "autoplay/forms/CustomTextField.h"

#include "host/GameCanvas.h"
#include "platform/Text.h"

namespace qel {

bool CustomTextField::accepts(bool allowText, char32_t c) {
  if (c >= '0' && c <= '9') return true;
  if (!allowText) return false;
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' || c == '_' || c == '-' ||
         c == ' ' || c == ',' || c == ';' || c == '/';
}

void CustomTextField::handleKeyPress(int keyCode) {
  if (keyCode == 127 || keyCode == 8 || keyCode == -8) {
    erase();
    return;
  }
  // A key of the window's keyboard: its character, if it types one, comes through typed.
  if (GameCanvas::st().isWindowKey) return;
  if (keyCode > 0) put(static_cast<char32_t>(keyCode));
}

void CustomTextField::typed(char32_t codePoint) {
  put(codePoint);
}

void CustomTextField::put(char32_t c) {
  if (!accepts(allowText, c)) return;
  if (!allowText && text == "0") text.clear();
  appendCodePoint(text, c);
}

void CustomTextField::erase() {
  if (text.empty()) return;
  // The last character: back over continuation bytes to its first byte.
  size_t at = text.size() - 1;
  while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
  if (!allowText && at == 0) {
    text = "0";
    return;
  }
  text.erase(at);
}

}  // namespace qel
