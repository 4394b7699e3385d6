// The friend and enemy lists' order and the removal of an answered friend request.
#include <algorithm>

#include "platform/Text.h"
#include "screen/GameScr.h"
#include "world/Friend.h"

namespace qel {

namespace {

void removeFirst(MyVector<std::shared_ptr<Friend>>& list, const std::string& name, bool request) {
  auto lk = list.lock();
  for (int i = 0; i < list.size(); ++i) {
    auto f = list.elementAt(i);
    if (f && f->friendName == name && (!request || f->type == 4)) {
      list.removeElementAt(i);
      return;
    }
  }
}

}  // namespace

void GameScr::sortList(int which) {
  auto& list = which == 0 ? st().vFriend : st().vEnemies;
  auto lk = list.lock();
  std::vector<std::shared_ptr<Friend>> rows = list.snapshot();
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    int ta = a ? a->type : 0, tb = b ? b->type : 0;
    if (ta != tb) return ta > tb;
    return toU16(a ? a->friendName : std::string()) < toU16(b ? b->friendName : std::string());
  });
  for (size_t i = 0; i < rows.size(); ++i) list.setElementAt(rows[i], static_cast<int>(i));
}

void GameScr::setText(const std::string& name) {
  removeFirst(st().vFriend, name, true);
  removeFirst(st().vFriendWait, name, false);
}

void GameScr::resetScrMain() {
  Scroll& s = st().scrMain;
  s.cmx = s.cmy = s.cmtoX = s.cmtoY = s.cmdx = s.cmdy = s.cmxLim = s.cmyLim = 0;
}

}  // namespace qel
