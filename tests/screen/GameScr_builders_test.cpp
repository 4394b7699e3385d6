// Every menu builder, soft-key setter, dialog and window opener of the in-game screen, run over
// fixture states (clan roles, party roles, protection states, lists filled and empty, touch and
// keys, both languages), leaves only commands whose action the dispatcher knows: a command
// without a listener, or with the screen as its listener, carries an id of the action table, of
// the settings menu, or one the game offers without an action; an id below 1 is never performed.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/QEL.h"
#include "net/Message.h"
#include "screen/GameScr_actions.h"
#include "screen/InputTestSupport.h"
#include "ui/ChatManager.h"
#include "ui/Dialog.h"
#include "ui/MenuDoiTab.h"
#include "ui/mResources.h"
#include "world/Clan.h"
#include "world/DunItem.h"
#include "world/Friend.h"
#include "world/Member.h"
#include "world/MobTemplate.h"
#include "world/Party.h"
#include "world/Ranked.h"

namespace qel {
namespace {

// Ids the test accepts although actionRow() may find no row for them. An id added here is accepted
// from each builder, so a wrong one hides a dead menu entry everywhere.
const std::set<int> kSettingsIds = {4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                    15, 16, 17, 18, 21, 22, 23, 24, 25, 26, 122};
// Unlike the ids above, these are offered although choosing them performs nothing. The check
// treats both sets alike.
const std::set<int> kNoRowIds = {11031, 11039, 11056, 11119, 110381, 11000793, 15152, 15154, 15156};

struct Fixture {
  int language;
  bool touch;
  // Values from 0 up are written to ctypeClan as they stand; the test uses -1 to 4.
  int clanRole;  // -1: no clan
  int party;     // 0 none, 1 leader, 2 member
  // Copied to typeActive; the test runs 0 to 3.
  int protection;
  // True fills the friend, enemy, map party, ranking and clan lists and selects row 0; false
  // leaves them empty with row -1.
  bool rows;
};

class BuildersTest : public test::InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    GameCanvasState& c = canvas();
    if (!c.instance) c.instance = std::make_shared<GameCanvas>();
    GameCanvas::initGameCanvas();
    me().cName = "Tôi";
    auto& templates = Mob::st().arrMobTemplate;
    // Pads the table so that index 142, which the candy menu's mob uses, exists. Each template's
    // id equals its index: the first one pushed into an empty table makes the size 1 and gets id
    // 0.
    while (templates.size() < 150) {
      templates.push_back(std::make_shared<MobTemplate>());
      templates.back()->mobTemplateId = static_cast<int16_t>(templates.size() - 1);
    }
  }

  // Writes the fixture into the game's shared state. It runs once per fixture and not before each
  // builder, so a builder also sees what the builders before it left, apart from what
  // clearOffers() undoes.
  void apply(const Fixture& f) {
    mResources::setLanguage(f.language);
    GameCanvasState& c = canvas();
    c.isTouch = f.touch;
    GameScrState& s = screen();
    Char& m = me();
    // Role -1 is raised to 0 here, so having no clan shows only in the empty clan name and the
    // null clan pointer below.
    m.ctypeClan = static_cast<int8_t>(std::max(f.clanRole, 0));
    m.cClanName = f.clanRole >= 0 ? "Moon" : "";
    Char::st().clan = f.clanRole >= 0 ? std::make_shared<Clan>() : nullptr;
    s.typeActive = static_cast<int8_t>(f.protection);
    s.vParty.removeAllElements();
    // The player's own name, "Tôi" as set in SetUp(), stands first for a leader and second for a
    // member, so the order of these two entries is what tells the cases apart.
    if (f.party == 1) {
      s.vParty.addElement(std::make_shared<Party>(1, 1, "Tôi", false));
      s.vParty.addElement(std::make_shared<Party>(2, 1, "Bình", false));
    } else if (f.party == 2) {
      s.vParty.addElement(std::make_shared<Party>(2, 1, "Bình", true));
      s.vParty.addElement(std::make_shared<Party>(1, 1, "Tôi", false));
    }
    // The lists outlive a fixture, so they are emptied even when no rows follow; otherwise a
    // fixture without rows would run on the rows of the one before.
    for (auto* list : {&s.vFriend, &s.vEnemies}) list->removeAllElements();
    s.vPtMap.removeAllElements();
    s.vList.removeAllElements();
    s.vClan.removeAllElements();
    s.vCharInMap.removeAllElements();
    if (f.rows) {
      s.vFriend.addElement(std::make_shared<Friend>("Bình", 4));
      s.vFriend.addElement(std::make_shared<Friend>("Cường", 1));
      s.vEnemies.addElement(std::make_shared<Friend>("Dũng", 0));
      s.vPtMap.addElement(std::make_shared<Party>(3, 20, "Dũng", 2));
      // vList receives two kinds of entry, a Ranked at index 0 and a DunItem at index 1. The
      // ranking and the match builders thus both run over a mixed list.
      auto ranked = std::make_shared<Ranked>();
      ranked->name = "Dũng";
      s.vList.addElement(ranked);
      auto dun = std::make_shared<DunItem>();
      dun->id = 3;
      s.vList.addElement(dun);
      s.vClan.addElement(std::make_shared<Member>(0, 30, 4, "Tôi", 10, true));
      s.vClan.addElement(std::make_shared<Member>(1, 20, 1, "Bình", 5, false));
      other(540, 300, 100)->cName = "Bình";
    }
    s.indexRow = f.rows ? 0 : -1;
    s.indexSelect = 0;
  }

