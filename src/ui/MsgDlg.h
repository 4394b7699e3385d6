#pragma once
// The message dialog: a framed, word-wrapped text above the soft keys, with up to three commands,
// an optional busy spinner and an optional self-closing count-down. Each slot keeps one
// (GameCanvas::st().msgdlg), reused for every message:
//
//   auto& c = GameCanvas::st();
//   c.msgdlg->setInfo(text, nullptr, ok, nullptr);  // wraps, places, sizes; timeShow 0
//   c.msgdlg->isWait = true;                          // optional spinner
//   c.currentDialog = c.msgdlg;                       // shows it
#include <memory>
#include <string>
#include <vector>

#include "ui/Dialog.h"

namespace qel {

// The message dialog.
class MsgDlg : public Dialog {
 public:
  // padLeft from the bound slot's game width.
  MsgDlg();

  std::vector<std::string> info;  // the message in lines
  int timeShow = 0;               // frames of the self-close count-down; 0 = none
  int h = 0;                      // frame height, game pixels
  int padLeft = 10;               // frame margin from each side
  bool isWait = false;            // spinner above the text

  // The frame's bottom edge lies this far above the screen's bottom; the frame is this much
  // higher than its lines.
  static constexpr int kBottomGap = 38, kTextPad = 20;
  // The most lines a message shows: as many as the frame holds below the screen's top.
  static int mostLines();

  // Wraps the text to the frame (a longer text keeps the mostLines() first lines), stores the
  // three commands (any may be none) and places them on the line h - 26, sizes the frame,
  // clears isWait and any count-down. Does not show the dialog.
  void setInfo(const std::string& text, std::shared_ptr<Command> left,
               std::shared_ptr<Command> center, std::shared_ptr<Command> right);

  void paint(mGraphics& g) override;
  // Counts timeShow down (closing the dialog on the step from 2 to 1), then the base update.
  void update() override;
};

}  // namespace qel
