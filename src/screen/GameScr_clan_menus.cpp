// The clan member list's order, the member menus by clan role, the list-settings menus of the
// clan, friend and enemy windows, and the clan commands: questions, inputs, the member actions
// and the clan card's details.
#include <algorithm>
#include <any>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "platform/Text.h"
#include "screen/GameScr.h"
#include "screen/GameScr_actions.h"
#include "screen/GameScr_menu_items.h"
#include "screen/ListOrder.h"
#include "ui/Command.h"
#include "ui/CommandArg.h"
#include "ui/InputDlg.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplates.h"
#include "world/Member.h"
#include "world/Places.h"
#include "world/TileMap.h"

namespace qel {

namespace {

// The last argument of InputDlg::show for an amount, where the text inputs pass TField::kAnyText.
constexpr int kDigits = 1;
constexpr int kNoticeLength = 180;

// A member's sort key, taken once per sort.
struct MemberKey {
  bool online;
  int type, pointClan, pointClanWeek, level;
  // Held as UTF-16, so names compare by code unit, without regard to a language's alphabet.
  std::u16string name;
};

// The member is dereferenced unchecked, so null rows must be kept away: orderMembers gives the
// sort a presence test and collects only non-null members for its second pass.
MemberKey keyOf(const std::shared_ptr<Member>& m) {
  return {m->isOnline, m->type, m->pointClan, m->pointClanWeek, m->level, toU16(m->name)};
}

// Each field in turn, higher first; the name last, ascending.
bool byRoleFirst(const MemberKey& a, const MemberKey& b) {
  // A later field counts only when all earlier ones are equal: type 3 with 0 points stands before
  // type 2 with 500.
  if (a.type != b.type) return a.type > b.type;
  if (a.pointClan != b.pointClan) return a.pointClan > b.pointClan;
  if (a.pointClanWeek != b.pointClanWeek) return a.pointClanWeek > b.pointClanWeek;
  if (a.level != b.level) return a.level > b.level;
  return a.name < b.name;
}
// Level and name are left out on purpose of this order; members it finds equal are arranged
// afterwards by namesWithinLevels.
bool byWeekFirst(const MemberKey& a, const MemberKey& b) {
  if (a.pointClanWeek != b.pointClanWeek) return a.pointClanWeek > b.pointClanWeek;
  if (a.pointClan != b.pointClan) return a.pointClan > b.pointClan;
  return a.type > b.type;
}
// Neither comes before the other, which means that weekly points, total points and role are all
// equal.
bool sameWeekRank(const MemberKey& a, const MemberKey& b) {
  return !byWeekFirst(a, b) && !byWeekFirst(b, a);
}

// With the weekly order, members of equal contributions and role are ordered by name only
// among those of the same level: each level keeps the places its members held, so the level
// moves no member by itself.
void namesWithinLevels(std::vector<std::shared_ptr<Member>>& rows, size_t from, size_t to) {
  // Example: C(20), D(10), A(20), B(10) give the places 1, 3, 0, 2 by level and the members B, D,
  // A, C by level and name. Written back, the rows read A(20), B(10), C(20), D(10), with the
  // levels 20, 10, 20, 10 where they were.
  std::vector<size_t> places(to - from);
  for (size_t k = 0; k < places.size(); ++k) places[k] = from + k;
  // Stability keeps the places of one level in ascending order, so that its names also ascend down
  // the list.
  std::stable_sort(places.begin(), places.end(),
                   [&](size_t a, size_t b) { return rows[a]->level < rows[b]->level; });
  // A copy of the pointers, because the rows are overwritten below while the members are still
  // being handed out.
  std::vector<std::shared_ptr<Member>> run(rows.begin() + static_cast<std::ptrdiff_t>(from),
                                           rows.begin() + static_cast<std::ptrdiff_t>(to));
  stableSortBy(
      run,
      [](const std::shared_ptr<Member>& m) { return std::make_pair(m->level, toU16(m->name)); },
      [](const auto& a, const auto& b) { return a < b; });
  // Both sequences are sorted by level over the same members, so the k-th place and the k-th
  // member have the same level.
  for (size_t k = 0; k < run.size(); ++k) rows[places[k]] = std::move(run[k]);
}

// One sort settles the role order. The weekly order needs a second pass, which finds each stretch
// of equal members and orders the names inside it.
void orderMembers(std::vector<std::shared_ptr<Member>>& rows, bool onlineFirst, bool byWeek) {
  auto present = [](const std::shared_ptr<Member>& m) { return m != nullptr; };
  // Online first: the offline members are all alike and keep their order.
  auto before = [&](const MemberKey& a, const MemberKey& b) {
    if (onlineFirst && a.online != b.online) return a.online;
    // Two offline members compare as equal, and the stable sort then leaves them in the order they
    // had.
    if (onlineFirst && !a.online) return false;
    return byWeek ? byWeekFirst(a, b) : byRoleFirst(a, b);
  };
  stableSortBy(rows, keyOf, before, present);
  if (!byWeek) return;
  // Null rows are skipped here and not written to at the end, so the second pass leaves them where
  // they stand.
  std::vector<size_t> places;  // of the members, in order
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i]) places.push_back(i);
  std::vector<std::shared_ptr<Member>> members;
  for (size_t i : places) members.push_back(rows[i]);
  // Each turn takes one stretch [from, to). It holds at least one member because to starts at from
  // + 1, so the loop always moves on.
  for (size_t from = 0, to = 0; from < members.size(); from = to) {
    const MemberKey first = keyOf(members[from]);
    for (to = from + 1; to < members.size(); ++to) {
      const MemberKey next = keyOf(members[to]);
      // Comparing with the first member is enough, since belonging to the stretch means equality
      // in the same fields. With online first, a change of online state ends it too.
      if ((onlineFirst && next.online != first.online) || !sameWeekRank(first, next)) break;
    }
    // Offline members were left in their old order by the first sort, and with online first they
    // must not be put in name order here.
    if (!onlineFirst || first.online) namesWithinLevels(members, from, to);
  }
  for (size_t k = 0; k < places.size(); ++k) rows[places[k]] = std::move(members[k]);
}

