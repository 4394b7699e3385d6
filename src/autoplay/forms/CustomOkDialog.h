#pragma once
// The message box a settings form shows over its fields (BaseForm::startOKDlg): at most two
// lines ("\n" between them) in a dialog box near the bottom of the canvas.
#include <string>

namespace qel {

class mGraphics;

// The message box of a settings form.
class CustomOkDialog {
 public:
  explicit CustomOkDialog(std::string str) : str(std::move(str)) {}

  std::string str;

  // One line at h - 48; two at h - 60 and h - 48; lines after the second are not drawn.
  void paint(mGraphics& g) const;
};

}  // namespace qel
