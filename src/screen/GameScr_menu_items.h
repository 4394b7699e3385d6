#pragma once
// A popup menu under construction: commands without a listener, so that the chosen one goes to
// the dispatcher with its id and argument, shown on the slot's menu in the order added.
//
//   MenuItems m;
//   m.add(t.selectedClanMember, 12002, name);
//   m.show();
#include <any>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "ui/Command.h"
#include "ui/Menu.h"
#include "ui/mResources.h"

namespace qel {

// A popup menu under construction.
class MenuItems {
 public:
  MenuItems() : items_(std::make_shared<CommandList>()) {}
  std::shared_ptr<Command> add(const std::string& caption, int idAction, std::any p = {}) {
    auto c = std::make_shared<Command>(caption, idAction, std::move(p));
    items_->addElement(c);
    return c;
  }
  void add(std::shared_ptr<Command> c) { items_->addElement(std::move(c)); }
  // Entries of a text list, each with its action id, in the order given.
  void add(const TextList& captions, std::initializer_list<std::pair<int, int>> entries) {
    for (const auto& [entry, idAction] : entries) add(textAt(captions, entry), idAction);
  }
  void show() { need(GameCanvas::st().menu, "slot without a menu").show(items_); }

 private:
  std::shared_ptr<CommandList> items_;
};

}  // namespace qel
