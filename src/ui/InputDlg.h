#pragma once
// The one-field input dialog.
//
// Minimal form for the shell: the dialog and its text field.
#include <memory>

#include "ui/Dialog.h"
#include "ui/TField.h"

namespace qel {

class InputDlg : public Dialog {
 public:
  std::shared_ptr<TField> tfInput = std::make_shared<TField>();
};

}  // namespace qel
