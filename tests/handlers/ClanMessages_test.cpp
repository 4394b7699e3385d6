// The own clan's record, members, store, beasts and fund (-28 / -114, -113, -112, -111, -62,
// -95, -96, -93, -116, -90).
#include "handlers/HandlerTestSupport.h"
#include "world/Clan.h"
#include "world/Clan_ThanThu.h"
#include "world/Item.h"
#include "world/Member.h"

namespace qel::test {
namespace {

using peer::PeerWriter;

// Feeds the own clan's messages under -28 to the handler and checks the shared clan record, the
// member and beast lists and the own character. The order of messages matters: the information
// message creates the record, while notice, item level, store and fund change it only if it
// exists, and leaving the clan drops it. The builders write fields in wire order, so the tests can
// also cut a message short and check how much of it was kept.
class ClanMessagesTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    Char::st().clan.reset();
    // A fixed time, so that the start time stamped on a beast can be compared exactly.
    clock->set(5'000'000);
  }
  static std::shared_ptr<Clan> clan() { return Char::st().clan; }
  static Buf info() {
    PeerWriter w;
    w.utf("Rồng").utf("Kiếm").utf("bỏ").i16(12).i8(3).i8(4).i32(500).i32(900).i32(-7).i32(8);
    w.i32(9).utf("1/2/2020").utf("Họp").i32(2).i8(5);
    return family(-113, w);
  }
  struct Beast {
    std::string name;
    int id, icon, incubation;
    std::vector<std::string> lines;
    int k, cur, max;
    std::string caption;
    int stars;
  };
  static void write(PeerWriter& w, const Beast& b) {
    w.utf(b.name).i16(b.id).i16(b.icon).i32(b.incubation).i8(b.k);
    // A negative incubation means hatched: info lines and the two experience numbers follow.
    // Otherwise only a caption is written, so reader and writer must agree on this sign or the
    // rest of the message shifts.
    if (b.incubation < 0) {
      for (const auto& l : b.lines) w.utf(l);
      w.i32(b.cur).i32(b.max);
    } else {
      w.utf(b.caption);
    }
    w.i8(b.stars);
  }
  static Buf store(int n, const std::vector<Beast>& beasts) {
    PeerWriter w;
    w.i8(n);
    // Entry i carries quantity i + 1 and template 999 for even i, 3 for odd i; with n = 2 that
    // gives (1, 999) and (2, 3).
    for (int i = 0; i < n; ++i) w.i16(i + 1).i16(i % 2 ? 3 : 999);
    w.i8(static_cast<int>(beasts.size()));
    for (const auto& b : beasts) write(w, b);
    return family(-111, w);
  }
};

TEST_F(ClanMessagesTest, RecordLogAndNoticeNeedOrMakeTheRecord) {
  // No clan known: the notice and the item level are lost, the information makes the record.
  dispatch(-28, family(-95, PeerWriter().utf("mất")));
  dispatch(-28, family(-62, PeerWriter().i8(9)));
  EXPECT_FALSE(clan());
  MessagePtr m = dispatch(-28, info());
  EXPECT_EQ(m->reader().available(), 0u);
  ASSERT_TRUE(clan());
  // The reference stays valid because the notice, level and log messages below change this same
  // record in place; it must not be used after the reset further down.
  const Clan& c = *clan();
  EXPECT_EQ(c.name, "Rồng");
  EXPECT_EQ(c.main_name, "Kiếm");
  EXPECT_EQ(c.total, 12);
  EXPECT_EQ(c.openDun, 3);
  EXPECT_EQ(c.level, 4);
  EXPECT_EQ(c.exp, 500);
  EXPECT_EQ(c.expNext, 900);
  EXPECT_EQ(c.coin, -7);
  EXPECT_EQ(c.freeCoin, 8);
  EXPECT_EQ(c.coinUp, 9);
  EXPECT_EQ(c.reg_date, "1/2/2020");
  EXPECT_EQ(c.alert, "Họp");
  EXPECT_EQ(c.use_card, 2);
  EXPECT_EQ(c.itemLevel, 5);
  EXPECT_EQ(c.log, "");
  EXPECT_TRUE(c.items.empty());

  dispatch(-28, family(-95, PeerWriter().utf("Mới")));
  dispatch(-28, family(-62, PeerWriter().i8(-2)));
  EXPECT_EQ(c.alert, "Mới");
  EXPECT_EQ(c.itemLevel, -2);

  const std::string log = "An,1,500,10/10\nBảo,9";
  dispatch(-28, family(-114, PeerWriter().utf(log)));
  Clan expected;
  // The expected text comes from the same buildLog(), so this checks that the raw log passes
  // through it; the test for a non-empty result rules out two empty strings matching.
  expected.buildLog(log);
  EXPECT_EQ(c.log, expected.log);
  EXPECT_NE(c.log, "");

  // A cut record keeps what it read.
  Char::st().clan.reset();
  Buf cut = info();
  // The fields after coinUp take 22 bytes: 10 for the date, 7 for the notice, 4 and 1 for the last
  // two. Cutting 20 leaves just the date's length, so coinUp is kept and the date stays empty.
  cut.resize(cut.size() - 20);
  dispatch(-28, cut);
  ASSERT_TRUE(clan());
  EXPECT_EQ(clan()->coinUp, 9);
  EXPECT_EQ(clan()->reg_date, "");
}

