// The text field under any sequence of key codes, typed characters, caret moves, texts, types
// and length limits: the caret stays inside the text, the text stays valid UTF-8 within its
// limit, and the mask has one star per unit.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "host/GameCanvas.h"
#include "platform/ByteStream.h"
#include "platform/Log.h"
#include "platform/Slot.h"
#include "platform/Text.h"
#include "ui/TField.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qel;
  LogCapture quiet;
  static Slot slot(5);
  SlotScope scope(slot);
  TField::st().isQwerty = true;  // no record is written
  auto tf = std::make_shared<TField>();
  tf->width = 120;
  tf->height = 21;
  tf->isFocus = true;
  tf->update();
  auto check = [&] {
    const int n = u16len(tf->text);
    if (tf->caretPos < 0 || tf->caretPos > n) std::abort();
    if (decodeUtf8(encodeUtf8(tf->text)) != tf->text) std::abort();
    if (toU16(tf->text).size() != static_cast<size_t>(n)) std::abort();
    if (tf->inputType == TField::kPassword && tf->passwordText != std::string(n, '*')) std::abort();
    if (tf->offsetX > 0) std::abort();
  };
  Bytes bytes(data, data + size);
  ByteReader in(bytes);
  try {
    while (true) {
      const int op = in.readByte() & 7;
      const int before = u16len(tf->text);
      switch (op) {
        case 0:
        case 1: tf->handleKey(in.readShort()); break;
        case 2:
        case 3: tf->typed(static_cast<char32_t>(static_cast<uint32_t>(in.readInt()))); break;
        case 4:
          tf->caretPos = in.readByte();
          tf->deleteBeforeCaret();
          break;
        case 5: tf->setText(decodeUtf8(in.readBytes(in.readByte() & 31))); break;
        case 6:
          tf->inputType = in.readByte() & 3;
          tf->setPasswordTest();
          tf->setOffset();
          break;
        case 7: tf->maxTextLenght = in.readByte() & 63; break;
      }
      // Editing never grows the text past its limit.
      if (op < 4 && u16len(tf->text) > before && u16len(tf->text) > tf->maxTextLenght) std::abort();
      check();
    }
  } catch (const GameError&) {
    // The end of the input.
  }
  return 0;
}
