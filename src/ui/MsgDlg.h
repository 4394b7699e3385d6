#pragma once
// The message dialog behind the OK, wait and yes/no dialogs of a slot.
//
// Minimal form for the shell: the fields the standard dialogs fill.
#include <string>
#include <vector>

#include "ui/Dialog.h"

namespace qel {

class MsgDlg : public Dialog {
 public:
  // padLeft from the bound slot's game width.
  MsgDlg();

  std::vector<std::string> info;
  int padLeft = 10;
  int h = 0;
  bool isWait = false;
  int timeShow = 0;
};

}  // namespace qel
