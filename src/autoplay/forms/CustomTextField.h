#pragma once
// A text field of a settings form: free text (letters, digits and a few signs) or digits only,
// with no length limit. Its value is never none.
//
// Characters come two ways: a key of the window's keyboard delivers its game key code (letters
// only in lower case) and then the character it types through the shell's character input
// (typed); such a field takes printable characters from typed alone, so that one keystroke adds
// one character and capitals can be typed. The on-screen keyboard delivers key codes only, which
// are then taken as characters. Deletion comes as a key code either way.
#include <string>

#include "autoplay/forms/FormField.h"

namespace qel {

// A text field of a settings form.
class CustomTextField : public FormField {
 public:
  CustomTextField(std::string text, std::string label, bool allowText)
      : FormField(std::move(label)), text(std::move(text)), allowText(allowText) {}

  std::string text;
  // True: letters, digits, ".", "_", "-", space and ","; false: digits only.
  bool allowText;

  std::string getDisplayText() const override { return text; }
  // 127, 8 and -8 delete (in digits mode one character left becomes "0"); other codes add their
  // character unless they come from the window's keyboard, whose characters follow through typed.
  void handleKeyPress(int keyCode) override;
  void typed(char32_t codePoint) override;
  bool takesText() const override { return true; }

  // Whether the field's mode keeps the character.
  static bool accepts(bool allowText, char32_t c);

 private:
  void put(char32_t c);
  void erase();
};

}  // namespace qel
