// The in-game action table: its rows are sorted and unique, hold exactly the ids the game's menus
// and windows carry (listed here by concern, apart from the table), each id reaches its own row,
// the settings menu's ids never reach the table, an id without a row only shows the
// unfinished-feature bubble, every row survives a wrong or missing argument, and the screen's own
// perform keeps to its two ids.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "handlers/HandlerTestSupport.h"
#include "net/SendQueue.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "render/mFont.h"
#include "screen/GameScr.h"
#include "screen/GameScr_actions.h"
#include "ui/ChatPopup.h"
#include "ui/LoginScr.h"
#include "ui/Menu.h"
#include "ui/MsgDlg.h"
#include "world/Item.h"

namespace qel {
namespace {

std::vector<int> span(int first, int last) {
  std::vector<int> out;
  for (int i = first; i <= last; ++i) out.push_back(i);
  return out;
}

std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

struct Concern {
  const char* what;
  std::vector<int> ids;
};

// The ids of the game's commands by concern, typed apart from the table.
const std::vector<Concern>& concerns() {
  static const std::vector<Concern> all = {
      {"auto-play menus", join({span(1100069, 1100081),
                                {1100085, 1100087, 1100088, 1100090, 1100091, 11000761, 11000771,
                                 11000781, 11000791, 11000792, 11000797, 11000798, 11000799,
                                 11000800, 11000801, 11000802, 11000805, 11000807, 11000808},
                                span(11000880, 11000885),
                                {11000899, 11000901, 11000903, 11000907}})},
      {"screen commands",
       [] {
         std::vector<int> ids;
         for (int id : span(11000, 11121))
           if (id != 11031 && id != 11039 && id != 11056 && id != 11119) ids.push_back(id);
         return ids;
       }()},
      {"chat",
       join({span(12000, 12009), {120051, 120061, 120062, 120071, 120072, 120081, 120082}})},
      {"dialog answers and window keys",
       join({{1, 2, 3, 222},
             span(333, 345),
             span(400, 403),
             {405},
             span(500, 505),
             {508, 999, 1000, 1500, 1501},
             span(1503, 1512),
             span(1515, 1518),
             span(1600, 1606),
             span(1700, 1702),
             span(2000, 2004),
             {5021, 5022, 5041, 5042, 5043, 5051, 5052, 5053, 9999}})},
      {"lists, clan, sale and auto values",
       join({{13001, 13002},
             span(14001, 14025),
             {15001, 15002, 15041, 15042, 15081, 15082},
             span(15130, 15137),
             span(15140, 15147),
             {15150, 15151, 15153, 15155, 15157},
             span(15161, 15167),
             span(15174, 15179),
             {130011, 130012, 130021, 130022, 140011, 140012},
             span(140041, 140044),
             {140071, 140072, 140081},
             span(140091, 140096),
             {140101, 140131, 140132, 140151, 140161, 140191, 140192, 140221, 140222, 150021},
             span(150411, 150413),
             {150421, 151301},
             span(151710, 151712)})},
      {"main menu items", join({span(110001, 110022), {909090}})},
      {"social, party and revive items", join({{110382, 110383},
                                               span(110391, 110399),
                                               {110441, 110451, 110452, 110471, 110531, 110701,
                                                110702, 110703, 110771, 110791, 110792},
                                               span(110801, 110805),
                                               {110811, 110812, 110841, 110842}})},
      {"item window items",
       join({{110051, 110052, 110081, 110082, 110101, 110102, 110121, 110122, 110141, 110142,
              110161, 110162, 110181, 110182, 110201, 110202, 110221, 110244},
             span(110261, 110267),
             {110361, 110561, 110562, 110721, 110722, 110723, 110821, 110851, 110852, 110854},
             span(110921, 110926),
             {110981, 110982, 110991, 111001, 111031, 111071, 111101, 1102671}})},
      {"deeper game sub-menus",
       join({span(1100011, 1100018),
             span(1100032, 1100035),
             {1100041},
             span(1100061, 1100065),
             {1100067, 1100068, 1100181, 1100182, 1103991, 1107921, 1107931, 1107932, 1108041,
              1400931, 1400941, 1400961, 1400962},
             span(11000651, 11000653),
             span(11000661, 11000666),
             span(11000671, 11000674)})},
      // The experience-notice switch and the sale list's question.
      {"others", {11000804, 877, 879}},
  };
  return all;
}

std::vector<int> typedIds() {
  std::vector<int> out;
  for (const Concern& c : concerns()) out.insert(out.end(), c.ids.begin(), c.ids.end());
  return out;
}

// The settings menu's ids and the ids the game's menus carry with no action of their own (the
// settings menu leaves the ones between its own).
const std::vector<int> kSettingsIds =
    join({span(4, 7), span(9, 11), {13}, span(15, 17), span(21, 26), {122}});
const std::vector<int> kNoRowIds = {8,     12,    14,     18,       19,    20,    11031, 11039,
                                    11056, 11119, 110381, 11000793, 15152, 15154, 15156};

class ActionTableTest : public test::HandlerTest {
 protected:
  // The row ids the dispatcher reached for each id, without running them.
  std::vector<int> reached(const std::vector<int>& ids) {
    std::vector<int> seen;
    scr().actionProbe = [&](int row) {
      seen.push_back(row);
      return false;
    };
    for (int id : ids) GameScr::gI().actionPerform(id, {});
    scr().actionProbe = nullptr;
    return seen;
  }
};

TEST_F(ActionTableTest, RowsAreSortedUniqueAndExactlyTheGamesIds) {
  ActionRows table = actionTable();
  std::vector<int> ids;
  for (const ActionRow& r : table) {
    ids.push_back(r.id);
    EXPECT_GE(r.id, 1);
    EXPECT_NE(r.run, nullptr) << r.id;
  }
  EXPECT_TRUE(std::adjacent_find(ids.begin(), ids.end(), std::greater_equal<int>()) == ids.end())
      << "rows not strictly increasing";
  for (int id : kSettingsIds) EXPECT_EQ(actionRow(id), nullptr) << id;
  for (int id : kNoRowIds) EXPECT_EQ(actionRow(id), nullptr) << id;

  std::vector<int> typed = typedIds();
  std::sort(typed.begin(), typed.end());
  EXPECT_TRUE(std::adjacent_find(typed.begin(), typed.end()) == typed.end()) << "typed twice";
  EXPECT_EQ(ids, typed);

  // By band of the game's numbering, the ids of the menus and windows (without the three others).
  struct Band {
    int from, to;
    size_t count;
  };
  const Band bands[] = {{1, 10999, 71},
                        {11000, 11121, 118},
                        {12000, 15999, 77},
                        {100000, 999999, 146},
                        {1000000, 99999999, 87}};
  std::vector<int> games;
  for (const Concern& c : concerns())
    if (std::string(c.what) != "others") games.insert(games.end(), c.ids.begin(), c.ids.end());
  EXPECT_EQ(games.size(), 499u);
  for (const Band& b : bands)
    EXPECT_EQ(static_cast<size_t>(std::count_if(
                  games.begin(), games.end(), [&](int id) { return id >= b.from && id <= b.to; })),
              b.count)
        << b.from;
}

TEST_F(ActionTableTest, EveryIdReachesItsOwnRow) {
  for (const Concern& c : concerns()) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(reached(c.ids), c.ids);
  }
  // The settings menu takes its ids first; an id without a row reaches the default (0).
  EXPECT_TRUE(reached(kSettingsIds).empty());
  EXPECT_EQ(reached(kNoRowIds), std::vector<int>(kNoRowIds.size(), 0));
}

TEST_F(ActionTableTest, AnIdWithoutARowOnlyShowsTheUnfinishedBubble) {
  GameScr& screen = GameScr::gI();
  Char::st().myChar = Char::gIPtr();
  // Some state for the snapshot to hold: an open alert window, keys, a dialog, a request.
  screen.openAlert("Tin", "nhắn", false);
  screen.left = std::make_shared<Command>("L", 11021);
  screen.center.reset();
  screen.right = screen.cmdCloseAll;
  GameCanvas::startOKDlg("hỏi");
  Service::gI().boxSort();
  struct Snapshot {
    bool alert, info, message, window;
    std::shared_ptr<Command> left, center, right;
    std::shared_ptr<Dialog> dialog;
    bool menuShown;
    size_t queued;
    bool operator==(const Snapshot&) const = default;
  };
  auto snapshot = [&] {
    const GameScrState& s = scr();
    return Snapshot{s.isPaintAlert,
                    s.isPaintInfoMe,
                    s.isPaintMessage,
                    screen.windowKeyLock,
                    screen.left,
                    screen.center,
                    screen.right,
                    GameCanvas::st().currentDialog,
                    GameCanvas::st().menu->showMenu,
                    SendQueue::gI().size()};
  };
  const Snapshot before = snapshot();
  const std::string text = "          Chức năng đang hoàn thiện!";
  for (int id : join({kNoRowIds, {424242, 10999, 99999999}})) {
    SCOPED_TRACE(id);
    Effect2::st().vEffect2.removeAllElements();
    screen.actionPerform(id, std::string("x"));
    EXPECT_TRUE(snapshot() == before);
    ASSERT_EQ(Effect2::st().vEffect2.size(), 1);
    auto bubble = std::dynamic_pointer_cast<ChatPopup>(Effect2::st().vEffect2.elementAt(0));
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->says, mFont::tahoma_7_red().wrapText(text, bubble->sayWidth - 10));
    EXPECT_EQ(bubble->delay, 1000);
    EXPECT_EQ(bubble->c.lock(), Char::gIPtr());
  }
  // A row that does nothing, and the settings menu's ids: no bubble either.
  Effect2::st().vEffect2.removeAllElements();
  // The settings forms that open are closed again: their own tests are in tests/autoplay.
  const std::shared_ptr<Dialog> dialog = GameCanvas::st().currentDialog;
  const bool menuShown = GameCanvas::st().menu->showMenu;
  for (int id : join({{2004}, kSettingsIds})) {
    screen.actionPerform(id, {});
    GameCanvas::st().currentDialog = dialog;
    GameCanvas::st().menu->showMenu = menuShown;
  }
  EXPECT_EQ(Effect2::st().vEffect2.size(), 0);
  EXPECT_TRUE(snapshot() == before);
}

