#pragma once
// The receiver of a command's action: screens, the slot's canvas and the dialogs implement it.
#include <any>

namespace qel {

class IActionListener {
 public:
  virtual ~IActionListener() = default;
  virtual void perform(int idAction, std::any p) = 0;
};

}  // namespace qel
