#pragma once
// The base of the modal dialogs: three soft-key commands and the per-frame hooks.
//
// Minimal form for the shell: the commands and the virtual operations the slot calls.
#include <memory>

#include "ui/Command.h"

namespace qel {

class mGraphics;

class Dialog : public IActionListener {
 public:
  ~Dialog() override = default;

  std::shared_ptr<Command> left, center, right;

  // Receives every key press while the dialog is current.
  virtual void keyPress(int keyCode) {}
  virtual void update() {}
  virtual void paint(mGraphics& g) {}
  void perform(int idAction, std::any p) override {}
};

}  // namespace qel
