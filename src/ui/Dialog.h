#pragma once
// The base of the modal dialogs: three soft-key commands, the keys a dialog understands, their
// per-frame firing and the soft-key bar.
//
// At most one dialog is current per slot (GameCanvas::st().currentDialog): the canvas hands it
// every key press, updates it every frame and paints it over the screen. It is closed by clearing
// currentDialog (GameCanvas::endDlg, or a command that clears it).
#include <memory>

#include "ui/Command.h"

namespace qel {

class mGraphics;

// The base of the modal dialogs.
class Dialog : public IActionListener, public std::enable_shared_from_this<Dialog> {
 public:
  ~Dialog() override = default;

  std::shared_ptr<Command> left, center, right;

  // Records the key in the canvas's pressed and held keys: -5 and 10 fire (index 5), -1 and -38
  // up (2), -2 and -39 down (8), -6 and -21 the left soft key (12), -7 and -22 the right one
  // (13). Other codes are ignored.
  virtual void keyPress(int keyCode);
  // Performs the centre, left and right commands chosen by key or pointer this frame, then clears
  // every pressed and held key and the pointer release.
  virtual void update();
  // The soft-key bar over the whole screen.
  virtual void paint(mGraphics& g);
  // Only the dialogs that listen to commands act on it.
  void perform(int idAction, std::any p) override {}

  // The key-state index of a dialog key code, -1 for the others.
  static int keyIndex(int keyCode);
  // Whether the pointer's release lies on one of the placed soft keys (a command's box grown
  // by 3 pixels on each side, as the pointer test hits it).
  bool releaseOnSoftKey() const;
  // Places a command that is set at (x, y).
  static void place(const std::shared_ptr<Command>& cmd, int x, int y);
  // Places the input dialogs' soft keys that are set on the line h - 26: left, centre and right
  // at hw - 160, hw - 35 and hw + 88, each moved inside the canvas where that is off it (x from 1
  // to w - 71, where the soft-key band puts its right key).
  void placeInputKeys();
};

}  // namespace qel
