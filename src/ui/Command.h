#pragma once
// A soft-key or menu command: caption, listener, action id and argument.
//
// Minimal form for the shell: the fields the screen base and the slot tabs use, and running the
// command.
#include <any>
#include <memory>
#include <string>

#include "ui/IActionListener.h"

namespace qel {

class Image;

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
};

}  // namespace qel