  // Everything a builder left for the player to choose.
  std::vector<std::shared_ptr<Command>> offered() {
    std::vector<std::shared_ptr<Command>> out;
    GameScr& g = GameScr::gI();
    for (const auto& c : {g.left, g.center, g.right})
      if (c) out.push_back(c);
    GameCanvasState& c = canvas();
    // The showMenu test matters: clearOffers() lowers the flag but leaves menuItems in place, so
    // without it the entries of an earlier builder would be counted for this one.
    if (c.menu->showMenu && c.menu->menuItems)
      for (const auto& cmd : c.menu->menuItems->snapshot()) out.push_back(cmd);
    if (c.menu->showMenu)
      for (const auto& cmd : {c.menu->left, c.menu->center, c.menu->right})
        if (cmd) out.push_back(cmd);
    if (c.menuDoiTab->showMenu && c.menuDoiTab->menuItems)
      for (const auto& cmd : c.menuDoiTab->menuItems->snapshot()) out.push_back(cmd);
    if (const auto& d = c.currentDialog)
      for (const auto& cmd : {d->left, d->center, d->right})
        if (cmd) out.push_back(cmd);
    return out;
  }
  void clearOffers() {
    GameScr& g = GameScr::gI();
    // resetButton() comes first, so that any soft key it sets is dropped by the three resets after
    // it.
    g.resetButton();
    g.left.reset();
    g.center.reset();
    g.right.reset();
    canvas().menu->showMenu = false;
    canvas().menuDoiTab->showMenu = false;
    canvas().currentDialog.reset();
  }

  static MessagePtr zoneList() {
    // Built anew on each call, so no fixture gets a message already handed to openZoneWindow() by
    // an earlier one.
    return std::make_shared<Message>(36, Bytes{3, 10, 1, 20, 2, 30, 0});
  }