// The member a command means: the one of the name it carries, none when that name left the
// list; the member on the selected row for a command without a name.
std::shared_ptr<Member> memberOf(const std::any& p) {
  auto& clan = GameScr::st().vClan;
  if (!p.has_value()) return GameScr::gI().selectedClanMember();
  const std::string& name = argText(p);
  // A name still finds its member after sortClan has moved the rows, which a row number would not.
  // The callers do nothing when null comes back.
  for (const auto& m : clan.snapshot())
    if (m && m->name == name) return m;
  return nullptr;
}

// The command is addressed to the canvas instance, unlike those made by ask, which are given no
// target.
std::shared_ptr<Command> canvasCommand(const std::string& caption, int id, std::any p = {}) {
  return std::make_shared<Command>(caption, GameCanvas::st().instance, id, std::move(p));
}

InputDlg& inputDlg() {
  return need(GameCanvas::st().inputDlg, "no input dialog");
}

// The argument goes into the YES command, so the name asked about travels with the answer and does
// not depend on the row selected by then. NO carries only its id.
void ask(const std::string& text, int yes, std::any p = {}) {
  const TextTable& t = mResources::t();
  showMessage(text, std::make_shared<Command>(t.YES, yes, std::move(p)), nullptr,
              std::make_shared<Command>(t.NO, 1));
}

// The online-only item of the list-settings menus, its caption showing what choosing it does.
void addOnlineOnly(MenuItems& items) {
  const TextTable& t = mResources::t();
  items.add(textAt(t.clanMenuTexts, 0) + ": " +
                (GameScr::st().isViewClanMemOnline ? t.offWord : t.onWord),
            140071);
}

