// The server's questions and the results that end an activity (-28 / -97, -99, -70, -83, -80,
// -72), with the requests their answers send.
#include "autoplay/Auto_HD.h"
#include "autoplay/Auto_HD_9x.h"
#include "autoplay/LockGame.h"
#include "handlers/HandlerTestSupport.h"
#include "ui/Command.h"
#include "ui/Input2Dlg.h"
#include "ui/InputDlg.h"
#include "ui/MsgDlg.h"
#include "ui/TField.h"

namespace qel::test {
namespace {

using peer::PeerWriter;

// Plays the server's prompts and end-of-activity results from message -28, then presses the
// resulting keys and checks the requests they send. dispatch() opens the dialog or alert,
// performAction() on a soft key stands for the player's press, and sent() is compared with
// request(), which builds the expected payload. caption() and action() read a key that may be
// absent. Delayed steps run only when a test advances the manual clock and calls runDueTasks().
class PromptsTest : public HandlerTest {
 protected:
  static Sent request(int sub, const PeerWriter& w = {}) { return {-28, family(sub, w)}; }
  // A missing key reads as "-", which keeps it apart from a key with an empty caption; action()
  // uses 0 in the same way.
  static std::string caption(const std::shared_ptr<Command>& c) { return c ? c->caption : "-"; }
  static int action(const std::shared_ptr<Command>& c) { return c ? c->idAction : 0; }
  // Points, completion time in seconds, teamwork and chests; the teamwork value is the only single
  // byte.
  static Buf review(int a, int b, int c, int d) {
    return family(-83, PeerWriter().i16(a).i16(b).i8(c).i16(d));
  }
  static std::shared_ptr<GameScr> screen() {
    GameScr::gI();
    return scr().instance;
  }
};

TEST_F(PromptsTest, RenameSendsTheIdAndTheNameAndWaits) {
  canvas().isLoading = true;
  // An older dialog is open, so the prompt must take its place rather than wait behind it.
  GameCanvas::startOKDlg("cũ");
  dispatch(-28, family(-97, PeerWriter().i32(7)));
  EXPECT_FALSE(canvas().isLoading);
  auto& dlg = *canvas().inputDlg;
  ASSERT_EQ(canvas().currentDialog, canvas().inputDlg);
  EXPECT_EQ(dlg.tfInput->text, "");
  ASSERT_TRUE(dlg.center);
  EXPECT_EQ(dlg.center->caption, "OK");
  dlg.center->performAction();  // an empty field sends nothing
  EXPECT_EQ(sent(), std::vector<Sent>{});
  // The refused press leaves the prompt open, so the player can still type a name.
  EXPECT_EQ(canvas().currentDialog, canvas().inputDlg);
  dlg.tfInput->setText("Hùng");
  dlg.center->performAction();
  // The id 7 comes from the question and is sent back with the name; the player never types it.
  EXPECT_EQ(sent(), std::vector<Sent>{request(-97, PeerWriter().i32(7).utf("Hùng"))});
  EXPECT_EQ(canvas().dialogLog.back(), "WAIT:Xin chờ");
}

TEST_F(PromptsTest, TopUpCardShowsEmptyMaskedFieldsEachTime) {
  // The second round opens the dialog after text was typed into it, so fields reused without
  // clearing would still show 123 and 9876.
  for (int round = 0; round < 2; ++round) {
    dispatch(-28, family(-99, PeerWriter().utf("Nạp thẻ")));
    auto& dlg = *canvas().input2Dlg;
    ASSERT_EQ(canvas().currentDialog, canvas().input2Dlg);
    EXPECT_EQ(dlg.tfInput->text, "");
    EXPECT_EQ(dlg.tfInput2->text, "");
    EXPECT_EQ(dlg.tfInput2->inputType, TField::kPassword);
    EXPECT_EQ(caption(dlg.left), "Đóng");
    EXPECT_EQ(action(dlg.left), 8882);
    EXPECT_EQ(caption(dlg.center), "Nạp");
    EXPECT_EQ(action(dlg.center), 88816);
    dlg.tfInput->setText("123");
    dlg.tfInput2->setText("9876");
  }
  // Sends what the last round typed; the second field must be empty right after the press.
  canvas().input2Dlg->center->performAction();
  EXPECT_EQ(canvas().input2Dlg->tfInput2->text, "");  // the code is not kept
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0].command, -28);
}

TEST_F(PromptsTest, ClanWarQuestionAndItsYes) {
  dispatch(-28, family(-70, PeerWriter().utf("Hổ")));
  auto& dlg = *canvas().msgdlg;
  ASSERT_EQ(canvas().currentDialog, canvas().msgdlg);
  EXPECT_EQ(caption(dlg.left), "Có");
  EXPECT_EQ(action(dlg.left), 88842);
  EXPECT_FALSE(dlg.center);
  EXPECT_EQ(caption(dlg.right), "Không");
  EXPECT_EQ(action(dlg.right), 8882);
  dlg.left->performAction();
  EXPECT_EQ(sent(), std::vector<Sent>{request(-68)});
  // Pressed on the same dialog object after the yes; it closes the dialog, and the request list
  // was already checked.
  dlg.right->performAction();
  EXPECT_FALSE(canvas().currentDialog);
}

