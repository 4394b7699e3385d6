#pragma once
// The two-field input dialog.
//
// Minimal form for the shell: the dialog and its two text fields.
#include <memory>

#include "ui/Dialog.h"
#include "ui/TField.h"

namespace qel {

class Input2Dlg : public Dialog {
 public:
  std::shared_ptr<TField> tfInput = std::make_shared<TField>();
  std::shared_ptr<TField> tfInput2 = std::make_shared<TField>();
};

}  // namespace qel
