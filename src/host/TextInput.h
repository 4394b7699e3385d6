#pragma once
// Typed text for the focused text field of a slot.
//
// The window's key events reach the slot as game key codes (GameCanvas::keyPressed) for every
// key. The characters those keys type (capitals, Vietnamese letters, signs) come separately, from
// the window's character events, and go only to the slot's text input target: the text field
// that has the focus registers itself with GameCanvas::setTextInput and unregisters with
// GameCanvas::clearTextInput when it loses it. A registered field takes the printable
// characters of the window's keyboard from typed() alone: while GameCanvas::st().isWindowKey is
// set it ignores the key codes of printable keys, so that one keystroke inserts one character.
// Key codes still carry backspace (-8), fire, the arrows and the soft keys, and the on-screen
// keyboard's keys (isWindowKey clear) arrive as key codes only.
namespace qel {

// The receiver of typed characters.
class TextInputTarget {
 public:
  virtual ~TextInputTarget() = default;
  // One typed character, a Unicode code point of 32 or more; called on the window thread with
  // the slot bound and locked. The field applies its own filter and length rule.
  virtual void typed(char32_t codePoint) = 0;
};

}  // namespace qel