TEST_F(PromptsTest, CaveReviewTexts) {
  struct Case {
    Buf payload;
    std::string text;
    int key;
  };
  // A time of 0 reads as not completed, and 61 seconds as 01:01. Negative points and teamwork are
  // printed as they come. The claim key 1000 needs chests to take, and zero points mean there is
  // no information at all, so the 9 chests of the last case bring neither text nor key.
  for (const Case& c :
       {Case{review(5, 0, 3, 0),
             "Tích lũy: 5\n\nChưa hoàn thành\n\nTinh thần đồng đội: 3\n\nNhận thưởng: 0 rương hang "
             "động\n\n",
             0},
        Case{review(-2, 61, -1, 2),
             "Tích lũy: -2\n\nThời gian hoàn thành: 01:01\n\nTinh thần đồng đội: -1\n\nNhận "
             "thưởng: 2 rương hang động\n\n",
             1000},
        Case{review(0, 9, 9, 9), "          Chưa có thông tin", 0}}) {
    // Removed before each case, otherwise the key of the second case would still be there in the
    // third.
    screen()->left.reset();
    dispatch(-28, c.payload);
    EXPECT_EQ(screen()->textsTitle, "Đánh giá");
    EXPECT_TRUE(scr().isPaintAlert);
    EXPECT_EQ(action(screen()->left), c.key);
  }
  // Without a cave task running, a review with no chests sends nothing either; only the player's
  // key claims.
  EXPECT_EQ(sent(), std::vector<Sent>{});
  // The soft key claims once and closes the windows.
  dispatch(-28, review(1, 1, 1, 1));
  screen()->left->performAction();
  EXPECT_EQ(sent(), std::vector<Sent>{request(-82)});
  EXPECT_FALSE(scr().isPaintAlert);
}

TEST_F(PromptsTest, CaveTaskClaimsAtOnceOrHandsBackHalfASecondLater) {
  auto before = std::make_shared<Auto>();
  auto cave = std::make_shared<Auto_HD>();
  // The task that was running before the cave, to which control has to return.
  cave->auto_ = before;
  Code::st().auto_ = cave;
  dispatch(-28, review(5, 0, 3, 2));  // chests to take: the key, no request
  EXPECT_EQ(sent(), std::vector<Sent>{});
  // With a cave task running and no chests left, the claim goes out by itself; two chests above
  // only set the key.
  dispatch(-28, review(5, 0, 3, 0));
  EXPECT_EQ(sent(), std::vector<Sent>{request(-82)});

  // An empty review: the reader returns at once; the hand-back waits for the frame 500 ms on.
  for (bool nineX : {false, true}) {
    SCOPED_TRACE(nineX);
    std::shared_ptr<Auto> task = cave;
    if (nineX) {
      auto hd = std::make_shared<Auto_HD_9x>();
      hd->auto_ = nullptr;
      task = hd;
    }
    Code::st().auto_ = task;
    // Taken before the message, since the earlier round may already have raised the counter.
    int resets = LockGame::st().resets;
    dispatch(-28, review(0, 0, 0, 0));
    dispatch(-28, family(-95, PeerWriter().utf("next")));  // the reader is free meanwhile
    // One millisecond short of the delay: the frame's tasks run, but neither the task nor the
    // reset counter may change yet.
    clock->advance(499);
    GameCanvas::runDueTasks();
    EXPECT_EQ(Code::st().auto_, task);
    EXPECT_EQ(LockGame::st().resets, resets);
    clock->advance(1);
    GameCanvas::runDueTasks();
    // The party cave never ends by itself.
    EXPECT_EQ(Code::st().auto_, nineX ? task : before);
    // The hand-back of the plain cave task includes exactly one lock reset; the 9x task gets
    // neither.
    EXPECT_EQ(LockGame::st().resets, nineX ? resets : resets + 1);
  }
  // No cave task: nothing scheduled.
  Code::st().auto_ = before;
  dispatch(-28, review(0, 0, 0, 0));
  // Twice the delay, so a hand-back scheduled by mistake would have run by now.
  clock->advance(1000);
  GameCanvas::runDueTasks();
  EXPECT_EQ(Code::st().auto_, before);
}

