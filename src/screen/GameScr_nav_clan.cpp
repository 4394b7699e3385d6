// The clan window's keys, pointer and soft keys, the task window aside (GameScr_nav.cpp), the
// alert window's line focus and its soft key, and the chat message window's tab keys.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/MyVector.h"
#include "platform/Text.h"
#include "screen/GameScr.h"
#include "screen/GameScr_nav_kit.h"
#include "ui/ChatManager.h"
#include "ui/ChatTextField.h"
#include "ui/Command.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Clan.h"
#include "world/Member.h"

namespace qel {

namespace {

// Turns keys and taps into focus changes for the clan window, the alert lines and the chat tabs.
// In the clan window indexMenu is the tab, indexTitle the focus level with 0 for the title row,
// and indexRow or indexSelect the place within the tab. updateKeyClan handles the keys, rebuilds
// the soft keys from that state, then handles the pointer and clears the input. Both ways of
// changing the tab go through clanTabFetch, which requests the new tab's data from the server.
constexpr int kClanTabs = 5;
constexpr int kClanW = 175, kClanH = 200;

// The own clan record with its warehouse items, or none.
std::shared_ptr<Clan> clanWithItems() {
  // No clan and an empty warehouse both give null, so callers need just one test before they use
  // the items.
  auto clan = Char::st().clan;
  return clan && !clan->items.empty() ? clan : nullptr;
}

// An index outside the server-independent name table gives an empty caption instead of reading
// past its end.
std::string roleName(int i) {
  const auto& names = mResources::t().clanRoleNames;
  return i >= 0 && i < static_cast<int>(names.size()) ? names[static_cast<size_t>(i)] : "";
}

// The title strip of the panel, clan and chat windows was tapped (a still press released
// inside it), unless the item details panel covers a narrow screen.
bool titleStripTapped(const GameScrState& s, int stripHeight) {
  const auto& c = GameCanvas::st();
  return c.isPointerJustRelease && c.isPointerClick &&
         nav::inside(s.popupX, s.popupY, s.popupX + s.popupW, s.popupY + stripHeight) &&
         !(s.isPaintItemInfo && c.w < 320);
}

// The arrow of the title strip under the pointer: -1 left, 1 right, 0 none.
int titleArrow(const GameScrState& s) {
  // With gW2 at 120 the left arrow spans x 30 to 90 and the right one 140 to 200; a tap between
  // them gives 0.
  if (nav::inside(s.gW2 - 90, s.popupY + 5, s.gW2 - 30, s.popupY + 45)) return -1;
  if (nav::inside(s.gW2 + 20, s.popupY + 5, s.gW2 + 80, s.popupY + 45)) return 1;
  return 0;
}

}  // namespace

// Reads indexMenu, so callers set the new tab first. The info tab, 0, requests nothing.
void GameScr::clanTabFetch() {
  auto& s = st();
  Service& net = Service::gI();
  switch (s.indexMenu) {
    case 1:
      if (s.needsClanMembers) {
        net.requestClanMember();
        // Cleared once the request is sent, so coming back to the tab does not ask for the members
        // again until the flag is set elsewhere.
        s.needsClanMembers = false;
      }
      break;
    case 2:
    case 4: net.requestClanItem(); break;
    case 3: net.requestClanLog(); break;
    default: break;
  }
}

void GameScr::updateKeyClan() {
  auto& s = st();
  if (!s.isPaintClan) return;
  const bool down = nav::pressed(nav::kDown);
  // While the details are open the row keys move through their lines, and the tab, level and soft
  // keys are left as they are.
  if (s.isPaintItemInfo) {
    if (nav::wrapRowKeys(s.indexRow, s.indexRowMax)) nav::scrollTo(s.scrInfo, s.indexRow);
  } else if (s.indexTitle == 0) {
    if (down) {
      // Without a clan there is no list to enter, so the focus stays on the title row.
      s.indexTitle = Char::st().clan ? 1 : 0;
      s.indexSelect = 0;
      // -1 means no row is focused yet; clanListKeys raises it to 0 on its first pass.
      s.indexRow = -1;
      nav::resetView(s.scrMain);
      nav::resetView(s.scrInfo);
    }
    for (const int step : {-1, 1}) {
      if (!nav::pressed(step < 0 ? nav::kLeft : nav::kRight)) continue;
      s.indexSelect = 0;
      s.indexRow = -1;
      s.indexMenu = nav::wrap(s.indexMenu + step, kClanTabs);
      nav::resetView(s.scrMain);
      nav::resetView(s.scrInfo);
      // Must follow the change of indexMenu, which decides what is requested.
      clanTabFetch();
      setPopupSize(kClanW, kClanH);
    }
    setClanCommand();
  } else {
    clanListKeys();
    setClanCommand();
  }
  // Runs after the soft keys are set, so a row tapped on the info tab gets its keys on the next
  // call. A dialog or menu on top keeps the pointer to itself.
  if (!nav::dialogOpen() && !nav::menuShown()) clanPointer();
  nav::clearInput();
}

void GameScr::clanListKeys() {
  auto& s = st();
  const bool up = nav::pressed(nav::kUp), down = nav::pressed(nav::kDown),
             leftKey = nav::pressed(nav::kLeft), rightKey = nav::pressed(nav::kRight);
  if (s.indexRow < 0) s.indexRow = 0;
  const int tab = s.indexMenu;
  if (tab == 2) {
    const auto clan = clanWithItems();
    if (!clan) return;
    const int n = static_cast<int>(clan->items.size()), cols = s.columns;
    if (nav::gridKeys(s.indexSelect, s.indexTitle, n, cols))
      nav::scrollTo(s.scrMain, cols > 0 ? s.indexSelect / cols : 0);
    return;
  }
  // The info tab has two levels under the title: at level 1 up and down only change the level, and
  // at level 2 they fall through to the row keys below.
  if (tab == 0 && s.indexTitle == 1) {
    if (down) s.indexTitle = 2;
    if (up) s.indexTitle = 0;
    return;
  }
  // The rows of the member, statistic and guardian tabs and of the second level of the info tab.
  nav::listRowKeys(s.indexRow, s.indexTitle, s.indexRowMax);
  // Pressing up on the member tab repeats the request if the flag has been set again; tab 1
  // guarantees that clanTabFetch takes its member case.
  if (up && tab == 1 && s.needsClanMembers) clanTabFetch();
  if (tab == 4) {
    // The chosen beast stays a byte: beasts past 127 cannot be chosen.
    const int n = std::min(s.vClanThanThu.size(), 128);
    if (leftKey) indexThanThu = static_cast<int8_t>(nav::clamp(indexThanThu - 1, n));
    if (rightKey) indexThanThu = static_cast<int8_t>(nav::clamp(indexThanThu + 1, n));
  }
  nav::scrollTo(s.scrMain, s.indexRow);
}

void GameScr::clanPointer() {
  auto& s = st();
  if (titleStripTapped(s, titleStripHeight)) {
    // A tap on the strip outside both arrows keeps the tab but still closes the details, moves the
    // focus into the list and fetches the data again.
    if (const int arrow = titleArrow(s)) {
      s.indexMenu += arrow;
      s.indexSelect = 0;
      s.indexRow = 0;
    }
    s.isPaintItemInfo = false;
    nav::resetView(s.scrMain);
    nav::resetView(s.scrInfo);
    // The arrow may have moved the tab one past either end, so it is brought back into range
    // before clanTabFetch reads it.
    s.indexMenu = nav::wrap(s.indexMenu, kClanTabs);
    s.indexTitle = 1;
    clanTabFetch();
    setPopupSize(kClanW, kClanH);
    setClanCommand();
  }
  if (s.isPaintItemInfo) {
    if (auto p = nav::pick(s.scrInfo)) {
      s.indexRow = *p;
      s.indexTitle = 1;
    }
    // The list under the open details must not take the same tap.
    return;
  }
  const int tab = s.indexMenu;
  if (tab == 4) {
    // A tap on a beast's cell of the row the painter laid out chooses it.
    const int n = std::min(s.vClanThanThu.size(), 128), half = sizeThanThu / 2;
    for (int j = 0; j < n; ++j) {
      // Cells are centred on cx with a gap of 5: at size 30 the third cell, j = 2, lies 70 right
      // of xThanThu and reaches 15 to each side. The sum is 64-bit so that a long row cannot
      // overflow.
      const int64_t cx = int64_t{xThanThu} + int64_t{sizeThanThu + 5} * j;
      // Cells wholly outside the int range are skipped; the clamp after this keeps x - half and x
      // + half representable for the rest.
      if (cx + half < INT32_MIN || cx - half > INT32_MAX) continue;
      const int x = static_cast<int>(std::clamp<int64_t>(cx, INT32_MIN + half, INT32_MAX - half));
      if (nav::tapped(x - half, yThanThu - half, x + half, yThanThu + half)) {
        indexThanThu = static_cast<int8_t>(j);
        break;
      }
    }
    return;
  }
  if (tab == 2 && clanWithItems()) {
    if (auto p = nav::pick(s.scrMain)) {
      s.indexSelect = *p;
      s.indexTitle = 1;
      // Runs the action of the View key at once, so one tap both chooses the item and opens it.
      actionPerform(1509, {});
    }
  } else if (tab == 1 && !s.vClan.isEmpty()) {
    if (auto p = nav::pick(s.scrMain)) {
      s.indexRow = *p;
      updateCommandForUI();
    }
  } else if (tab == 0 || tab == 3) {
    if (auto p = nav::pick(s.scrMain)) {
      s.indexRow = *p;
      // A tapped line on the info tab goes straight to level 2, where the up and down keys move by
      // rows.
      s.indexTitle = tab == 0 ? 2 : 1;
    }
  }
}

void GameScr::setClanCommand() {
  auto& s = st();
  // Leaves before the resets, so the soft keys set for the details panel survive.
  if (s.isPaintItemInfo) return;
  center.reset();
  left.reset();
  const TextTable& t = mResources::t();
  Char& me = Char::gI();
  const int role = me.ctypeClan;
  switch (s.indexMenu) {
    case 0: {
      // Roles 4, 3 and 2 take the names at index 0, 1 and 2; other roles get no left key here.
      if (role >= 2 && role <= 4) left = std::make_shared<Command>(roleName(4 - role), 14004);
      if (me.cClanName.empty()) return;
      if (s.indexTitle == 1)
        center = std::make_shared<Command>(t.VIEW, 140101);
      else
        center =
            std::make_shared<Command>(t.clanMenuTexts.size() > 3 ? t.clanMenuTexts[3] : "", 14010);
      return;
    }
    case 1: {
      if (s.vClan.isEmpty() || s.indexRow < 0 || s.indexRow >= s.vClan.size()) return;
      const std::shared_ptr<Member> m = selectedClanMember();
      if (!m) return;
      // Roles 4 and 3 take the names at index 0 and 1, every other role the one at index 4. This
      // key stays even on the player's own row, which gets no Select key.
      left = std::make_shared<Command>(roleName(role == 4 ? 0 : role == 3 ? 1 : 4), 14005);
      if (m->name == me.cName) return;
      // With the online filter on and no row painted, the focused row is not visible, so it cannot
      // be selected.
      if (s.isViewClanMemOnline && clanRowsPainted == 0) return;
      center = std::make_shared<Command>(t.SELECT, 14006, m->name);
      return;
    }
    case 2:
      if (s.indexTitle == 1 && clanWithItems()) {
        left = std::make_shared<Command>(t.SELECT, 1508);
        if (!GameCanvas::st().isTouchControlLargeScreen)
          center = std::make_shared<Command>(t.VIEW, 1509);
      }
      return;
    default: return;
  }
}

void GameScr::updateKeyAlert() {
  auto& s = st();
  if (!s.isPaintAlert || nav::dialogOpen()) return;
  const int n = static_cast<int>(texts.size());
  // The soft key is rebuilt only when a key or a tap chose a line in this call; otherwise the
  // former choice stands.
  bool chosen = false;
  if (nav::pressed(nav::kDown) || nav::pressed(nav::kUp)) {
    if (nav::pressed(nav::kDown))
      s.indexRow = s.indexRow + 1 >= n ? 0 : s.indexRow + 1;
    else
      s.indexRow = s.indexRow - 1 < 0 ? n - 1 : s.indexRow - 1;
    nav::scrollTo(s.scrMain, s.indexRow);
    nav::clearInput();
    chosen = true;
  }
  if (auto p = nav::pick(s.scrMain)) {
    s.indexRow = *p;
    chosen = true;
  }
  // With no lines, up from row 0 gives -1 and down gives 0; this test and the next stop both
  // before texts is read.
  if (!chosen || s.indexRow < 0) return;
  if (s.indexRow >= n) return;
  const std::string line = texts[static_cast<size_t>(s.indexRow)];
  // Both results of the former line are dropped first, so a link and a name are never held
  // together.
  alertName.reset();
  alertLink.reset();
  center.reset();
  ChatTextField::gI().center.reset();
  const TextTable& t = mResources::t();
  // A link wins over a name in the same line, and it runs from its first character to the end of
  // the line.
  if (const int at = u16indexOf(line, "http://"); at >= 0) {
    alertLink = u16substr(line, at);
    center = std::make_shared<Command>(t.openLinkCaption, 12000);
    return;
  }
  const std::string name = alertLineName(line);
  // No key is offered for the player's own name or the server announcer. An announcer name of five
  // or more characters is also recognised by its first five alone.
  if (name.empty() || name == Char::gI().cName || name == t.serverAnnouncerName ||
      (u16len(t.serverAnnouncerName) >= 5 && name == u16substr(t.serverAnnouncerName, 0, 5)))
    return;
  alertName = name;
  center = std::make_shared<Command>(t.SELECT, 12009, name);
}

// Takes the word after the first '@' once two leading characters are dropped: "c1@Anna hello"
// becomes "@Anna hello" and gives "Anna". Without a space after it the name runs to the end, and
// an '@' in last place gives none.
std::string GameScr::alertLineName(const std::string& line) {
  // Lines too short to hold a name after their two leading characters give none.
  if (u16len(line) < 3) return "";
  const std::string rest = trim(u16substr(line, 2));
  const int at = u16indexOf(rest, '@');
  if (at < 0 || at + 1 >= u16len(rest)) return "";
  const int end = u16indexOf(rest, ' ', at + 1);
  return end < 0 ? u16substr(rest, at + 1) : u16substr(rest, at + 1, end);
}

void GameScr::updateKeyMessage() {
  auto& s = st();
  if (!s.isPaintMessage) return;
  ChatManager& chat = ChatManager::gI();
  // openMessage follows each change of the index so that the window is set up for the new tab.
  auto step = [&](int d) {
    chat.currentTabIndex = nav::wrap(chat.currentTabIndex + d, chat.chatTabs.size());
    openMessage();
  };
  if (nav::pressed(nav::kLeft)) step(-1);
  if (nav::pressed(nav::kRight)) step(1);
  if (titleStripTapped(s, titleStripHeight))
    if (const int arrow = titleArrow(s)) step(arrow);
}

}  // namespace qel
