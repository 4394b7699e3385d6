#pragma once
// The two-field input dialog of a slot (GameCanvas::st().input2Dlg): a wrapped prompt above two
// labelled text fields; up and down (or a tap) move the focus, and the right soft key is the
// clear command of the focused field. Lay it out for the labels first, then show it:
//
//   auto& d = *GameCanvas::st().input2Dlg;
//   d.layOut("Seri", "Mã thẻ");
//   d.show(prompt, closeCmd, okCmd, TField::kAnyText, TField::kAnyText);
//   ... the ok handler reads d.tfInput->text and d.tfInput2->text
#include <memory>
#include <string>
#include <vector>

#include "ui/Dialog.h"
#include "ui/TField.h"

namespace qel {

// The two-field input dialog.
class Input2Dlg : public Dialog {
 public:
  Input2Dlg();

  std::vector<std::string> info;  // the prompt in lines
  std::shared_ptr<TField> tfInput, tfInput2;
  int padLeft = 40;     // 10 on screens narrower than 177
  int focus = 0;        // 0 the first field, 1 the second
  int line = 0;         // lines of the prompt
  int titleLenght = 0;  // width of the wider label

  // Lays the dialog out for the two labels; does not show it.
  void layOut(const std::string& label1, const std::string& label2);
  // Empties both fields, sets their input types, wraps the prompt, stores the left and centre
  // commands and makes the dialog current.
  void show(const std::string& prompt, std::shared_ptr<Command> left,
            std::shared_ptr<Command> center, int type1, int type2);

  void keyPress(int keyCode) override;
  void update() override;
  void paint(mGraphics& g) override;
  void perform(int idAction, std::any p) override {}

 private:
  TField& focused() { return *(focus != 0 ? tfInput2 : tfInput); }
};

}  // namespace qel