TEST_F(PromptsTest, BattleResult) {
  screen()->left.reset();  // the screen's own menu key: a result without its flag adds none
  dispatch(-28, family(-80, PeerWriter().utf("Thắng").u8(0)));
  EXPECT_EQ(screen()->textsTitle, "Kết quả");
  EXPECT_FALSE(screen()->left);
  // Read after the first result, so the difference counts only the release made by the second.
  const int since = LockGame::st().releaseCalls[static_cast<size_t>(Gate::homeOrReward)];
  // 3 works as the flag just as well as 1 would: any value but 0 tested here brings the reward
  // key.
  dispatch(-28, family(-80, PeerWriter().utf("Thắng").u8(3)));
  EXPECT_EQ(LockGame::st().releaseCalls[static_cast<size_t>(Gate::homeOrReward)] - since, 1);
  EXPECT_EQ(action(screen()->left), 2000);
  screen()->left->performAction();
  EXPECT_EQ(sent(), std::vector<Sent>{request(-79)});
  screen()->left.reset();
  // The payload ends after the text, and the missing flag must not bring the key back.
  dispatch(-28, family(-80, PeerWriter().utf("Thua")));  // without its flag: only the alert
  EXPECT_FALSE(screen()->left);
}

TEST_F(PromptsTest, CardFlip) {
  auto cards = [](int n) {
    PeerWriter w;
    for (int i = 0; i < n; ++i) w.i16(100 + i);
    return family(-72, w);
  };
  const std::vector<std::string>& pool = scr().textSprinPool;
  struct Case {
    int indexSelect, wantSelect, wantCard;
  };
  // A selection from 0 to 8 is kept and turns no card by itself. 9 and -1 lie outside the nine
  // cards, so both fall back to card 0, which also becomes the turned one.
  for (const Case& c : {Case{4, 4, -1}, Case{9, 0, 0}, Case{-1, 0, 0}}) {
    scr().indexSelect = c.indexSelect;
    scr().indexCard = -1;
    scr().numSprinLeft = 0;
    GameCanvas::startOKDlg("x");
    // Moves the clock in each case so that the spin time cannot match the current time by being
    // left over from the case before.
    clock->advance(10);
    dispatch(-28, cards(9));
    EXPECT_EQ(scr().indexSelect, c.wantSelect);
    EXPECT_EQ(scr().indexCard, c.wantCard);
    ASSERT_EQ(scr().arrItemSprin.size(), 9u);
    EXPECT_EQ(scr().arrItemSprin[8], 108);
    // The texts are drawn from the pool, so membership is checked and not a fixed text.
    for (const auto& t : scr().textSprin)
      EXPECT_NE(std::find(pool.begin(), pool.end(), t), pool.end());
    // Goes from 0 to -1: the counter does not stop at zero.
    EXPECT_EQ(scr().numSprinLeft, -1);
    EXPECT_EQ(scr().timeSprin, Clock::now());
    EXPECT_EQ(action(screen()->left), 1506);
    EXPECT_EQ(caption(screen()->left), "Tiếp tục");
    EXPECT_FALSE(canvas().currentDialog);
  }
  // Continue clears the board; picking again asks the server and waits.
  scr().isPaintItemInfo = true;
  // The one soft key has two meanings: after a result it clears the board, and with the board
  // clear it picks the selected card.
  screen()->left->performAction();
  EXPECT_TRUE(scr().arrItemSprin.empty());
  EXPECT_EQ(scr().indexCard, -1);
  EXPECT_FALSE(scr().isPaintItemInfo);
  EXPECT_EQ(caption(screen()->left), "Chọn");
  scr().indexSelect = 3;
  screen()->left->performAction();
  // The pick is remembered as the turned card before the answer comes; the amount won is later
  // written into this very place.
  EXPECT_EQ(scr().indexCard, 3);
  EXPECT_EQ(sent().size(), 1u);
  EXPECT_EQ(canvas().dialogLog.back(), "WAITNC:Xin chờ");

  // The yen won on card 3 (-8) before the answer is written into the card's text with it.
  dispatch(-8, PeerWriter().i32(2500).take());
  dispatch(-28, cards(9));
  EXPECT_EQ(scr().textSprin[3], "2500");
  EXPECT_NE(std::find(pool.begin(), pool.end(), scr().textSprin[2]), pool.end());
  screen()->left->performAction();  // continue: the board and the value won go
  sent();

  // Fewer than nine ids: the rest stay 0 without a text; key, counter and dialog untouched.
  screen()->left.reset();
  scr().numSprinLeft = 5;
  // Ids 100 to 103 fill places 0 to 3, and place 4 is the first without one. A short board is kept
  // as far as it was read, but the steps that follow a full board do not run.
  dispatch(-28, cards(4));
  EXPECT_EQ(scr().arrItemSprin[3], 103);
  EXPECT_EQ(scr().arrItemSprin[4], 0);
  EXPECT_EQ(scr().textSprin[4], "");
  EXPECT_EQ(scr().numSprinLeft, 5);
  EXPECT_FALSE(screen()->left);
}

}  // namespace
}  // namespace qel::test