  // Pairs a label, used in the failure text, with the call that makes the offers. The order
  // counts, since state left by one entry is still there for the next. A new menu or window is
  // covered only once it has an entry here.
  std::vector<std::pair<std::string, std::function<void(GameScr&)>>> builders() {
    std::vector<std::pair<std::string, std::function<void(GameScr&)>>> b = {
        {"main menu", [](GameScr& g) { g.doMainMenu(); }},
        {"Myself", [](GameScr& g) { g.myselfMenu(); }},
        {"general", [](GameScr& g) { g.generalMenu(); }},
        {"feature", [](GameScr& g) { g.featureMenu(); }},
        {"PK modes", [](GameScr& g) { g.pkMenu(); }},
        {"clan tabs", [](GameScr& g) { g.clanMenu(); }},
        {"protection", [](GameScr& g) { g.protectMenu(); }},
        {"exit", [](GameScr& g) { g.askExit(); }},
        {"register", [](GameScr& g) { g.actionPerform(1100181, {}); }},
        {"activate", [](GameScr& g) { g.actionPerform(11000671, {}); }},
        {"unlock", [](GameScr& g) { g.actionPerform(11000672, {}); }},
        {"change code", [](GameScr& g) { g.actionPerform(11000673, {}); }},
        {"cancel protection", [](GameScr& g) { g.actionPerform(11000674, {}); }},
        {"setLCR", [](GameScr& g) { g.setLCR(); }},
        {"command bar", [](GameScr& g) { g.updateCommandForUI(); }},
        {"players keys", [](GameScr& g) { g.setCharFocusCommand(); }},
        {"match keys", [](GameScr& g) { g.setDunListCommand(); }},
        {"enemy keys", [](GameScr& g) { g.setEnemiesCommand(); }},
        {"friend keys", [](GameScr& g) { g.setFriendCommand(); }},
        {"party keys", [](GameScr& g) { g.setPartyCommand(); }},
        {"ranking keys", [](GameScr& g) { g.setRankedListCommand(); }},
        {"party window keys",
         [](GameScr& g) {
           GameScr::st().isPaintParty = true;
           g.setPartyLeftCommand();
         }},
        {"players window", [](GameScr& g) { g.openCharInMap(); }},
        {"ranking window", [](GameScr& g) { g.openRankedList(); }},
        {"versus window", [](GameScr& g) { g.openDunList(); }},
        {"info tab", [](GameScr& g) { g.openViewedInfo(); }},
        {"trade", [](GameScr& g) { g.openTrade(); }},
        {"pet points", [](GameScr& g) { g.biJuuPointMenu(); }},
        {"skill cursor", [](GameScr& g) { g.stepSkillBarCursor(); }},
        {"message window", [](GameScr& g) { g.openMessage(); }},
        {"message window keys",
         [](GameScr& g) {
           // The window is opened first, because this entry wants the keys as updateKeyAlert()
           // sets them over an open message window.
           g.openMessage();
           g.updateKeyAlert();
         }},
        {"chat tabs", [](GameScr&) { GameCanvas::st().menu->show(MenuStrip::chatTabCommands()); }},
        {"NPC menu",
         [](GameScr&) {
           GameScr::createMenu({"Nói chuyện", "Nhiệm vụ"}, nullptr);
         }},
        {"zone list", [](GameScr& g) { g.openZoneWindow(*zoneList()); }},
        {"alert", [](GameScr& g) { g.openAlert("Tiêu đề", "dòng 1\ndòng 2", 0); }},
        {"lucky draw",
         [](GameScr& g) { g.showLuckyDraw("Vòng", 30, "a", 1, "b", 2, "c", "d", 1); }},
        {"slot tabs",
         [](GameScr&) {
           // Imitates a tap: the pointer is put at the tab button's own coordinates and both the
           // release and the click flag are raised before the handler reads them.
           auto& c = GameCanvas::st();
           c.px = QEL::pxImgDoiTab;
           c.py = QEL::pyImgDoiTab;
           c.isPointerJustRelease = c.isPointerClick = true;
           GameCanvas::xuLyButtonDoiTab();
         }},
        {"player menu",
         [](GameScr& g) {
           auto target = other(559, 339, 100);
           Char::gI().charFocus = target;
           g.actOnFocus(false);
         }},
        {"candy menu",
         [](GameScr& g) {
           // Template 142 is valid only because SetUp() padded the table to 150 entries. The focus
           // is dropped after the call so that the builders that follow don't act on this mob.
           focusMob(520, 300)->templateId = 142;
           Char::gI().cTypePk = 4;
           g.actOnFocus(false);
           Char::gI().mobFocus.reset();
         }},
    };
    // The tab is captured by value because the function runs after the loop has ended. indexMenu
    // has to be set before the two calls, which build for the current tab.
    for (int tab = 0; tab < 8; ++tab)
      b.emplace_back("panel tab " + std::to_string(tab), [tab](GameScr& g) {
        GameScr::st().indexMenu = tab;
        g.doMiniMenuInforMe();
        g.setLCR();
      });
    for (int tab = 0; tab < 5; ++tab)
      b.emplace_back("clan tab " + std::to_string(tab), [tab](GameScr& g) {
        auto& s = GameScr::st();
        s.isPaintClan = true;
        s.indexMenu = tab;
        s.indexTitle = 1;
        g.setClanCommand();
      });
    // The window types to open, one builder each. The numbers have gaps, such as 3, 5 and 30; a
    // type not listed here isn't opened by this loop.
    for (int type : {2,  4,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                     20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31, 32, 33, 34, 35, 36,
                     37, 38, 40, 43, 44, 45, 46, 47, 48, 49, 50, 52, 53, 90})
      b.emplace_back("window " + std::to_string(type), [type](GameScr& g) {
        g.doOpenUI(type);
        // Opening alone may not fill the soft keys, so the command bar is refreshed before the
        // offers are collected.
        g.updateCommandForUI();
      });
    return b;
  }
};

