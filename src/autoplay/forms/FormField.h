#pragma once
// One field of a settings form: a caption over a one-line box, placed by the form's layout (game
// pixels, the box's y in list coordinates before scrolling). The form hands it the keys while it
// has the focus.
#include <string>

namespace qel {

// One field of a settings form.
class FormField {
 public:
  explicit FormField(std::string label) : label(std::move(label)) {}
  virtual ~FormField() = default;

  std::string label;
  float x = 0, y = 0, width = 0, height = 0;
  bool isFocused = false;

  // The text drawn inside the box.
  virtual std::string getDisplayText() const = 0;
  // One game key code while the field has the focus.
  virtual void handleKeyPress(int keyCode) = 0;
  // One character typed on the window's keyboard while the field has the focus (text fields).
  virtual void typed(char32_t codePoint) {}
  // Whether the field takes typed characters.
  virtual bool takesText() const { return false; }
};

}  // namespace qel