void addInvitation(MenuItems& items, const std::string& name) {
  const TextTable& t = mResources::t();
  // The map is read when the menu is built: a war camp gives the item 140096, any other map
  // 140095, never both.
  if (isWarCamp(TileMap::st().mapID))
    items.add(textAt(t.clanMenuTexts, 7), 140096, name);
  else
    items.add(textAt(t.clanMenuTexts, 6), 140095, name);
}

// The list back at its top with the option flipped, then sorted again.
void flipListOption(bool GameScrState::*option) {
  auto& s = GameScr::st();
  // The sort may put another member on the selected row, so the selection and the scroll go back
  // to the top first.
  s.indexRow = 0;
  s.indexSelect = 0;
  scrollToTop(s.scrMain);
  // Must come before sortClan, which reads the option from the shared state.
  s.*option = !(s.*option);
  GameScr::sortClan();
}

}  // namespace

void GameScr::sortClan() {
  auto& s = st();
  // Both options are read once, so the whole sort works with the same pair.
  const bool onlineFirst = s.isViewClanMemOnline, byWeek = s.isViewClanWeekFirst;
  orderShared(s.vClan, [&](std::vector<std::shared_ptr<Member>>& rows) {
    orderMembers(rows, onlineFirst, byWeek);
  });
}

void GameScr::clanRoleMenu() {
  const std::shared_ptr<Member> m = selectedClanMember();
  if (!m) return;
  const TextTable& t = mResources::t();
  const Char& me = Char::gI();
  MenuItems items;
  // For role 4 the target's type decides: type 0 gets appoint, invitation and expel, type 3 gets
  // demote in place of appoint, and type 4 gets none of them. Settings is added in each case.
  if (me.ctypeClan == 4) {
    if (m->type == 2 || m->type == 3)
      items.add(t.demoteCaption, 140093, m->name);
    else if (m->type != 4)
      items.add(t.appointCaption, 14009, m->name);
    if (m->type != 4) {
      addInvitation(items, m->name);
      items.add(t.expelCaption, 140094, m->name);
    }
    items.add(t.settingsCaption, 14007);
  } else {
    // Role 3 can expel or invite anyone but a member of type 4 and itself, other members of type 3
    // included. Lower roles get only the two items below.
    if (me.ctypeClan == 3 && m->type != 4 && m->name != me.cName) {
      items.add(t.expelCaption, 140094, m->name);
      addInvitation(items, m->name);
    }
    items.add(t.settingsCaption, 14007);
    items.add(textAt(t.clanMenuTexts, 1), 14008, m->name);
  }
  items.show();
}

void GameScr::appointMenu(const std::any& p) {
  // The member is looked up again from the name the command carries, and both role items pass that
  // name on.
  const std::shared_ptr<Member> m = memberOf(p);
  if (!m) return;
  const TextTable& t = mResources::t();
  MenuItems items;
  items.add(textAt(t.clanRoleNames, 1), 140091, m->name);
  items.add(textAt(t.clanRoleNames, 2), 140092, m->name);
  items.show();
}

void GameScr::clanListMenu() {
  MenuItems items;
  addOnlineOnly(items);
  items.add(mResources::t().sortByWeeklyCaption, 140072);
  items.show();
}

void GameScr::friendListMenu() {
  MenuItems items;
  items.add(mResources::t().addFriendCaption, 110441);
  addOnlineOnly(items);
  items.show();
}

void GameScr::enemyListMenu() {
  MenuItems items;
  addOnlineOnly(items);
  items.show();
}

void GameScr::viewClanMemberInfo() {
  auto& s = st();
  // The row is checked against the list before the member is read; an empty list returns here,
  // since row 0 is not below size 0.
  if (s.indexRow < 0 || s.indexRow >= s.vClan.size()) return;
  const std::shared_ptr<Member> m = selectedClanMember();
  if (!m || m->name.empty()) return;
  Service::gI().viewInfo(m->name, 0);
  s.isPaintClan = false;
  resetButton();
}

void GameScr::askLeaveClan() {
  ask(mResources::t().leaveClanQuestion, 140081);
}

