// The one- and two-field input dialogs: layout, soft keys, focus and keys.
#include "ui/InputDlg.h"

#include <functional>

#include "ui/Input2Dlg.h"
#include "ui/WidgetTestSupport.h"

namespace qel {
namespace {

class InputDlgTest : public test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    TField::st().isQwerty = true;
  }
  std::shared_ptr<test::ActionLog> log = std::make_shared<test::ActionLog>();
  // A key as the canvas hands it to the current dialog, then one frame.
  void key(int code) {
    GameCanvas::keyPressed(code);
    if (auto d = canvas().currentDialog) d->update();
  }
};

TEST_F(InputDlgTest, LayoutAndSoftKeys) {
  auto d = std::make_shared<InputDlg>();
  const int item = mScreen::st().ITEM_HEIGHT;
  EXPECT_EQ(d->padLeft, 40);
  EXPECT_EQ(d->tfInput->x, 50);
  EXPECT_EQ(d->tfInput->y, 320 - item - 43);
  EXPECT_EQ(d->tfInput->width, 240 - 100);
  EXPECT_EQ(d->tfInput->height, item + 2);
  EXPECT_TRUE(d->tfInput->isFocus);
  EXPECT_EQ(d->right, d->tfInput->cmdClear);
  auto ok = std::make_shared<Command>("OK", log, 5001);
  d->show("Nhập số lượng", ok, TField::kPassword);
  EXPECT_EQ(canvas().currentDialog, d);
  EXPECT_EQ(d->tfInput->inputType, TField::kPassword);
  ASSERT_TRUE(d->left);
  EXPECT_EQ(d->left->caption, "Đóng");
  EXPECT_EQ(d->left->idAction, 8882);
  EXPECT_EQ(d->left->actionListener, canvas().instance);
  // On 240 pixels the outer keys move inside the canvas; the centre one stays at hw - 35.
  EXPECT_EQ(d->left->x, 1);
  EXPECT_EQ(ok->x, 120 - 35);
  EXPECT_EQ(d->right->x, 240 - 71);
  EXPECT_EQ(ok->y, 294);
  test::setCanvasSize(176, 320);
  EXPECT_EQ(InputDlg().padLeft, 10);
  Input2Dlg narrow;
  narrow.layOut("a", "b");
  EXPECT_EQ(narrow.padLeft, 10);
}

TEST_F(InputDlgTest, ShowingAgainEmptiesTheField) {
  auto d = std::make_shared<InputDlg>();
  auto ok = std::make_shared<Command>("OK", log, 5001);
  d->show("Số", ok, TField::kAnyText);
  for (int code : {49, 50}) key(code);
  EXPECT_EQ(d->tfInput->text, "12");
  d->show("Số", ok, TField::kAnyText);
  EXPECT_EQ(d->tfInput->text, "");
}

TEST_F(InputDlgTest, KeysEditTheFieldAndEnterConfirms) {
  auto d = std::make_shared<InputDlg>();
  auto ok = std::make_shared<Command>("OK", log, 5001);
  d->show("Số", ok, TField::kAnyText);
  for (int code : {49, 50, 51, 1, 6, 2, 5, -8}) key(code);
  EXPECT_EQ(d->tfInput->text, "12");
  EXPECT_TRUE(log->entries.empty());
  key(-5);
  EXPECT_EQ(log->ids(), std::vector<int>{5001});
  // The close command of the left soft key ends the dialog through the canvas.
  EXPECT_EQ(canvas().currentDialog, d);
}

