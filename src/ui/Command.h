#pragma once
// A soft-key or menu command: caption, listener, action id and argument.
//
// Minimal form for the shell: the fields the screen base and the slot tabs use, running the
// command, and painting it (for the frame painter).
#include <any>
#include <memory>
#include <string>

#include "ui/IActionListener.h"

namespace qel {

class Image;
class mGraphics;

class Command {
 public:
  Command() = default;
  // Width and height start as the screen base's soft-key size of the bound slot.
  Command(std::string caption, std::shared_ptr<IActionListener> listener, int idAction,
          std::any p = {});
  virtual ~Command() = default;

  std::string caption;
  std::string subCaption;  // empty for none
  std::shared_ptr<Image> img;
  std::shared_ptr<IActionListener> actionListener;
  int idAction = 0;
  std::any p;
  int x = 0, y = 0, w = 0, h = 0;  // game pixels; x or y 0: a soft key without a place
  bool isFocus = false;

  // An action id of 1 or more goes to the listener's perform, or without a listener to the
  // in-game action dispatcher; below 1 nothing happens.
  void performAction();
  // Its picture, when it has one, with the top-left corner at (x, y); otherwise, unless the
  // caption is empty, the soft-key button (focused when isFocus) there and the caption centred
  // on (x + 36, y + 6) in tahoma_7b_yellow.
  void paint(mGraphics& g);
};

}  // namespace qel
