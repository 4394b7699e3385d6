#pragma once
// A popup menu under construction: commands without a listener, so that the chosen one goes to
// the dispatcher with its id and argument, shown on the slot's menu in the order added.
//
//   MenuItems m;
//   m.add(t.gameCW, 12002, name);
//   m.show();
#include <any>
#include <memory>
#include <string>
#include <utility>

#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "ui/Command.h"
#include "ui/Menu.h"

namespace qel {

class MenuItems {
 public:
  MenuItems() : items_(std::make_shared<CommandList>()) {}
  void add(const std::string& caption, int idAction, std::any p = {}) {
    items_->addElement(std::make_shared<Command>(caption, idAction, std::move(p)));
  }
  void add(std::shared_ptr<Command> command) { items_->addElement(std::move(command)); }
  void show() { need(GameCanvas::st().menu, "slot without a menu").show(items_); }

 private:
  std::shared_ptr<CommandList> items_;
};

}  // namespace qel
