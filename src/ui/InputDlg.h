#pragma once
// The one-field input dialog of a slot (GameCanvas::st().inputDlg): a wrapped prompt above a
// text field, "Đóng" / "Close" on the left, the caller's confirming command in the centre and
// the field's clear command on the right. The confirming command's handler reads the typed text
// from tfInput->text and closes the dialog (GameCanvas::endDlg):
//
//   auto ok = std::make_shared<Command>(mResources::t().OK, listener, 5001, std::any());
//   GameCanvas::st().inputDlg->show("Số lượng", ok, TField::kAnyText);
#include <memory>
#include <string>
#include <vector>

#include "ui/Dialog.h"
#include "ui/TField.h"

namespace qel {

// The one-field input dialog.
class InputDlg : public Dialog {
 public:
  // Lays the field out at the bottom of the bound slot's canvas, focused.
  InputDlg();

  std::vector<std::string> info;  // the prompt in lines
  std::shared_ptr<TField> tfInput;
  int padLeft = 40;  // 10 on screens narrower than 177

  // Empties the field, sets its input type (TField::kAnyText, kPassword, kLettersDigits), lays
  // out the prompt and the soft keys and makes the dialog current. A failure is printed and
  // leaves the dialog closed.
  void show(const std::string& prompt, std::shared_ptr<Command> ok, int type);

  void keyPress(int keyCode) override;
  void update() override;
  void paint(mGraphics& g) override;
};

}  // namespace qel