TEST_F(ClanMessagesTest, MemberList) {
  PeerWriter w;
  w.i16(3);
  w.i8(1).i8(30).i8(4).utf("An").i32(100).u8(1);
  w.i8(7).i8(20).i8(0).utf("Bảo").i32(5).u8(0);
  w.i8(0).i8(10).i8(2).utf("Cúc").i32(-1).u8(200);
  // The weekly points form a block of their own after the members, in the order sent: An 7, Bảo 8,
  // Cúc 9. They must be assigned before sorting, or Cúc would end up with 8.
  w.i32(7).i32(8).i32(9);
  dispatch(-28, family(-112, w));
  // Read whole, then ordered by role: An (4), Cúc (2), Bảo (0).
  auto members = scr().vClan.snapshot();
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[0]->iconId, 1182);
  EXPECT_EQ(members[2]->iconId, 0);
  EXPECT_EQ(members[1]->iconId, 647);
  EXPECT_EQ(members[0]->type, 4);
  EXPECT_EQ(members[2]->name, "Bảo");
  EXPECT_EQ(members[1]->pointClan, -1);
  EXPECT_TRUE(members[0]->isOnline);
  EXPECT_FALSE(members[2]->isOnline);
  // Cúc's online byte is 200: any value but 0 counts as online.
  EXPECT_TRUE(members[1]->isOnline);
  EXPECT_EQ(members[0]->pointClanWeek, 7);
  EXPECT_EQ(members[1]->pointClanWeek, 9);

  // The weekly points cut short: the members stay in the server's order, the missing ones 0.
  Buf cut = w.take();
  // Of the 12 bytes of points 6 remain: the first number whole and half of the second.
  cut.resize(cut.size() - 6);
  dispatch(-28, family(-112, PeerWriter().bytes(cut)));
  members = scr().vClan.snapshot();
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[0]->pointClanWeek, 7);
  EXPECT_EQ(members[1]->pointClanWeek, 0);

  dispatch(-28, family(-112, PeerWriter().i16(0)));
  EXPECT_EQ(scr().vClan.size(), 0);
}

