// Clan invitations, join requests through the invitation filter, and a character's clan
// (-30 / -63, -61, -62).
#include "autoplay/forms/FormListBlock.h"
#include "autoplay/forms/FormListParty.h"
#include "handlers/HandlerTestSupport.h"

namespace qel::test {
namespace {

using peer::PeerWriter;

// Plays the server's clan questions under command -30 and checks which of them reach the player as
// a yes/no dialog, which are declined at once, and what is sent back. The builders write the
// sub-command byte first and the fields after it, and the dialog log and send queue show the
// outcome. The filter lists, the filter switch and both logs are shared state, so they are cleared
// before a case is arranged. Several tests also check the bytes left in the message, which shows
// where the handler stopped reading.
class ClanAskTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    clearFilters();
  }
  void clearFilters() {
    FormListParty::st().list.removeAllElements();
    FormListBlock::st().list.removeAllElements();
    Code::st().isALocNhom = false;
    canvas().dialogLog.clear();
  }
  static Buf invitation(int id, const std::string& clan) {
    PeerWriter w;
    w.i8(-63).i32(id).utf(clan);
    return w.take();
  }
  static Buf request(int id) {
    PeerWriter w;
    w.i8(-61).i32(id);
    return w.take();
  }
  // Answers travel under -30 as well, with their own sub-command and the asker's id as the body.
  static Sent sentInt(int sub, int id) {
    PeerWriter w;
    w.i8(sub).i32(id);
    return {-30, w.take()};
  }
};

TEST_F(ClanAskTest, TheFilterDecidesWhichQuestionsAreShown) {
  const std::string join = "YESNO88831/88811:Bình muốn xin vào gia tộc. Bạn có đồng ý không?";
  struct Case {
    bool filterOn, onPartyList, onBlockList, shown;
  };
  // With the filter on, the party list alone decides: a listed name is shown even if it is blocked
  // too. With it off, the block list alone decides, and the party list does not rescue a blocked
  // name.
  for (const Case& c : {Case{true, true, true, true}, Case{true, false, false, false},
                        Case{false, true, true, false}, Case{false, false, false, true},
                        Case{false, true, false, true}}) {
    SCOPED_TRACE(::testing::Message() << c.filterOn << c.onPartyList << c.onBlockList);
    clearFilters();
    Code::st().isALocNhom = c.filterOn;
    if (c.onPartyList) FormListParty::st().list.addElement("Bình");
    if (c.onBlockList) FormListBlock::st().list.addElement("Bình");
    // Opens a dialog for the decline to close; the log is cleared afterwards so that this opening
    // is not counted.
    GameCanvas::startOKDlg("đang mở");
    canvas().dialogLog.clear();
    SendQueue::gI().clear();
    MessagePtr m = dispatch(-30, invitation(world::kOtherId, "Rồng#"));
    dispatch(-30, request(world::kOtherId));
    if (c.shown) {
      EXPECT_EQ(canvas().dialogLog,
                (std::vector<std::string>{
                    "YESNO88830/88811:Bình mời bạn vào tộc. Bạn có muốn là thành viên của gia "
                    "tộc 'Rồng#' không?",
                    join}));
      EXPECT_EQ(sent(), std::vector<Sent>{});
    } else {
      // Each declined question closes the dialog open at that moment and sends the decline.
      EXPECT_EQ(canvas().dialogLog, (std::vector<std::string>{"END", "END"}));
      EXPECT_EQ(sent(), (std::vector<Sent>{{56, {}}, {56, {}}}));
      // "Rồng#" takes 7 bytes, as ồ needs three, behind a 2-byte length.
      EXPECT_EQ(m->reader().available(), 2u + 7);  // the clan name is left unread
    }
  }
}

TEST_F(ClanAskTest, AnsweringYesAcceptsWithTheAskersId) {
  dispatch(-30, invitation(world::kOtherId, "Rồng"));
  // 88830 and 88831 are the yes actions named in the dialog log; the asker's id travels with the
  // action and comes back in the answer.
  canvas().instance->perform(88830, std::any(world::kOtherId));
  dispatch(-30, request(world::kOtherId));
  canvas().instance->perform(88831, std::any(world::kOtherId));
  EXPECT_EQ(sent(),
            (std::vector<Sent>{sentInt(-62, world::kOtherId), sentInt(-60, world::kOtherId)}));
}

TEST_F(ClanAskTest, UnknownAskersAndTheRequestSwitch) {
  MessagePtr m = dispatch(-30, invitation(4242, "Rồng"));
  // The id was read and found unknown, so the name's 2 length bytes and 6 text bytes remain.
  EXPECT_EQ(m->reader().available(), 2u + 6);
  dispatch(-30, request(4242));
  scr().isViewClanInvite = false;
  m = dispatch(-30, request(world::kOtherId));
  // Even the 4-byte id is still there: the switch is tested before any field of the request is
  // read.
  EXPECT_EQ(m->reader().available(), 4u);  // nothing read
  Code::st().isALocNhom = true;  // an empty party list would decline, but nothing is asked
  dispatch(-30, request(world::kOtherId));
  EXPECT_EQ(canvas().dialogLog, std::vector<std::string>{});
  EXPECT_EQ(sent(), std::vector<Sent>{});
}

TEST_F(ClanAskTest, ClanOfACharacter) {
  auto clan = [](int id, const std::string& name, int rank) {
    PeerWriter w;
    w.i8(-62).i32(id).utf(name).i8(rank);
    return w.take();
  };
  for (bool table : {true, false}) {
    SCOPED_TRACE(table);
    world::seed();
    // Leaves indexes 0 to 20, so entry 21, the effect this message gives the own character, does
    // not exist.
    if (!table) scr().efs.resize(21);
    me().indexEffTask = -1;
    me().effTask.reset();
    dispatch(-30, clan(world::kOwnId, "", 4));
    EXPECT_EQ(me().cClanName, "");
    EXPECT_EQ(me().ctypeClan, 4);
    EXPECT_EQ(me().indexEffTask, table ? 0 : -1);
    // The table is indexed only when it is whole; in the short pass entry 21 must not be touched.
    EXPECT_EQ(me().effTask, table ? scr().efs[21] : nullptr);
  }
  auto other = GameScr::findCharById(world::kOtherId);
  other->indexEffTask = -1;
  dispatch(-30, clan(world::kOtherId, "Hổ", 1));
  EXPECT_EQ(other->cClanName, "Hổ");
  EXPECT_EQ(other->ctypeClan, 1);
  EXPECT_EQ(other->indexEffTask, -1);
  MessagePtr m = dispatch(-30, clan(4242, "Hổ", 1));  // not on the map: nothing more read
  // The 2 length bytes, the 4 bytes of "Hổ" and the rank byte are left.
  EXPECT_EQ(m->reader().available(), 2u + 4 + 1);
}

}  // namespace
}  // namespace qel::test
