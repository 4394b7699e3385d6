// The lists whose entries run to the end of the payload, with no count: friends (-30 / -85),
// enemies (-30 / -84), parties found (-30 / -77), the NPC's open menu (40), the option menu (63)
// and an item's options (42). A frame of the most bytes the reader takes, all of it entries of
// the fewest bytes, gives the bounded number of entries, one failure line for the rest, and ends
// (on the old readers it gave millions of entries).
#include "handlers/HandlerTestSupport.h"
#include "handlers/UncountedList.h"
#include "net/FrameCodec.h"
#include "ui/Menu.h"
#include "world/Friend.h"
#include "world/Item.h"
#include "world/ItemTemplates.h"
#include "world/Npc.h"
#include "world/NpcTemplate.h"

namespace qel::test {
namespace {

using peer::PeerWriter;

constexpr int kBound = static_cast<int>(kMostUncountedEntries);

// The head, then zero bytes up to the most a frame's payload holds: entries of empty texts and
// zero numbers, the smallest each list has.
Buf fullFrame(const Buf& head) {
  Buf b(static_cast<size_t>(FrameCodec::kMaxInboundPayload), 0);
  std::copy(head.begin(), head.end(), b.begin());
  return b;
}

// How many failure lines the log holds for a skipped rest.
int skippedLines(const LogCapture& log) {
  int n = 0;
  const std::string err = log.err();
  for (size_t at = err.find("bytes skipped"); at != std::string::npos;
       at = err.find("bytes skipped", at + 1))
    ++n;
  return n;
}

class UncountedListsTest : public HandlerTest {};

TEST_F(UncountedListsTest, AFullFrameOfTheSmallestEntriesTakesTheBoundWithOneLine) {
  auto& s = scr();
  auto box = std::make_shared<Item>();
  box->template_ = ItemTemplates::get(3);  // equipment, which carries options
  box->typeUI = 4;
  me().arrItemBox = {box};
  auto npc = std::make_shared<Npc>(0, 1, 100, 96, 6);
  npc->template_->menu = {{"Cửa hàng"}};
  s.vNpc.addElement(npc);
  me().npcFocus = npc;
  s.vFriendWait.addElement(std::make_shared<Friend>("Chờ", 4));
  Menu& menu = *GameCanvas::st().menu;
  auto menuSize = [&] { return menu.menuItems ? menu.menuItems->size() : 0; };

  struct Case {
    const char* list;
    int command;
    Buf head;
    std::function<int()> entries;
    int extra;  // entries that are not the server's (waiting requests, the NPC's own rows)
  };
  const Case cases[] = {
      {"friends", -30, {static_cast<uint8_t>(-85)}, [&] { return s.vFriend.size(); }, 1},
      {"enemies", -30, {static_cast<uint8_t>(-84)}, [&] { return s.vEnemies.size(); }, 0},
      {"parties found", -30, {static_cast<uint8_t>(-77)}, [&] { return s.vPtMap.size(); }, 0},
      {"open NPC menu", 40, {}, menuSize, 1},
      {"option menu", 63, {}, menuSize, 0},
      // The box's slot 0, an expiry, the sale price and the element, then the options.
      {"item options", 42, PeerWriter().i8(4).u8(0).i64(1).i32(0).i8(1).take(),
       [&] { return box->options ? box->options->size() : 0; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    menu.menuItems.reset();
    LogCapture log;
    dispatch(c.command, fullFrame(c.head));
    EXPECT_EQ(c.entries(), kBound + c.extra);
    EXPECT_EQ(skippedLines(log), 1) << log.err();
  }
  // Up to the bound a list is read whole, without a line.
  for (int n : {3, kBound}) {
    SCOPED_TRACE(n);
    Buf enemies(static_cast<size_t>(1 + 3 * n), 0);
    enemies[0] = static_cast<uint8_t>(-84);
    LogCapture log;
    dispatch(-30, enemies);
    EXPECT_EQ(s.vEnemies.size(), n);
    EXPECT_EQ(skippedLines(log), 0) << log.err();
  }
}

}  // namespace
}  // namespace qel::test