TEST_F(ClanMessagesTest, StoreAndBeasts) {
  const Beast hatched{"Hổ", 5, 700, -1, {"một", "hai"}, 2, 40, 90, "", 3};
  const Beast egg{"Trứng", 6, 701, 0, {}, 2, 0, 0, "sắp nở", 0};
  dispatch(-28, store(2, {hatched}));
  EXPECT_EQ(scr().vClanThanThu.size(), 0);  // no clan: nothing read
  Char::st().clan = std::make_shared<Clan>();
  MessagePtr m = dispatch(-28, store(2, {hatched, egg}));
  EXPECT_EQ(m->reader().available(), 0u);
  const auto& items = clan()->items;
  // The store has 30 slots however few entries arrive; the unused ones are null.
  ASSERT_EQ(items.size(), 30u);
  ASSERT_TRUE(items[0] && items[1]);
  EXPECT_FALSE(items[2]);
  EXPECT_EQ(items[1]->typeUI, 39);
  EXPECT_EQ(items[1]->indexUI, 1);
  EXPECT_EQ(items[1]->quantity, 2);
  EXPECT_EQ(items[1]->template_->id, 3);
  EXPECT_FALSE(items[0]->template_);  // 999 is not in the table
  auto beasts = scr().vClanThanThu.snapshot();
  ASSERT_EQ(beasts.size(), 2u);
  EXPECT_EQ(beasts[0]->vecInfo, (std::vector<std::string>{"một", "hai"}));
  EXPECT_EQ(beasts[0]->curExp, 40);
  EXPECT_EQ(beasts[0]->maxExp, 90);
  EXPECT_EQ(beasts[0]->stars, 3);
  EXPECT_EQ(beasts[0]->str_trungno, "");
  EXPECT_EQ(beasts[0]->timeStartThanThu, 5'000'000);
  EXPECT_EQ(beasts[1]->str_trungno, "sắp nở");
  EXPECT_TRUE(beasts[1]->vecInfo.empty());
  // An egg's message carries no experience numbers, so both stay at -1.
  EXPECT_EQ(beasts[1]->curExp, -1);
  EXPECT_EQ(beasts[1]->maxExp, -1);
  EXPECT_EQ(beasts[1]->idIconItem, 701);

  // More than 30 entries: the first 30 stay, the beasts are left as they were.
  dispatch(-28, store(31, {}));
  EXPECT_TRUE(clan()->items[29]);
  // This message announces zero beasts; the two still present show that reading stopped before
  // that count.
  EXPECT_EQ(scr().vClanThanThu.size(), 2);
}

TEST_F(ClanMessagesTest, OwnClanCreatedLeftAndCoins) {
  me().indexEffTask = -1;
  dispatch(-28, family(-96, PeerWriter().utf("Rồng").i32(77)));
  EXPECT_EQ(me().cClanName, "Rồng");
  EXPECT_EQ(me().ctypeClan, 4);
  EXPECT_EQ(me().luong, 77);
  EXPECT_EQ(me().effTask, scr().efs[21]);
  EXPECT_EQ(me().indexEffTask, 0);
  EXPECT_FALSE(clan());  // the record comes with the next information
  // Without entry 21 of the effect table only the effect is left out.
  scr().efs.resize(21);
  me().effTask.reset();
  dispatch(-28, family(-96, PeerWriter().utf("Hổ").i32(78)));
  EXPECT_EQ(me().cClanName, "Hổ");
  EXPECT_EQ(me().luong, 78);
  EXPECT_FALSE(me().effTask);

  // Coins: the fund is lost while no clan is known.
  dispatch(-28, family(-116, PeerWriter().i32(-5).i32(60)));
  // The own coins are stored even without a clan record; only the second number, the fund, needs
  // one.
  EXPECT_EQ(me().xu, -5);
  Char::st().clan = std::make_shared<Clan>();
  dispatch(-28, family(-116, PeerWriter().i32(6).i32(60)));
  EXPECT_EQ(clan()->coin, 60);
  scr().isPaintBox = true;
  dispatch(-28, family(-90, PeerWriter().i32(9)));
  EXPECT_EQ(me().xu, 9);
  EXPECT_FALSE(scr().isPaintBox);

  // Another character leaves; then the own one, and a notice after it is ignored.
  auto other = GameScr::findCharById(world::kOtherId);
  other->cClanName = "Rồng";
  other->ctypeClan = 2;
  scr().vClan.addElement(std::make_shared<Member>(0, 1, 0, "x", 0, true));
  dispatch(-28, family(-93, PeerWriter().i32(world::kOtherId)));
  EXPECT_EQ(other->cClanName, "");
  EXPECT_EQ(other->ctypeClan, -1);
  // The whole member list is emptied when someone leaves, not just one entry, while the record
  // survives until the own character goes.
  EXPECT_EQ(scr().vClan.size(), 0);
  EXPECT_TRUE(clan());
  // An id that is not on the map changes nothing.
  dispatch(-28, family(-93, PeerWriter().i32(4242)));
  dispatch(-28, family(-93, PeerWriter().i32(world::kOwnId)));
  EXPECT_FALSE(clan());
  EXPECT_EQ(me().cClanName, "");
  EXPECT_EQ(me().ctypeClan, -1);
  dispatch(-28, family(-95, PeerWriter().utf("x")));
  EXPECT_FALSE(clan());
}

}  // namespace
}  // namespace qel::test