TEST_F(InputDlgTest, TwoFieldsFocusByKeysAndTaps) {
  auto d = std::make_shared<Input2Dlg>();
  d->layOut("Seri", "Mã thẻ");
  auto close = std::make_shared<Command>("Đóng", log, 8882);
  auto ok = std::make_shared<Command>("OK", log, 5002);
  d->show("Nạp thẻ", close, ok, TField::kAnyText, TField::kLettersDigits);
  ASSERT_EQ(canvas().currentDialog, d);
  key(49);
  key(-2);  // down
  EXPECT_EQ(d->focus, 1);
  key(-2);
  EXPECT_EQ(d->right, d->tfInput2->cmdClear);
  EXPECT_TRUE(d->tfInput2->isFocus);
  EXPECT_FALSE(d->tfInput->isFocus);
  key(50);
  key(46);  // refused by the second field's type
  EXPECT_EQ(d->tfInput->text, "1");
  EXPECT_EQ(d->tfInput2->text, "2");
  key(-1);  // up
  key(-1);
  EXPECT_EQ(d->focus, 0);
  EXPECT_EQ(d->right, d->tfInput->cmdClear);
  // Both in one frame: down wins.
  canvas().keyPressedz[2] = canvas().keyPressedz[8] = true;
  d->update();
  EXPECT_EQ(d->focus, 1);
  // A tap inside the first field focuses it; a tap inside neither changes nothing.
  click(d->tfInput->x + 5, d->tfInput->y + 5);
  d->update();
  EXPECT_EQ(d->focus, 0);
  click(2, 2);
  d->update();
  EXPECT_EQ(d->focus, 0);
  click(d->tfInput2->x + d->tfInput2->width, d->tfInput2->y + d->tfInput2->height);
  d->update();
  EXPECT_EQ(d->focus, 1);
  // The soft keys are placed by the update, inside the canvas.
  EXPECT_EQ(close->x, 1);
  EXPECT_EQ(ok->x, 120 - 35);
  EXPECT_EQ(d->right->x, 240 - 71);
  EXPECT_EQ(close->y, 294);
}

// Both dialogs keep every soft key inside the canvas; where the keys fit they stand at hw - 160,
// hw - 35 and hw + 88.
TEST_F(InputDlgTest, TheSoftKeysOfBothDialogsStayInsideTheCanvas) {
  struct Row {
    int width;
    std::vector<int> xs;  // left, centre, right
  } rows[] = {{300, {1, 150 - 35, 300 - 71}}, {512, {256 - 160, 256 - 35, 256 + 88}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.width);
    test::setCanvasSize(r.width, 350);
    auto ok = std::make_shared<Command>("OK", log, 5001);
    auto one = std::make_shared<InputDlg>();
    one->show("Mua nhiều", ok, TField::kAnyText);
    auto two = std::make_shared<Input2Dlg>();
    two->layOut("Seri", "Mã thẻ");
    two->show("Nạp thẻ", std::make_shared<Command>("Đóng", log, 8882),
              std::make_shared<Command>("OK", log, 5002), TField::kAnyText, TField::kAnyText);
    two->update();
    for (const std::shared_ptr<Dialog>& d :
         {std::shared_ptr<Dialog>(one), std::shared_ptr<Dialog>(two)}) {
      std::vector<int> xs;
      for (const auto* key : {&d->left, &d->center, &d->right}) {
        ASSERT_TRUE(*key);
        const Command& k = **key;
        xs.push_back(k.x);
        EXPECT_GE(k.x, 1);
        EXPECT_LE(k.x + k.w, r.width);
        EXPECT_EQ(k.y, 350 - 26);
      }
      EXPECT_EQ(xs, r.xs);
    }
  }
}

TEST_F(InputDlgTest, TwoFieldLayoutFollowsTheLabels) {
  const mFont& font = mFont::tahoma_8b();
  Input2Dlg d;
  d.layOut("ab", "ba");
  ASSERT_EQ(font.getWidth("ab"), font.getWidth("ba"));
  EXPECT_EQ(d.titleLenght, font.getWidth("ab"));
  EXPECT_EQ(d.tfInput->x, d.tfInput2->x);
  EXPECT_EQ(d.tfInput->x, 40 + d.titleLenght + 10);
  d.layOut("Seri", "Mã số thẻ cào");
  const int t = font.getWidth("Mã số thẻ cào");
  EXPECT_EQ(d.titleLenght, t);
  const int item = mScreen::st().ITEM_HEIGHT;
  EXPECT_EQ(d.tfInput->width, 240 - 80 - t - 20);
  EXPECT_EQ(d.tfInput->y, 320 - 2 * item - 50);
  EXPECT_EQ(d.tfInput2->y, 320 - item - 43);
  EXPECT_EQ(d.tfInput->label, "Seri");
}

TEST_F(InputDlgTest, ALongPromptGrowsTheFrameUpward) {
  auto d = std::make_shared<Input2Dlg>();
  d->layOut("Seri", "Mã");
  auto frameTop = [&](const std::string& prompt) {
    d->show(prompt, nullptr, nullptr, 0, 0);
    batch.clear();
    d->paint(g);
    // The panel is the first fill of the frame.
    for (const Recorded& q : batch.quads())
      if (q.bounds().x == 40 && q.bounds().w == 160) return static_cast<int>(q.bounds().y);
    return -1;
  };
  const int one = frameTop("Một dòng");
  ASSERT_EQ(d->line, 1);
  std::string longer = "Một dòng";
  while (d->line < 3) {
    longer += " thêm chữ";
    frameTop(longer);
  }
  const int three = frameTop(longer);
  EXPECT_EQ(one - three, 26);
  EXPECT_EQ(one, 320 - 85 - 26 - 13);
  const int fieldY = d->tfInput->y;
  EXPECT_EQ(fieldY, 320 - 2 * mScreen::st().ITEM_HEIGHT - 50);
  EXPECT_TRUE(textMark("Seri: "));
}

