#pragma once
// The one-line text field: account and password fields, the input dialogs' fields, the chat
// line. It holds a text and a caret, draws itself as a box with the text scrolled so that the
// caret stays visible, masks a password with one "*" per character, takes the focus on a pointer
// release over it and edits by key codes and typed characters. Lengths, the caret and the
// scroll count UTF-16 code units.
//
// The owner makes it with std::make_shared (so that it can take typed characters), sets its
// geometry and options, hands it every key code of its own key handling (handleKey), calls update
// once per frame and paint in its paint, and reads `text`:
//
//   auto tf = std::make_shared<TField>();
//   tf->x = 20; tf->y = 100; tf->width = 200; tf->height = mScreen::st().ITEM_HEIGHT + 2;
//   tf->inputType = TField::kPassword;  // masked, ASCII letters and digits only
//   tf->isFocus = true;
//
// Typed characters: the window's printable keys reach a focused field as key codes and, right
// after, as characters from the window's character events. A focused field that receives a key
// code of the window's keyboard registers as the slot's text input target and takes the
// printable characters from typed() only (capitals and Vietnamese letters included); the key
// codes of the on-screen keyboard are edited as before. Before the first letter typed in a slot
// (full-keyboard mode, record "qwerty") digits and signs are ignored.
#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "host/TextInput.h"
#include "ui/Command.h"
#include "ui/IActionListener.h"

namespace qel {

class mGraphics;

// The class-level state of the text fields, one per slot (TField::st()).
struct TFieldState {
  int CARET_HEIGHT = 0;   // the 8-point bold font's height plus 1, set by every construction
  bool isQwerty = false;  // full-keyboard mode of the slot; once true it stays true
};

// The one-line text field.
class TField : public IActionListener,
               public TextInputTarget,
               public std::enable_shared_from_this<TField> {
 public:
  static constexpr int kAnyText = 0, kPassword = 2, kLettersDigits = 3;
  static constexpr int kNoKey = -1984;
  static constexpr int kClearAction = 1000;

  static TFieldState& st();

  // Reads the slot's "qwerty" record (first byte 1: full-keyboard mode).
  TField();
  TField(const TField&) = delete;
  TField& operator=(const TField&) = delete;

  std::string name;        // the owner's name for the field; not read by the field
  std::string label;       // the two-field dialog's label; not read by the field
  std::string title_Null;  // drawn in place of an empty text
  std::string text;
  std::string passwordText;           // one "*" per character of text (password fields)
  std::string paintedText;            // what is drawn and measured
  std::shared_ptr<Command> cmdClear;  // "Xóa" / "Delete": deletes before the caret
  int x = 0, y = 0, width = 0, height = 0;
  int caretPos = 0;  // 0 to the text's length
  int counter = 0;   // updates, for the caret blink
  int maxTextLenght = 500;
  int offsetX = 0;  // scroll of the drawn text, 0 or negative
  int lastKey = kNoKey;
  int showCaretCounter = 10;  // updates left with a steady caret
  int inputType = kAnyText;   // 0 any text, 2 password, 3 ASCII letters and digits; others as 0
  bool isFocus = false;
  bool isShow = false;  // set when a pointer release first focuses the field

  void setText(const std::string& s);
  // The key handler: every key code of the owner, focused or not.
  void handleKey(int keyCode);
  // Per frame: caret timers and the focus by pointer release. onOwnerKey: the release lies on a
  // soft key of the dialog that holds the field, which leaves the focus as it is.
  void update(bool onOwnerKey = false);
  // Gives the field the focus. The pointer press under way then, if any (the one that opened
  // the field's owner), ends without taking the focus away, wherever it is released.
  void takeFocus();
  // Draws the field under its own clip; paintUnclipped(g) the same without setting any clip.
  void paint(mGraphics& g);
  void paintUnclipped(mGraphics& g);
  // The clear command's listener: action 1000 deletes before the caret.
  void perform(int idAction, std::any p) override;
  // Deletes the character before the caret.
  void deleteBeforeCaret();
  // Inserts the character of a key code at the caret (69, the minus key, inserts "-").
  void insertKeyChar(int keyCode);
  // paintedText and offsetX from the text and the caret.
  void setOffset();
  void setPasswordTest();

  // A typed character (from the slot's text input hook).
  void typed(char32_t codePoint) override;
  // A typed character that the owner hands over itself (the chat line's first one): the same
  // rules as typed(), whether or not the owner updated the field lately.
  void insertTyped(char32_t codePoint);

 private:
  void paintField(mGraphics& g, bool clipped);
  // The full-keyboard switch and gate of a key: false when the key is not taken.
  bool qwertyGate(bool isLetter);
  // Whether a character passes the input type's filter.
  bool accepts(char32_t c) const;
  void insert(const std::string& s, int units);
  void clampCaret();
  // Width of the first `units` code units of paintedText.
  int caretWidth(const std::string& painted) const;

  OwnListener self_{this};
  int updatedTick_ = -1;       // gameTick of the last update
  int64_t focusingPress_ = 0;  // the canvas's press that was under way at takeFocus, 0 none
};

}  // namespace qel