// Applies each fixture, runs each builder on it and sorts the offered commands into known, unknown
// and below 1. Unknown ids are gathered and reported together at the end, so one run names them
// all.
TEST_F(BuildersTest, EveryCommandOfferedReachesAnAction) {
  std::map<std::string, std::set<int>> unknown;
  // Holds the commands themselves, which keeps them alive after clearOffers() so they can be
  // performed at the end.
  std::vector<std::shared_ptr<Command>> belowOne;
  size_t seen = 0;
  std::vector<Fixture> fixtures;
  for (int language : {0, 1})
    for (bool touch : {false, true})
      for (int i = 0; i < 20; ++i)
        fixtures.push_back({language, touch, i % 6 - 1, i % 3, i % 4, i % 2 == 0});
  for (const Fixture& f : fixtures) {
    apply(f);
    for (auto& [name, build] : builders()) {
      clearOffers();
      try {
        build(GameScr::gI());
      } catch (const std::exception&) {
        // A builder that fails on this state offers what it made before.
      }
      for (const auto& c : offered()) {
        ++seen;
        const auto& l = c->actionListener;
        // True when the id is looked up by the screen: no listener, the screen itself, or an
        // anchor whose target is the screen. The static_cast is reached only after the
        // dynamic_cast to the same type succeeded. Other listeners have ids of their own and are
        // skipped.
        const bool toTable =
            !l || dynamic_cast<GameScr*>(l.get()) ||
            (dynamic_cast<ListenerAnchor*>(l.get()) &&
             dynamic_cast<GameScr*>(static_cast<ListenerAnchor*>(l.get())->target()));
        if (!toTable) continue;
        // Tested before the table lookup, so an id such as 0 or -1 isn't reported as unknown but
        // performed later.
        if (c->idAction < 1) {
          belowOne.push_back(c);
        } else if (!actionRow(c->idAction) && !kSettingsIds.count(c->idAction) &&
                   !kNoRowIds.count(c->idAction)) {
          // A set per builder, so an id offered in many fixtures is reported once for each builder
          // and not once for each fixture.
          unknown[name].insert(c->idAction);
        }
      }
    }
  }
  // The language is global state and the last fixture left it at 1.
  mResources::setLanguage(0);
  // Guards against passing on nothing: exceptions from builders are swallowed above, so a wide
  // breakage would show only as too few commands.
  EXPECT_GT(seen, 5000u);
  for (const auto& [name, ids] : unknown)
    for (int id : ids) ADD_FAILURE() << name << " offers " << id << ", which reaches no action";
  // Ids below 1 are never performed.
  clearOffers();
  std::vector<int> reached;
  // Records each action row reached. It is installed only now, after the builders, some of which
  // call actionPerform() themselves.
  screen().actionProbe = [&](int row) {
    reached.push_back(row);
    return false;
  };
  for (const auto& c : belowOne) c->performAction();
  // The probe refers to the local vector above, so it must be removed before the test returns.
  screen().actionProbe = nullptr;
  EXPECT_TRUE(reached.empty());
}

}  // namespace
}  // namespace qel