// A prompt confirmed by a tap on its OK, then the next prompt: the field of each takes the digits
// typed at once, for both dialogs (the second prompt's keys come before its first update). A tap
// outside the fields and the soft keys still takes the focus away, as on any field.
TEST_F(InputDlgTest, APromptAfterATappedOneTakesTypedDigits) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<Dialog>(std::shared_ptr<Command>)> show;  // shows, gives it
    std::function<TField&(Dialog&)> field;
  };
  auto one = std::make_shared<InputDlg>();
  auto two = std::make_shared<Input2Dlg>();
  two->layOut("Seri", "Mã thẻ");
  const Case cases[] = {
      {"one field",
       [&](std::shared_ptr<Command> ok) {
         one->show("Nhập số lượng tách", std::move(ok), TField::kAnyText);
         return std::static_pointer_cast<Dialog>(one);
       },
       [](Dialog& d) -> TField& { return *static_cast<InputDlg&>(d).tfInput; }},
      {"two fields",
       [&](std::shared_ptr<Command> ok) {
         two->show("Nạp thẻ", nullptr, std::move(ok), TField::kAnyText, TField::kAnyText);
         return std::static_pointer_cast<Dialog>(two);
       },
       [](Dialog& d) -> TField& { return *static_cast<Input2Dlg&>(d).tfInput; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log->entries.clear();
    auto ok = std::make_shared<Command>("OK", log, 5001);
    std::shared_ptr<Dialog> d = c.show(ok);
    key(49);
    d->update();  // places the soft keys of the two-field dialog
    click(ok->x + 5, ok->y + 5);
    d->update();
    ASSERT_EQ(log->ids(), std::vector<int>{5001});
    EXPECT_TRUE(c.field(*d).isFocus) << "a tap on the dialog's own OK keeps the focus";

    c.show(std::make_shared<Command>("OK", log, 5002));
    for (int code : {52, 50}) key(code);
    EXPECT_EQ(c.field(*d).text, "42");

    click(2, 2);
    d->update();
    EXPECT_FALSE(c.field(*d).isFocus);
    c.show(std::make_shared<Command>("OK", log, 5003));
    key(55);
    EXPECT_EQ(c.field(*d).text, "7");
  }
}

// A prompt opened by a press (a value box of the auto-play panel): the press's release on a later
// frame, outside the field, leaves the focus on the field, so that the digits typed next land
// in it. The next tap outside takes the focus away as on any field. Both dialogs.
TEST_F(InputDlgTest, TheReleaseOfThePressThatOpenedAPromptLeavesItsFieldFocused) {
  auto one = std::make_shared<InputDlg>();
  auto two = std::make_shared<Input2Dlg>();
  two->layOut("Seri", "Mã thẻ");
  struct Case {
    const char* name;
    std::function<void()> show;
    TField& field;
  } cases[] = {
      {"one field",
       [&] { one->show("Nhập giá trị", std::make_shared<Command>("OK", log, 1511), 1); },
       *one->tfInput},
      {"two fields",
       [&] { two->show("Nạp thẻ", nullptr, std::make_shared<Command>("OK", log, 5002), 0, 0); },
       *two->tfInput},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    constexpr int boxX = 150, boxY = 40;  // far from the field and the soft keys
    press(boxX, boxY);
    c.show();
    std::shared_ptr<Dialog> d = canvas().currentDialog;
    ASSERT_TRUE(d);
    canvas().isPointerDown = false;  // as the panel does once the box took the press
    d->update();
    release(boxX, boxY);
    d->update();
    EXPECT_TRUE(c.field.isFocus);
    for (int code : {51, 53}) key(code);
    EXPECT_EQ(c.field.text, "35");
    click(boxX, boxY);
    d->update();
    EXPECT_FALSE(c.field.isFocus) << "a later tap outside still takes the focus";
  }
}

}  // namespace
}  // namespace qel
