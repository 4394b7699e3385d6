// Duels (66, 67) and hunts (68, 69, 70).
#include "autoplay/Auto.h"
#include "handlers/HandlerTestSupport.h"
#include "peer/PeerBytes.h"
#include "ui/InfoMe.h"
#include "world/ItemMap.h"
#include "world/Mob.h"
#include "world/Npc.h"

namespace qel::test {
namespace {

using peer::PeerWriter;

// Duel and hunt commands link characters by id: testCharId for a duel, killCharId for a hunt, with
// -9999 for none. When the own character takes part, the handlers also move its focus and queue
// notices, so the helpers read the waiting notices and set up a duel already in progress. Tests
// that loop over cases reseed the world and clear the notice queue themselves.
class CombatDuelsTest : public HandlerTest {
 protected:
  static std::shared_ptr<Char> other() { return GameScr::findCharById(world::kOtherId); }
  static std::shared_ptr<Char> pk() { return GameScr::findCharById(world::kPkId); }
  static std::vector<std::string> notices() {
    std::vector<std::string> out;
    for (const auto& i : InfoMe::st().infoWaitToShow.snapshot()) out.push_back(i->s);
    return out;
  }
  // The loser's id comes first, then the winner's, then the HP the loser is left with. An HP of 0
  // stands for a duel that ended without a loser.
  static Buf ends(int loser, int winner, int hp) {
    return PeerWriter().i32(loser).i32(winner).i32(hp).take();
  }
  // The own character in a duel with Bình, who is in focus; the focus ids 5 (last) and pre.
  static void inDuel(int pre) {
    // A duel is held on both sides, each character carrying the other's id. The other character
    // must still be in the map list when this runs.
    me().testCharId = world::kOtherId;
    other()->testCharId = world::kOwnId;
    me().charFocus = other();
    GameScr::gI().cLastFocusID = 5;
    GameScr::gI().cPreFocusID = pre;
  }
};

TEST_F(CombatDuelsTest, AnOwnDuelStartsWithTheOpponentInFocus) {
  // One focus of each other kind is set first, so the test can see that taking the opponent as
  // focus clears them all.
  me().mobFocus = scr().vMob.elementAt(0);
  me().npcFocus = scr().vNpc.elementAt(0);
  me().itemFocus = scr().vItemMap.elementAt(0);
  GameScr::gI().cLastFocusID = 7;
  // The own character is the second id here, so the opponent has to be taken from the first.
  dispatch(66, PeerWriter().i32(world::kOtherId).i32(world::kOwnId).take());
  EXPECT_EQ(me().testCharId, world::kOtherId);
  EXPECT_EQ(other()->testCharId, world::kOwnId);
  EXPECT_EQ(me().charFocus, other());
  EXPECT_FALSE(me().mobFocus);
  EXPECT_FALSE(me().npcFocus);
  EXPECT_FALSE(me().itemFocus);
  // The focus ids shift by one: the old last id 7 becomes the previous one, and the opponent
  // becomes the last.
  EXPECT_EQ(GameScr::gI().cPreFocusID, 7);
  EXPECT_EQ(GameScr::gI().cLastFocusID, world::kOtherId);
  EXPECT_TRUE(Char::st().isManualFocus);
}

TEST_F(CombatDuelsTest, ADuelOfTwoOthersLeavesTheOwnFocus) {
  me().charFocus = other();
  dispatch(66, PeerWriter().i32(world::kPkId).i32(world::kCloneId).take());
  EXPECT_EQ(pk()->testCharId, world::kCloneId);
  EXPECT_EQ(GameScr::findCharById(world::kCloneId)->testCharId, world::kPkId);
  EXPECT_EQ(me().charFocus, other());
  EXPECT_EQ(me().testCharId, -9999);
  EXPECT_FALSE(Char::st().isManualFocus);
  LogCapture log;
  // With an opponent who is not on the map, the own side is written before the failure: testCharId
  // is already 4242 and the focus is already empty when the error line is printed.
  dispatch(66, PeerWriter().i32(world::kOwnId).i32(4242).take());
  EXPECT_EQ(me().testCharId, 4242);
  EXPECT_FALSE(me().charFocus);
  dispatch(66, PeerWriter().i32(world::kPkId).i32(4242).take());
  EXPECT_EQ(log.out(), "ERROR COMAND: 66\nERROR COMAND: 66\n");
}

TEST_F(CombatDuelsTest, TheEndOfAnOwnDuel) {
  struct Row {
    const char* what;
    bool ownLost;
    int hp, pre;
    int8_t ownMark, otherMark;
    int ownHp, otherHp;
    std::string notice;
    int last, preAfter;
  };
  // With HP above 0 the loser's countdown is 29 and the winner's 89, and the loser's cHP becomes
  // that HP. With 0 both get 59, neither HP changes and the notice speaks of an end, not of a
  // defeat. In each case the previous focus id moves into the last one, replacing 5, and the
  // previous one becomes -1: pre 3 gives last 3.
  const Row rows[] = {
      {"lost with 1", true, 1, -1, 29, 89, 1, 80, "Bạn đã thua Bình.", -1, -1},
      {"lost with 0", true, 0, 3, 59, 59, 300, 80, "Cuộc so tài giữa bạn và Bình đã kết thúc", 3,
       -1},
      {"won with 0", false, 0, -1, 59, 59, 300, 80, "Cuộc so tài giữa bạn và Bình đã kết thúc", -1,
       -1},
      {"won with 12", false, 12, 0, 89, 29, 300, 12, "Bạn đã thắng Bình.", 0, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    world::seed();
    // The expected value is the whole queue, so a notice from the row before would break the
    // comparison.
    InfoMe::st().infoWaitToShow.removeAllElements();
    inDuel(row.pre);
    dispatch(67, row.ownLost ? ends(world::kOwnId, world::kOtherId, row.hp)
                             : ends(world::kOtherId, world::kOwnId, row.hp));
    EXPECT_EQ(me().blinkCountdown, row.ownMark);
    EXPECT_EQ(other()->blinkCountdown, row.otherMark);
    EXPECT_EQ(me().cHP, row.ownHp);
    EXPECT_EQ(other()->cHP, row.otherHp);
    EXPECT_EQ(notices(), std::vector<std::string>{row.notice});
    EXPECT_EQ(me().testCharId, -9999);
    EXPECT_EQ(other()->testCharId, -9999);
    EXPECT_FALSE(me().charFocus);
    EXPECT_EQ(GameScr::gI().cLastFocusID, row.last);
    EXPECT_EQ(GameScr::gI().cPreFocusID, row.preAfter);
  }
}

TEST_F(CombatDuelsTest, AnOwnDuelEndsWhenTheOtherDuelistHasLeft) {
  for (bool ownLost : {true, false}) {
    SCOPED_TRACE(ownLost);
    world::seed();
    InfoMe::st().infoWaitToShow.removeAllElements();
    inDuel(-1);
    // The opponent leaves after inDuel() has set both sides, since that helper looks the opponent
    // up in this list.
    scr().vCharInMap.removeElement(other());
    LogCapture log;
    dispatch(67, ownLost ? ends(world::kOwnId, world::kOtherId, 4)
                         : ends(world::kOtherId, world::kOwnId, 4));
    // A missing opponent is no error: the own duel, focus and countdown are still settled. The
    // notice, which would carry the opponent's name, is left out.
    EXPECT_EQ(log.out(), "");
    EXPECT_EQ(me().testCharId, -9999);
    EXPECT_FALSE(me().charFocus);
    EXPECT_EQ(GameScr::gI().cLastFocusID, -1);
    EXPECT_EQ(me().blinkCountdown, ownLost ? 29 : 89);
    EXPECT_TRUE(notices().empty());
  }
}

TEST_F(CombatDuelsTest, TheEndOfADuelOfTwoOthers) {
  for (int hp : {0, 6}) {
    SCOPED_TRACE(hp);
    world::seed();
    pk()->testCharId = world::kOtherId;
    other()->testCharId = world::kPkId;
    // The same rules without the own character: 6 marks loser and winner with 29 and 89 and sets
    // the loser's HP to 6, while 0 marks both with 59 and leaves the HP at 80.
    dispatch(67, ends(world::kPkId, world::kOtherId, hp));
    EXPECT_EQ(pk()->blinkCountdown, hp ? 29 : 59);
    EXPECT_EQ(other()->blinkCountdown, hp ? 89 : 59);
    EXPECT_EQ(pk()->cHP, hp ? hp : 80);
    EXPECT_EQ(pk()->testCharId, -9999);
    EXPECT_EQ(other()->testCharId, -9999);
    // Spectators see no notice, and the own countdown is untouched.
    EXPECT_EQ(me().blinkCountdown, 0);
    EXPECT_TRUE(notices().empty());
  }
  dispatch(67, ends(4242, world::kOtherId, 3));  // one of them gone
  EXPECT_EQ(other()->blinkCountdown, 89);
}

TEST_F(CombatDuelsTest, HuntsStartAndEnd) {
  // Command 68 names the hunter. The hunted one is the own character, so the hunter gets the own
  // id, becomes the focus and enters Auto's vCharPK.
  dispatch(68, PeerWriter().i32(world::kPkId).take());
  EXPECT_EQ(pk()->killCharId, world::kOwnId);
  EXPECT_EQ(me().charFocus, pk());
  EXPECT_TRUE(Char::st().isManualFocus);
  EXPECT_EQ(notices(), std::vector<std::string>{"Chi bắt đầu cừu sát bạn"});
  EXPECT_TRUE(Auto::st().vCharPK.contains(pk()));
  MessagePtr m = dispatch(68, PeerWriter().i32(4242).take());
  // An unknown hunter adds no second notice.
  EXPECT_EQ(notices().size(), 1u);

  // Reset because the hunt above already set it; the check below then shows that command 69 sets
  // it by itself.
  Char::st().isManualFocus = false;
  dispatch(69, PeerWriter().i32(4242).take());
  // The hunted id is stored even when nobody on the map has it. The focus is then empty but still
  // counts as manual.
  EXPECT_EQ(me().killCharId, 4242);
  EXPECT_FALSE(me().charFocus);
  EXPECT_TRUE(Char::st().isManualFocus);
  dispatch(69, PeerWriter().i32(world::kOtherId).take());
  EXPECT_EQ(me().charFocus, other());

  dispatch(70, PeerWriter().i32(world::kPkId).take());
  EXPECT_EQ(pk()->killCharId, -9999);
  // Without a payload, command 70 ends the own character's hunt. With an id it ends the hunt of
  // that character, and an unknown id is an error.
  dispatch(70);
  EXPECT_EQ(me().killCharId, -9999);
  LogCapture log;
  dispatch(70, PeerWriter().i32(4242).take());
  EXPECT_EQ(log.out(), "ERROR COMAND: 70\n");
}

}  // namespace
}  // namespace qel::test