TEST_F(ActionTableTest, IdsBelowOneAreNeverPerformedAndTheScreensCommandsReachTheTable) {
  GameScr::gI();
  std::vector<int> seen;
  scr().actionProbe = [&](int row) {
    seen.push_back(row);
    return true;
  };
  for (int id : {0, -1, -11021}) std::make_shared<Command>("x", id)->performAction();
  EXPECT_TRUE(seen.empty());
  // A command with the screen as listener goes to the table, not to the screen's own perform:
  // the sale list's question closes.
  GameCanvas::startYesNoDlg("?", std::make_shared<Command>("Đặt lại", GameScr::st().instance, 879),
                            GameCanvas::command("Không", 8882));
  auto reset = GameCanvas::st().msgdlg->left;
  reset->performAction();
  EXPECT_EQ(seen, std::vector<int>{879});
  EXPECT_EQ(GameCanvas::st().currentDialog, nullptr);
  scr().actionProbe = nullptr;
}

TEST_F(ActionTableTest, TheScreensOwnPerformKeepsToItsTwoIds) {
  GameScr& screen = GameScr::gI();
  auto& c = GameCanvas::st();
  // 9999: the loading ends and the next frame returns to server selection (no window opens).
  c.isLoading = true;
  screen.perform(9999, {});
  EXPECT_FALSE(c.isLoading);
  EXPECT_TRUE(c.resetToLoginScrz);
  EXPECT_FALSE(scr().isPaintStore);
  c.resetToLoginScrz = false;
  // 1100035 flips the analog controls through either road, once per choice.
  const bool analog = c.isAnalog;
  screen.perform(1100035, {});
  EXPECT_NE(c.isAnalog, analog);
  screen.perform(1100035, {});
  EXPECT_EQ(c.isAnalog, analog);
  screen.actionPerform(1100035, {});
  EXPECT_NE(c.isAnalog, analog);
  // The login screen's key-mode item names the in-game screen as its listener.
  std::shared_ptr<CommandList> options = LoginScr::gI()->optionsMenu();
  std::shared_ptr<Command> keyMode;
  for (const auto& cmd : options->snapshot())
    if (cmd->idAction == 1100035) keyMode = cmd;
  ASSERT_NE(keyMode, nullptr);
  keyMode->performAction();
  EXPECT_EQ(c.isAnalog, analog);
  // Any other id: nothing, no bubble.
  Effect2::st().vEffect2.removeAllElements();
  const size_t queued = SendQueue::gI().size();
  for (int id : {1, 11000, 110004, 424242}) screen.perform(id, {});
  EXPECT_EQ(Effect2::st().vEffect2.size(), 0);
  EXPECT_EQ(SendQueue::gI().size(), queued);
  EXPECT_EQ(c.currentDialog, nullptr);
  EXPECT_FALSE(GameCanvas::st().menu->showMenu);
}

TEST_F(ActionTableTest, EveryRowEndsCleanlyOnAWrongOrMissingArgument) {
  Char::st().myChar = Char::gIPtr();
  const std::any args[] = {std::any(), std::any(3), std::any(std::string("Ánh")),
                           std::any(std::shared_ptr<Item>())};
  for (const ActionRow& row : actionTable()) {
    if (row.id == 11000899) continue;  // chooses another slot of the process
    for (const std::any& p : args) {
      SCOPED_TRACE(row.id);
      try {
        GameScr::gI().actionPerform(row.id, p);
      } catch (const GameError&) {
        // A failure of the game's kind ends the row; the frame's catch-all reports it.
      } catch (const std::exception& e) {
        ADD_FAILURE() << "a failure of another kind: " << typeid(e).name() << ": " << e.what();
      }
    }
  }
}

}  // namespace
}  // namespace qel
