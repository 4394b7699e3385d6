// The verification form: its fields, key focus and scroll, and the request it sends.
#include <gtest/gtest.h>

#include "screen/GameScr.h"
#include "ui/Command.h"
#include "ui/PreGameTestSupport.h"
#include "ui/RegisterScr.h"
#include "ui/TField.h"

namespace qel {
namespace {

class RegisterTest : public test::PreGameTest {
 protected:
  std::shared_ptr<RegisterScr> form() { return RegisterScr::instance(); }
};

TEST_F(RegisterTest, FieldsAndPanelAsBuilt) {
  auto f = form();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->xPanel, 156);
  EXPECT_EQ(f->yPanel, 10);
  EXPECT_EQ(f->wPanel, 200);
  EXPECT_EQ(f->hPanel, 260);
  for (int i = 0; i < RegisterScr::kFields; ++i) {
    const TField& tf = *f->tf[static_cast<size_t>(i)];
    EXPECT_EQ(tf.x, 176);
    // Rows sit 50 apart, from y 50 for field 0 to 350 for the seventh, while the panel ends at 10
    // + 260 = 270, so the later rows begin below its bottom edge.
    EXPECT_EQ(tf.y, 50 * (i + 1));
    EXPECT_EQ(tf.width, 160);
    EXPECT_EQ(tf.inputType, TField::kLettersDigits);
    EXPECT_EQ(tf.isFocus, i == 0);
    EXPECT_EQ(tf.name, RegisterScr::kLabels[static_cast<size_t>(i)]);
  }
  EXPECT_EQ(f->left->caption, "Đăng ký");
  EXPECT_EQ(f->center, nullptr);
  EXPECT_EQ(f->right, nullptr);
}

TEST_F(RegisterTest, SendingPutsTheSevenTextsInRowOrderAndReturnsToTheGame) {
  auto f = form();
  f->switchToMe();
  // Raised beforehand so that the false checked after sending can only come from the send itself.
  canvas().isKiemduyet_info = true;
  for (int i = 0; i < RegisterScr::kFields; ++i)
    f->tf[static_cast<size_t>(i)]->setText("t" + std::to_string(i));
  f->left->performAction();
  auto got = SendQueue::gI().snapshot();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0]->command, 123);
  ByteReader r(got[0]->getData());
  for (int i = 0; i < RegisterScr::kFields; ++i) EXPECT_EQ(r.readUTF(), "t" + std::to_string(i));
  // Nothing may follow the seven texts, and reading starts directly with the first one, so the
  // payload holds neither a count nor a trailer.
  EXPECT_EQ(r.available(), 0u);
  EXPECT_FALSE(canvas().isKiemduyet_info);
  EXPECT_TRUE(GameScr::isCurrent());
}

TEST_F(RegisterTest, UpAndDownWalkTheRowsThroughTheNotice) {
  auto f = form();
  f->switchToMe();
  f->focus = 0;
  press(2);
  // Focus runs from 0 to 7: 0 to 6 are the fields and 7, one past the last, is the notice. Up from
  // 0 wraps to 7, where no field keeps its focus flag, and down from 7 wraps back to 0.
  EXPECT_EQ(f->focus, 7);
  for (const auto& tf : f->tf) EXPECT_FALSE(tf->isFocus);
  press(8);
  EXPECT_EQ(f->focus, 0);
  EXPECT_TRUE(f->tf[0]->isFocus);
  press(8);
  EXPECT_EQ(f->focus, 1);
  EXPECT_FALSE(f->tf[0]->isFocus);
  EXPECT_TRUE(f->tf[1]->isFocus);
  // Typed keys go to the focused field only, and only letters and digits are taken.
  f->keyPress('a');
  f->keyPress('-');
  EXPECT_EQ(f->tf[0]->text, "");
  EXPECT_EQ(f->tf[1]->text, "a");
}

}  // namespace
}  // namespace qel