void GameScr::clanCoinInput() {
  const TextTable& t = mResources::t();
  inputDlg().show(t.clanDonatePrompt, canvasCommand(t.ACCEPT, 88833), kDigits);
}

void GameScr::clanNoticeInput() {
  const TextTable& t = mResources::t();
  InputDlg& dlg = inputDlg();
  // The length limit belongs to the dialog's field and not to show, so it is set just before the
  // dialog opens.
  need(dlg.tfInput, "no input field").maxTextLenght = kNoticeLength;
  dlg.show(t.clanNoticePrompt, canvasCommand(t.ACCEPT, 88832), TField::kAnyText);
}

void GameScr::clanWithdrawInput() {
  const TextTable& t = mResources::t();
  inputDlg().show(t.clanWithdrawPrompt, canvasCommand(t.ACCEPT, 88834), TField::kAnyText);
}

void GameScr::clanItemSendInput() {
  const TextTable& t = mResources::t();
  // The selected slot is copied into the command as the dialog opens, so the item meant stays the
  // same while a name is typed.
  inputDlg().show(t.memberNamePrompt, canvasCommand(t.OK, 88843, st().indexSelect),
                  TField::kAnyText);
}

void GameScr::flipClanOnlineOnly() {
  flipListOption(&GameScrState::isViewClanMemOnline);
}

void GameScr::flipClanWeekSort() {
  flipListOption(&GameScrState::isViewClanWeekFirst);
}

void GameScr::changeMemberRole(const std::any& p, int rank) {
  // The rank goes to the server as given; the local member is not changed here. Rank 0 is what
  // dismissMember sends.
  if (const std::shared_ptr<Member> m = memberOf(p)) Service::gI().changeClanType(m->name, rank);
}

void GameScr::inviteToTerritory(const std::any& p) {
  if (const std::shared_ptr<Member> m = memberOf(p)) Service::gI().inviteClanDun(m->name);
}

void GameScr::askDismissMember(const std::any& p) {
  // Only a question: the name goes along as the argument, and dismissMember looks the member up
  // again before anything is sent.
  if (const std::shared_ptr<Member> m = memberOf(p))
    ask(mResources::t().demoteQuestion, 1400931, m->name);
}

void GameScr::askExpelMember(const std::any& p) {
  if (const std::shared_ptr<Member> m = memberOf(p))
    ask(mResources::t().expelQuestion, 1400941, m->name);
}

void GameScr::clanWarMenu(const std::any& p) {
  const std::shared_ptr<Member> m = memberOf(p);
  if (!m) return;
  const TextTable& t = mResources::t();
  MenuItems items;
  items.add(t.inviteOneToWarCaption, 1400961, m->name);
  // This item carries no name because it concerns the whole clan, yet the menu opens only while
  // the named member is still in the list.
  items.add(t.inviteAllToWarCaption, 1400962);
  items.show();
}

void GameScr::dismissMember(const std::any& p) {
  if (const std::shared_ptr<Member> m = memberOf(p)) {
    // Demotion is a change to rank 0, whatever role the member held before.
    Service::gI().changeClanType(m->name, 0);
    GameCanvas::endDlg();
  }
}

void GameScr::expelMember(const std::any& p) {
  if (const std::shared_ptr<Member> m = memberOf(p)) {
    // The request uses the name from the list entry just found, and the question's dialog is ended
    // after it is sent.
    Service::gI().moveOutClan(m->name);
    GameCanvas::endDlg();
  }
}

void GameScr::inviteToClanWar(const std::any& p) {
  if (const std::shared_ptr<Member> m = memberOf(p)) Service::gI().inviteClanBattlefield(m->name);
}

void GameScr::clanCardDetails() {
  // The details panel needs an item, so one is made for it from template 0 and belongs to no list.
  // Its template and expiry are filled in before updateItemInfo receives it.
  auto item = std::make_shared<Item>();
  item->template_ = ItemTemplates::get(0);
  item->expires = -1;
  updateItemInfo(Item::kClanStoreUI, item);
}

}  // namespace qel
