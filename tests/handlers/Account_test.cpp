// Account, service and own-state commands (118, 123, 53, 54, 55, 126, 114, 112, 101, 7, 26,
// 52, 18, 2).
#include "handlers/HandlerTestSupport.h"
#include "net/Session_ME.h"
#include "platform/RMS.h"
#include "ui/InfoDlg.h"
#include "ui/MsgDlg.h"
#include "ui/SelectServerScr.h"
#include "world/Item.h"
#include "world/ServerEffect.h"

namespace qel::test {
namespace {

// The fixture behind these tests. Each one builds a payload, runs it through dispatch and then
// looks at the shared state the handler touched: the own character, the map screen, the canvas or
// the stored records. Where the number of bytes read matters, the message that dispatch returns is
// checked too. Loops put that state back at the top of every pass, because it outlives a dispatch.
class AccountTest : public HandlerTest {
 protected:
  // The pointer is a copy taken at the time of the call, so tests call this again after a dispatch
  // to see whether the slot was emptied.
  static std::shared_ptr<Item> bag(int slot) {
    return me().arrItemBag.at(static_cast<size_t>(slot));
  }
};

TEST_F(AccountTest, TheServersAccountSwitchesToTheGameUnlessTemporary) {
  // The first name carries the prefix "tmpusr" and must stay on the current screen; the second
  // does not and must enter the game.
  for (const char* user : {"tmpusr7", "kiem99"}) {
    SCOPED_TRACE(user);
    canvas().currentScreen = canvas().selectsvScr;
    Session_ME& s = Session_ME::gI();
    s.isReLogin = true;
    std::atomic<bool> woke{false};
    // A waiter on the re-login monitor is woken.
    std::thread waiter;
    {
      // The waiter binds this same slot, so the test thread gives it up for the length of the
      // scope.
      SlotUnlock unlock;
      waiter = std::thread([&] {
        SlotBinding bind(slot);
        woke = s.reLoginMonitor.wait(10'000);
      });
      // The dispatch below may only come once the thread is really waiting; a wake-up sent earlier
      // would find nobody and be lost.
      ASSERT_TRUE(eventually([&] { return clock->waiters() == 1; }));
    }
    dispatch(118, peer::accountPayload(user, "mật khẩu"));
    {
      SlotUnlock unlock;
      // The test clock has not moved yet, so a true result here comes from the wake-up and not
      // from the 10,000 ms running out.
      EXPECT_TRUE(eventually([&] { return woke.load(); }));
      clock->advance(10'000);  // ends the wait if the wake-up was lost
      waiter.join();
    }
    // The name is stored and shown for both kinds of account; only the change of screen depends on
    // the prefix.
    EXPECT_EQ(RMS::loadRMSString("acc", RMS::Kind::value), user);
    EXPECT_EQ(SelectServerScr::st().uname, user);
    const bool temporary = std::string(user).starts_with("tmpusr");
    EXPECT_EQ(GameScr::isCurrent(), !temporary);
    // Entering the game ends the re-login.
    EXPECT_EQ(s.isReLogin, temporary);
  }
}

TEST_F(AccountTest, ModerationFlagsAndTheirRecord) {
  // The expected flags and record for each kind; nullopt means that the handler stores nothing.
  struct Row {
    int kind;
    bool info, flag;
    std::optional<Bytes> record;
  };
  for (const Row& r : {Row{0, true, false, std::nullopt}, Row{1, false, false, std::nullopt},
                       Row{2, false, true, Bytes{0}}, Row{7, false, false, Bytes{1}}}) {
    SCOPED_TRACE(r.kind);
    // Without this, a record left by an earlier run could pass for one written by this row.
    RMS::deleteRMS("isKiemduyet");
    // Kinds 1 and 7 start with the flag they must clear already set, so a handler that did nothing
    // would fail.
    canvas().isKiemduyet_info = r.kind == 1;
    canvas().isKiemduyet = r.kind == 7;
    dispatch(123, kit::oneByte(r.kind));
    EXPECT_EQ(canvas().isKiemduyet_info, r.info);
    EXPECT_EQ(canvas().isKiemduyet, r.flag);
    EXPECT_EQ(RMS::loadRMS("isKiemduyet", RMS::Kind::value), r.record);
  }
}

TEST_F(AccountTest, LuckyDrawReadsItsBlockAndAnyOtherKindOneText) {
  GameScr& game = GameScr::gI();
  scr().isPaintInfoMe = true;
  // Texts and numbers alternate, and the values differ, so two reads in the wrong order would fail
  // a check below.
  MessagePtr m =
      dispatch(53, kit::luckyDraw("Vòng 1", 10, "Vòng 2", 20, "Vòng 3", 30, "Giải", 1, "Hết giờ"));
  EXPECT_EQ(m->reader().available(), 0u);
  EXPECT_FALSE(scr().isPaintInfoMe);  // every window closed first
  EXPECT_TRUE(scr().isPaintVXMM);
  EXPECT_EQ(game.textsTitle, "Vòng 1");
  EXPECT_EQ(game.timeVXMM, 10);
  EXPECT_EQ(game.totalXu, "Vòng 2");
  EXPECT_EQ(game.percentWin, 20);
  EXPECT_EQ(game.percentWinDecimals, "Vòng 3");
  EXPECT_EQ(game.numPlayer, 30);
  EXPECT_EQ(game.winnerInfo, "Giải");
  EXPECT_EQ(scr().typeVXMM, 1);
  EXPECT_EQ(game.xuJoin, "Hết giờ");
  // The text is made from the time just read: 10 becomes "10s".
  EXPECT_EQ(game.timeLeftVXMM, "10s");

  Buf alert = kit::alertWindow("Thông báo", "Nội dung");
  alert.push_back(0x7F);  // one byte past the text stays unread
  m = dispatch(53, alert);
  EXPECT_EQ(m->reader().available(), 1u);
  // The lucky draw opened above must be gone, since the alert closes the other windows before it
  // shows itself.
  EXPECT_FALSE(scr().isPaintVXMM);
  EXPECT_TRUE(scr().isPaintAlert);
  EXPECT_EQ(game.textsTitle, "Thông báo");
  EXPECT_EQ(game.texts, std::vector<std::string>{"Nội dung"});
}

TEST_F(AccountTest, WebAndTextMessageOffersOpenTheirDialog) {
  dispatch(54, kit::webOffer("Mở", "Thôi", "http://example.invalid/", "Trang mới"));
  // The reference is kept for both offers, so the second half also relies on command 55 filling
  // the same dialog object.
  auto& d = *canvas().msgdlg;
  ASSERT_EQ(canvas().currentDialog, canvas().msgdlg);
  ASSERT_TRUE(d.left && d.right);
  EXPECT_EQ(d.left->caption, "Mở");
  EXPECT_EQ(d.left->idAction, 8881);
  EXPECT_EQ(std::any_cast<std::string>(d.left->p), "http://example.invalid/");
  EXPECT_EQ(d.right->idAction, 8882);

  dispatch(55, kit::smsOffer("Gửi", "Thôi", 8055, "MUA 1", "Nhắn tin?"));
  ASSERT_TRUE(d.left);
  EXPECT_EQ(d.left->caption, "Gửi");
  EXPECT_EQ(d.left->idAction, 8883);
  // The types matter as much as the values: any_cast throws if the number is not held as int16_t
  // or the text not as std::string.
  auto answer = std::any_cast<MyVector<std::any>>(d.left->p);
  EXPECT_EQ(std::any_cast<int16_t>(answer.elementAt(0)), 8055);
  EXPECT_EQ(std::any_cast<std::string>(answer.elementAt(1)), "MUA 1");
  // Opening either dialog sends nothing to the server.
  EXPECT_TRUE(sent().empty());
}

TEST_F(AccountTest, CloseDialogKindZeroAlsoClosesTheWindows) {
  for (int kind : {0, 3}) {
    GameCanvas::startOKDlg("mở");
    // Both windows are open before each pass, so kind 3 shows that they stay open while the dialog
    // still goes.
    scr().isPaintInfoMe = scr().isPaintStore = true;
    dispatch(126, kit::oneByte(kind));
    EXPECT_EQ(canvas().currentDialog, nullptr);
    EXPECT_EQ(scr().isPaintInfoMe, kind != 0);
    EXPECT_EQ(GameScr::isPaintUI(), kind != 0);
  }
}

TEST_F(AccountTest, SingleValuesOfTheOwnCharacterAndItsBag) {
  // The byte is signed: 0xFE is 254, and 254 - 256 = -2.
  dispatch(114, kit::oneByte(0xFE));
  EXPECT_EQ(GameScr::gI().hiddenQuest, -2);
  // A nonzero expiry is set first, so that the upgrade can be seen to clear it.
  bag(world::kGearSlot)->expires = 99;
  dispatch(112, kit::bagUpgrade(world::kGearSlot, 7));
  EXPECT_EQ(bag(world::kGearSlot)->upgrade, 7);
  EXPECT_EQ(bag(world::kGearSlot)->expires, 0);
  dispatch(101, kit::infoPanel(123456, 3, -1));
  EXPECT_EQ(me().pointTinhTu, 123456);
  EXPECT_EQ(me().limitPhongLoi, 3);
  EXPECT_EQ(me().limitBangHoa, -1);
  // 40000 does not fit: 40000 - 65536 = -25536.
  dispatch(7, kit::bagQuantity(world::kStackSlot, 40000));
  EXPECT_EQ(bag(world::kStackSlot)->quantity, -25536);  // a signed 16-bit value
  // Unlike the quantity above, this pair is unsigned; a signed read would turn 65535 into -1.
  dispatch(26, kit::killCounters(65535, 300));
  EXPECT_EQ(me().countKill, 65535);
  EXPECT_EQ(me().countKillMax, 300);
}

TEST_F(AccountTest, BagIndexesOutsideTheBagOrOnAnEmptySlotFailAndChangeNothing) {
  // One past the last slot, one before the first, and a slot that holds nothing.
  for (int slot : {world::kBagSize, -1, 9}) {
    for (auto [command, payload] :
         std::vector<std::pair<int, Buf>>{{7, kit::bagQuantity(slot, 3)},
                                          {112, kit::bagUpgrade(slot, 3)},
                                          {18, kit::bagItemUsed(slot, 1)}}) {
      SCOPED_TRACE(std::to_string(command) + " slot " + std::to_string(slot));
      LogCapture log;
      dispatch(command, payload);
      // The whole output is compared, so the failure must be logged once and with nothing else
      // beside it.
      EXPECT_EQ(log.out(), "ERROR COMAND: " + std::to_string(command) + "\n");
    }
  }
  // Five is the seeded count; the failed uses by command 18 must not have lowered it.
  EXPECT_EQ(scr().hpPotion, 5);
}

TEST_F(AccountTest, AUsedItemLeavesTheBagByTheCountAndThePotionsFallByTheUnitsRemoved) {
  // A count of nullopt leaves the count out of the payload, which uses one unit.
  struct Row {
    const char* what;
    int slot, quantity;
    std::optional<int> count;
    int left;  // 0: the slot empties
    int hp, mp;
    bool boxHidden;
  };
  // The seed gives 5 HP and 6 MP potions. A counter falls by the units really removed: using 7 of
  // 5 takes 5 - 5 = 0, not 5 - 7 = -2. Items that are no potions leave both counters alone.
  for (const Row& r : {
           Row{"no count: one unit", world::kStackSlot, 5, std::nullopt, 4, 5, 6, false},
           Row{"5 of 5", world::kStackSlot, 5, 5, 0, 5, 6, false},
           Row{"5 of 6", world::kStackSlot, 6, 5, 1, 5, 6, false},
           Row{"HP potions, 5 of 5", world::kHpSlot, 5, 5, 0, 0, 6, false},
           Row{"HP potions, 5 of 6", world::kHpSlot, 6, 5, 1, 0, 6, false},
           Row{"HP potions, 7 of 5", world::kHpSlot, 5, 7, 0, 0, 6, false},
           Row{"MP potions, no count", world::kMpSlot, 6, std::nullopt, 5, 5, 5, false},
           Row{"the type-24 item hides the info box", world::kBoxSlot, 1, std::nullopt, 0, 5, 6,
               true},
       }) {
    SCOPED_TRACE(r.what);
    // Seeding again brings back the emptied slot and both potion counters for the next row.
    world::seed();
    bag(r.slot)->quantity = r.quantity;
    // The box is opened with a title, so that hiding it shows in both fields.
    InfoDlg::st().isShow = true;
    InfoDlg::st().title = "Bận";
    dispatch(18, kit::bagItemUsed(r.slot, r.count));
    if (r.left == 0)
      EXPECT_EQ(bag(r.slot), nullptr);
    else
      EXPECT_EQ(bag(r.slot)->quantity, r.left);
    EXPECT_EQ(scr().hpPotion, r.hp);
    EXPECT_EQ(scr().mpPotion, r.mp);
    EXPECT_EQ(!InfoDlg::st().isShow && InfoDlg::st().title.empty(), r.boxHidden);
  }
}

TEST_F(AccountTest, AUsedItemWhileTheInfoPanelIsOpenResetsItsSoftKeys) {
  scr().isPaintInfoMe = true;
  // The payload is the slot alone, with no count after it.
  dispatch(18, {0x03});
  ASSERT_TRUE(GameScr::gI().right);
  EXPECT_EQ(GameScr::gI().right->caption, "Đóng");
}

TEST_F(AccountTest, ALeavingCharacterPlaysTheEffectItsFlagsAsk) {
  struct Row {
    bool a, b, c;
    std::vector<std::pair<int, int>> effects;  // id, loop
  };
  // With the flags read as invisible, human and untargetable: human alone plays effect 60,
  // untargetable alone plays 141, both or neither play nothing, and invisible silences either one.
  for (const Row& r : {Row{false, true, false, {{60, 1}}}, Row{false, false, true, {{141, 0}}},
                       Row{false, true, true, {}}, Row{false, false, false, {}},
                       Row{true, true, false, {}}, Row{true, false, true, {}}}) {
    SCOPED_TRACE(std::to_string(r.a) + std::to_string(r.b) + std::to_string(r.c));
    world::seed();
    // The effect list is shared, so effects from the row before would be counted again.
    Effect2::st().vEffect2.removeAllElements();
    // This pointer keeps the character alive after it leaves the map, so its position can still be
    // compared below.
    auto leaving = GameScr::findCharById(world::kOtherId);
    leaving->isInvisible = r.a;
    leaving->isHuman = r.b;
    leaving->untargetable = r.c;
    dispatch(2, kit::charId(world::kOtherId));
    EXPECT_EQ(GameScr::findCharById(world::kOtherId), nullptr);
    EXPECT_EQ(scr().vCharInMap.size(), 2);
    std::vector<std::pair<int, int>> played;
    for (const Started& e : startedEffects()) {
      played.emplace_back(e.id, e.loop);
      EXPECT_EQ(e.x, leaving->cx);
      EXPECT_EQ(e.y, leaving->cy);
    }
    EXPECT_EQ(played, r.effects);
  }
}

TEST_F(AccountTest, TheOwnClonesLeavingClearsItsLinkAndAnUnknownIdChangesNothing) {
  // The link is set by hand; the unknown id must leave it alone, and only the clone's own id may
  // clear it.
  me().cloneChar = GameScr::findCharById(world::kCloneId);
  dispatch(2, kit::charId(4242));
  EXPECT_EQ(scr().vCharInMap.size(), 3);
  EXPECT_TRUE(me().cloneChar);
  dispatch(2, kit::charId(world::kCloneId));
  EXPECT_EQ(scr().vCharInMap.size(), 2);
  EXPECT_FALSE(me().cloneChar);
}

}  // namespace
}  // namespace qel::test
