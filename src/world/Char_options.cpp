// Which options of the worn items apply, and the tests on the mount slot.
#include <optional>

#include "platform/GameError.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/NClass.h"

namespace qel {

namespace {

// The upgrade level from which an option of that kind applies; -1: never by level.
int upgradeNeeded(int type) {
  switch (type) {
    case 3: return 4;
    case 4: return 8;
    case 5: return 12;
    case 6: return 14;
    case 7: return 16;
    case 10: return 20;
    default: return -1;
  }
}

// The worn pieces of a set group, minus 1.
int groupCount(const ItemArray& body, int a, int b, int c) {
  return (at(body, a) ? 1 : 0) + (at(body, b) ? 1 : 0) + (at(body, c) ? 1 : 0) - 1;
}

void refreshGroup(const ItemArray& body, int a, int b, int c) {
  const int n = groupCount(body, a, b, c);
  for (int slot : {a, b, c}) Char::setActiveOptions(body[static_cast<size_t>(slot)], n);
}

// The template id of the mount in slot 4 when no costume horse is worn; none otherwise.
std::optional<int> mountId(const Char& c) {
  if (c.ID_HORSE >= 0 || c.arrItemMounts.size() < 5) return std::nullopt;
  const auto& m = c.arrItemMounts[4];
  if (!m || !m->template_) return std::nullopt;
  return m->template_->id;
}

}  // namespace

void Char::setActiveOptions(const std::shared_ptr<Item>& item, int n) {
  if (!item || !item->options) return;
  int c = 0;
  auto& options = *item->options;
  for (int i = 0; i < options.size(); ++i) {
    auto& o = need(options.elementAt(i), "missing item option");
    o.active = false;
    const int type = need(o.optionTemplate, "option without a template").type;
    if (type == 2) {
      if (n > c) {
        o.active = true;
        ++c;
      }
    } else if (const int level = upgradeNeeded(type); level >= 0) {
      o.active = item->upgrade >= level;
    }
  }
}

void Char::refreshActiveOptions() {
  refreshGroup(arrItemBody, 0, 6, 5);
  refreshGroup(arrItemBody, 2, 8, 7);
  const auto weapon = at(arrItemBody, 1);
  if (weapon && weapon->options) {
    const bool match = getSys() == weapon->sys;
    auto& options = *weapon->options;
    for (int i = 0; i < options.size(); ++i) {
      auto& o = need(options.elementAt(i), "missing item option");
      if (need(o.optionTemplate, "option without a template").type == 2) o.active = match;
    }
  }
  refreshGroup(arrItemBody, 4, 3, 9);
}

int Char::getSys() const {
  need(nClass, "character without a class");
  return elementGroup();
}

bool Char::isHaveWolf() const {
  const auto id = mountId(*this);
  return id && (*id == 443 || *id == 523);
}

bool Char::isHaveMoto() const {
  const auto id = mountId(*this);
  return id && (*id == 485 || *id == 524);
}

bool Char::isHaveNewMount() const {
  const auto id = mountId(*this);
  return id && !isHaveWolf() && !isHaveMoto();
}

}  // namespace qel
