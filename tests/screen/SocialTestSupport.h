#pragma once
// The social and chat menus' test slot: actions run through the dispatcher with the requests
// they queue, and the popup menu an action shows read back as caption, id and text argument.
#include <any>
#include <ostream>
#include <string>
#include <vector>

#include "screen/GameScr_nav_support.h"
#include "ui/Menu.h"

namespace qel::test {

// A menu item as caption, id and text argument ("" for none, "?" for another kind).
struct Entry {
  std::string caption;
  int id;
  std::string arg;
  bool operator==(const Entry&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Entry& e) {
  return os << '"' << e.caption << "\" " << e.id << " \"" << e.arg << '"';
}
using Entries = std::vector<Entry>;

inline Entries entriesOf(const std::vector<std::shared_ptr<Command>>& commands) {
  Entries out;
  for (const auto& c : commands) {
    std::string arg;
    if (c->p.has_value()) {
      const auto* text = std::any_cast<std::string>(&c->p);
      arg = text ? *text : "?";
    }
    out.push_back({c->caption, c->idAction, arg});
  }
  return out;
}

class SocialTest : public NavTest {
 protected:
  static std::vector<Sent> act(int id, const std::any& p = {}) {
    return requestsOf([&] { screen().actionPerform(id, p); });
  }
  static Menu& menu() { return *GameCanvas::st().menu; }
  // The items of the menu the action shows; none when it shows none.
  static Entries menuOf(int id, const std::any& p = {}) {
    menu().showMenu = false;
    screen().actionPerform(id, p);
    if (!menu().showMenu || !menu().menuItems) return {};
    return entriesOf(menu().menuItems->snapshot());
  }
};

}  // namespace qel::test
