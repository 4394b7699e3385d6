// The settings form framework on the recording batch: layout, keys and typed characters, choice
// keys, drags and taps, focus movement and scrolling, the message box, closing, the title font,
// the painted rectangles at zoom 1 and 2, and the whole-form number check of a Save.
#include "autoplay/forms/BaseForm.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FormTestSupport.h"
#include "platform/ByteStream.h"
#include "platform/GameError.h"
#include "platform/RMS.h"
#include "ui/MsgDlg.h"

namespace qel {
namespace {

using test::FormFixture;

// A form of the given fields: 't' free text, 'd' digits ("0"), 'c' a choice "Bật"/"Tắt" at
// "Tắt". Its Save reads every digits field as a number and counts itself.
class TestForm : public BaseForm {
 public:
  explicit TestForm(std::string kinds) : kinds_(std::move(kinds)) {}
  std::string getFormTitle() override { return "Thử nghiệm"; }
  void setupFields() override {
    for (size_t i = 0; i < kinds_.size(); ++i) {
      const std::string label = "F" + std::to_string(i);
      if (kinds_[i] == 'c')
        choices.push_back(addChoiceField({"Bật", "Tắt"}, 1, label));
      else if (kinds_[i] == 'd')
        digits.push_back(addTextField("0", label, false));
      else
        texts.push_back(addTextField("", label, true));
    }
  }
  void saveSettings() override {
    ++saves;
    if (std::optional<std::vector<int32_t>> n = readNumbers(digits)) numbers = *n;
  }
  std::shared_ptr<CustomTextField> field(int i) {
    return std::dynamic_pointer_cast<CustomTextField>(allFields.at(static_cast<size_t>(i)));
  }
  std::shared_ptr<CustomChoiceField> choice(int i) {
    return std::dynamic_pointer_cast<CustomChoiceField>(allFields.at(static_cast<size_t>(i)));
  }

  std::vector<std::shared_ptr<CustomTextField>> digits, texts;
  std::vector<std::shared_ptr<CustomChoiceField>> choices;
  std::vector<int32_t> numbers;
  int saves = 0;

 private:
  std::string kinds_;
};

class BaseFormTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { fx = std::make_unique<FormFixture>(GetParam()); }
  void TearDown() override { fx.reset(); }
  std::shared_ptr<TestForm> open(const std::string& kinds) {
    return BaseForm::open<TestForm>(kinds);
  }
  std::unique_ptr<FormFixture> fx;
};

class FormKeysTest : public BaseFormTest {};

TEST_P(BaseFormTest, TheLayoutStacksTheBoxesAndEstimatesTheScrollFromFortyEightPerField) {
  struct Row {
    int fields;
    float maxScroll;
  };
  for (const Row& r : {Row{11, 265}, Row{7, 73}, Row{3, 0}}) {
    SCOPED_TRACE(r.fields);
    LogCapture log;
    auto form = BaseForm::make<TestForm>(std::string(static_cast<size_t>(r.fields), 'd'));
    EXPECT_EQ(form->maxScrollY, r.maxScroll);
    for (int i = 0; i < r.fields; ++i) {
      const FormField& f = *form->allFields[static_cast<size_t>(i)];
      EXPECT_EQ(f.x, 20);
      EXPECT_EQ(f.y, 45 + 43 * i);
      EXPECT_EQ(f.width, 200);
      EXPECT_EQ(f.height, 20);
    }
    EXPECT_TRUE(log.outHas("BaseFormGdx: " + std::to_string(r.fields) + " fields, maxScroll: " +
                           std::to_string(static_cast<int>(r.maxScroll)) + ".0\n"));
    EXPECT_TRUE(log.outHas("Field[1]: 'F1: 0' at Y=88.0\n"));
    // "Lưu" in the middle and "Huỷ" at the right, at the bottom; no left command.
    EXPECT_FALSE(form->left);
    ASSERT_TRUE(form->center && form->right);
    EXPECT_EQ(form->center->caption, "Lưu");
    EXPECT_EQ(form->center->idAction, BaseForm::kSave);
    EXPECT_EQ(std::make_pair(form->center->x, form->center->y), std::make_pair(85, 274));
    EXPECT_EQ(form->right->caption, "Huỷ");
    EXPECT_EQ(form->right->idAction, BaseForm::kClose);
    EXPECT_EQ(std::make_pair(form->right->x, form->right->y), std::make_pair(165, 274));
    EXPECT_EQ(std::make_pair(form->center->w, form->center->h), std::make_pair(70, 26));
  }
  // A choice's index is held within its options.
  auto form = BaseForm::make<TestForm>("");
  EXPECT_EQ(form->addChoiceField({"a", "b"}, 7, "x")->selectedIndex, 1);
  EXPECT_EQ(form->addChoiceField({"a", "b"}, -3, "x")->selectedIndex, 0);
  EXPECT_THROW(form->addChoiceField({}, 0, "x"), GameError);
}

TEST_P(FormKeysTest, KeyCodesEditTheFocusedTextFieldByItsMode) {
  auto form = open("dt");
  // Codes as the on-screen keyboard sends them: the character of a code is the code itself.
  struct Row {
    int field;
    std::string start;
    std::vector<int> codes;
    std::string after;
  };
  const Row rows[] = {
      {0, "0", {'7'}, "7"},
      {0, "7", {'2'}, "72"},
      {0, "72", {-8}, "7"},
      {0, "7", {-8}, "0"},
      {0, "0", {-8}, "0"},
      {0, "", {127}, ""},
      {0, "0", {'0', '5'}, "5"},
      {0, "12", {8, 'a', '@', '-', ' ', -5, 1, 6}, "1"},
      {1, "a", {-8}, ""},
      {1, "", {8, 127}, ""},
      {1, "", {'a', 'z', '0', '.', '_', '-', ' ', ','}, "az0._- ,"},
      {1, "a", {';', 'b', '/', 'n', '/'}, "a;b/n/"},  // the list and message separators
      {1, "x", {'@', '+', '!', '[', ']', '#', -5, -21, 1}, "x"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::PrintToString(r.codes));
    form->clearFocus();
    auto field = form->field(r.field);
    field->text = r.start;
    form->handleFieldSelection(30, field->y + 5);
    ASSERT_EQ(form->focusedField, field);
    for (int k : r.codes) fx->code(k);
    EXPECT_EQ(field->text, r.after);
  }
}

TEST_P(FormKeysTest, TheWindowKeyboardTypesItsCharactersCapitalsIncludedOncePerKey) {
  auto form = open("tdc");
  auto name = form->field(0), number = form->field(1);
  fx->tap(30, 50);
  ASSERT_EQ(form->focusedField, name);
  // Each key: its code (letters lower-cased), then the character it types.
  fx->typeText("Ann Bo_9.x,Z-");
  EXPECT_EQ(name->text, "Ann Bo_9.x,Z-");
  fx->windowKey(64, U'@');  // Shift 2
  fx->windowKey('5', U'%');
  fx->windowKey('a', U'ă');
  fx->windowKey('+', U'+');
  EXPECT_EQ(name->text, "Ann Bo_9.x,Z-");
  fx->windowKey(-8);
  fx->windowKey(-8);
  EXPECT_EQ(name->text, "Ann Bo_9.x,");
  // A key that types nothing adds nothing; Ctrl with a letter delivers only its code.
  fx->windowKey('q');
  EXPECT_EQ(name->text, "Ann Bo_9.x,");

  fx->tap(30, 93);
  ASSERT_EQ(form->focusedField, number);
  fx->typeText("07a2");
  EXPECT_EQ(number->text, "72");
  fx->windowKey(-8);
  fx->windowKey(-8);
  EXPECT_EQ(number->text, "0");

  // Characters reach nobody once the focus is on a choice, cleared, or the form not current.
  fx->tap(30, 136);
  fx->typeText("1");
  fx->tap(30, 50);
  form->clearFocus();
  fx->typeText("2");
  fx->tap(30, 50);
  GameCanvas::startOKDlg("khác");
  fx->typeText("3");
  EXPECT_EQ(name->text, "Ann Bo_9.x,");
  EXPECT_EQ(number->text, "0");
}

TEST_P(FormKeysTest, ChoiceCodesCycleOrStopAtTheEnds) {
  auto form = open("c");
  auto on = form->choice(0);
  struct Row {
    int start, code, after;
  };
  const Row rows[] = {{1, -5, 0}, {0, -5, 1}, {1, 13, 0}, {1, 32, 0}, {0, -4, 1},
                      {1, -4, 1}, {1, 39, 1}, {0, 39, 1}, {1, -3, 0}, {0, -3, 0},
                      {0, 37, 0}, {1, 37, 0}, {1, 5, 1},  {0, 2, 0},  {1, 97, 1}};
  fx->tap(30, 50);  // one tap: focused, and the next option
  EXPECT_EQ(on->selectedIndex, 0);
  fx->tap(30, 50);
  EXPECT_EQ(on->selectedIndex, 1);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.code);
    on->selectedIndex = r.start;
    fx->code(r.code);
    EXPECT_EQ(on->selectedIndex, r.after);
  }
  // An index outside the options shows nothing.
  on->selectedIndex = 2;
  EXPECT_EQ(on->getDisplayText(), "");
}

TEST_P(FormKeysTest, TheCommandsFireByKeyOrTapAndTheFrameDropsTheRest) {
  LogCapture log;
  auto form = open("dd");
  // Fire saves only without a focus; in a focused text field it does nothing.
  fx->tap(30, 50);
  fx->code(-5);
  fx->frame();
  EXPECT_EQ(form->saves, 0);
  form->clearFocus();
  fx->code(-5);
  fx->frame();
  EXPECT_EQ(form->saves, 1);
  EXPECT_TRUE(log.outHas("BaseFormGdx.perform: 1\n"));
  EXPECT_EQ(form->numbers, (std::vector<int32_t>{0, 0}));
  // A tap on "Lưu" saves too, and takes the focus away first.
  fx->tap(30, 93);
  fx->tap(100, 285);
  EXPECT_EQ(form->saves, 2);
  EXPECT_FALSE(form->focusedField);
  // Keys not used in the frame are dropped.
  fx->canvas().keyPressedz[4] = fx->canvas().keyHold[2] = true;
  fx->frame();
  for (bool b : fx->canvas().keyPressedz) EXPECT_FALSE(b);
  for (bool b : fx->canvas().keyHold) EXPECT_FALSE(b);
  // The right soft key closes.
  fx->code(-22);
  fx->frame();
  EXPECT_FALSE(fx->current());
  EXPECT_TRUE(log.outHas("BaseFormGdx.perform: 2\nBaseFormGdx.closeForm()\n"));
  EXPECT_EQ(form->saves, 2);
}

TEST_P(FormKeysTest, EverySaveReadsAllNumbersBeforeUsingAny) {
  auto form = open("ddd");
  form->numbers = {9, 9, 9};
  struct Row {
    std::vector<std::string> texts;
    std::vector<int32_t> numbers;
    bool refused;
  };
  const Row rows[] = {
      {{"5", "-", "7"}, {9, 9, 9}, true},
      {{"5", "7", "2147483648"}, {9, 9, 9}, true},
      {{"-5", "7", "99999999999"}, {9, 9, 9}, true},
      {{"", "1", "2"}, {9, 9, 9}, true},
      {{"-5", "0", "2147483647"}, {-5, 0, 2147483647}, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::PrintToString(r.texts));
    fx->dialogs();
    GameCanvas::st().currentDialog = form;
    for (size_t i = 0; i < 3; ++i) form->digits[i]->text = r.texts[i];
    form->perform(BaseForm::kSave, {});
    EXPECT_EQ(form->numbers, r.numbers);
    EXPECT_EQ(fx->dialogs(),
              r.refused ? std::vector<std::string>{std::string("OK:") + BaseForm::kBadNumber}
                        : std::vector<std::string>{});
    // The message dialog takes the form's place.
    EXPECT_EQ(fx->current() == form, !r.refused);
  }
}

class FormPointerTest : public BaseFormTest {};

TEST_P(FormPointerTest, SmallDragsNeverScrollAndAShortOneIsATap) {
  auto form = open(std::string(11, 'c'));
  ASSERT_EQ(form->maxScrollY, 265);
  // Moves of 1 and 2 pixels a frame, upwards, never scroll.
  for (int step : {1, 2}) {
    SCOPED_TRACE(step);
    fx->press(100, 200);
    fx->frame();
    EXPECT_TRUE(form->isDragging);
    for (int y = 200 - step; y >= 160; y -= step) {
      fx->drag(100, y);
      fx->frame();
    }
    EXPECT_EQ(form->scrollY, 0);
    fx->release(100, 160);
    fx->frame();
    EXPECT_FALSE(form->isDragging);
    EXPECT_FALSE(form->focusedField);  // 40 pixels from where it began: no tap
  }
  // Three pixels a frame scroll by the move, held within the bounds.
  fx->press(100, 200);
  fx->frame();
  for (int y = 197; y >= 188; y -= 3) {
    fx->drag(100, y);
    fx->frame();
  }
  EXPECT_EQ(form->scrollY, -12);
  fx->release(100, 188);
  fx->frame();
  EXPECT_FALSE(form->focusedField);  // 12 pixels away
  fx->press(100, 60);
  fx->frame();
  fx->drag(100, 230);
  fx->frame();
  EXPECT_EQ(form->scrollY, 0);
  fx->release(100, 230);
  fx->frame();

  // Released 9 pixels from where it began: a tap on the field under the release.
  const int choiceY = 88 + 10;  // field 1
  fx->press(100, choiceY - 9);
  fx->frame();
  fx->drag(100, choiceY - 5);
  fx->frame();
  fx->drag(100, choiceY);
  fx->frame();
  fx->release(100, choiceY);
  fx->frame();
  EXPECT_EQ(form->focusIndex(), 1);
  EXPECT_EQ(form->choice(1)->selectedIndex, 0);  // a tap cycles the choice
  // Ten pixels: neither the focus nor a field changes.
  fx->press(100, 140);
  fx->frame();
  fx->drag(100, 136);
  fx->frame();
  fx->drag(100, 130);
  fx->frame();
  fx->release(100, 130);
  fx->frame();
  EXPECT_EQ(form->focusIndex(), 1);
  EXPECT_EQ(form->choice(2)->selectedIndex, 1);
}

TEST_P(FormPointerTest, TapsOutsideTheLiveAreaClearTheFocus) {
  auto form = open(std::string(11, 'c'));
  struct Row {
    float scroll;
    int x, y;
    int focused;  // -1: none
  };
  const Row rows[] = {
      {0, 30, 50, 0},                        // field 0
      {0, 200, 50, 0},                       // the last live column
      {0, 201, 50, -1},                      // the right 20 pixels of the box
      {0, 219, 50, -1},    {0, 19, 50, -1},  // left of the boxes
      {0, 30, 70, -1},                       // between two boxes
      {0, 30, 265, 5},                       // field 5, 35 pixels above the bottom
      {0, 30, 275, -1},                      // field 5, within 30 of the bottom
      {-65, 30, 31, 1},                      // field 1 scrolled to 23 .. 43
      {-65, 30, 28, -1},                     // above 30
      {-265, 30, 285, -1},                   // on the commands' row
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.x << "," << r.y << " scroll " << r.scroll);
    form->clearFocus();
    form->handleFieldSelection(30, 50);
    form->scrollY = r.scroll;
    fx->tap(r.x, r.y);
    EXPECT_EQ(form->focusIndex(), r.focused);
  }
}

TEST_P(FormPointerTest, FocusWrapsBothWaysAndWithoutFocusTheKeysScroll) {
  LogCapture log;
  auto small = open("ddd");
  small->handleFieldSelection(30, 136);
  ASSERT_EQ(small->focusIndex(), 2);
  const std::vector<std::pair<int, int>> moves = {{-2, 0}, {38, 1}, {-1, 0}, {40, 2}, {-2, 0}};
  for (auto [k, to] : moves) {
    fx->code(k);
    EXPECT_EQ(small->focusIndex(), to) << k;
  }
  EXPECT_TRUE(log.outHas("switchToNextField: index 2 -> 0 ('F2' -> 'F0')\n"));
  EXPECT_TRUE(log.outHas("switchToPrevField: index 0 -> 2 ('F0' -> 'F2')\n"));
  EXPECT_TRUE(log.outHas("UP ARROW pressed (keyCode: 40)\n"));
  // No scrolling list: without a focus the codes change nothing.
  small->clearFocus();
  for (int k : {-2, 38, 34, -1, 40, 33}) fx->code(k);
  EXPECT_EQ(small->scrollY, 0);
  EXPECT_EQ(small->focusIndex(), -1);

  auto form = open(std::string(11, 'd'));
  const std::vector<std::pair<int, float>> scrolls = {{-2, -20}, {34, -40}, {38, -60}, {-1, -40},
                                                      {33, -20}, {40, 0},   {33, 0}};
  for (auto [k, y] : scrolls) {
    fx->code(k);
    EXPECT_EQ(form->scrollY, y) << k;
  }
  form->scrollY = -260;
  fx->code(34);
  EXPECT_EQ(form->scrollY, -265);
  EXPECT_EQ(form->focusIndex(), -1);

  // A focus moved out of view scrolls it back into the band.
  form->scrollY = 0;
  form->handleFieldSelection(30, 180);  // field 3, inside the band
  EXPECT_EQ(form->scrollY, 0);
  fx->code(-2);  // field 4 at 217
  EXPECT_EQ(form->scrollY, -7);
  EXPECT_TRUE(log.outHas("Field below visible area: fieldBottom=257.0 visibleBottom=240.0\n"));
  EXPECT_TRUE(log.outHas("Auto scrolled to show focused field 'F4': -7.0\n"));
  for (int i = 0; i < 6; ++i) fx->code(-2);  // field 10 at 475
  EXPECT_EQ(form->scrollY, -265);
  fx->code(-2);  // back to field 0
  EXPECT_EQ(form->scrollY, 0);
  EXPECT_TRUE(log.outHas("Field above visible area: fieldTop=-220.0 visibleTop=60.0\n"));
}

TEST_P(FormPointerTest, TheMessageBoxIgnoresKeysAndItsOkBringsTheCommandsBack) {
  LogCapture log;
  auto form = open(std::string(11, 'd'));
  form->handleFieldSelection(30, 50);
  auto field = form->field(0);
  form->startOKDlg("a\nb");
  EXPECT_FALSE(form->left);
  EXPECT_FALSE(form->right);
  ASSERT_TRUE(form->center);
  EXPECT_EQ(form->center->caption, "OK");
  EXPECT_EQ(std::make_pair(form->center->x, form->center->y), std::make_pair(85, 274));
  for (int k : {int{'7'}, -8, -5, -22, -2, 34}) fx->code(k);
  fx->typeText("9");
  fx->frame();
  EXPECT_EQ(field->text, "0");
  EXPECT_EQ(form->scrollY, 0);
  EXPECT_EQ(fx->current(), form);
  EXPECT_TRUE(log.outHas("BaseFormGdx.keyPress: -22\n"));
  // The list takes no drag and no tap.
  fx->press(100, 200);
  fx->frame();
  fx->drag(100, 150);
  fx->frame();
  fx->release(100, 150);
  fx->frame();
  EXPECT_EQ(form->scrollY, 0);
  EXPECT_FALSE(form->isDragging);
  // "OK" closes the box; the fields and the focus are as they were.
  fx->tap(100, 285);
  EXPECT_FALSE(form->okDialog);
  ASSERT_TRUE(form->center && form->right);
  EXPECT_EQ(form->center->idAction, BaseForm::kSave);
  EXPECT_EQ(form->right->idAction, BaseForm::kClose);
  EXPECT_EQ(form->saves, 0);
  EXPECT_EQ(fx->current(), form);
}

TEST_P(FormPointerTest, ClosingDropsWhateverDialogIsCurrent) {
  auto form = open("t");
  GameCanvas::startOKDlg("trước");
  ASSERT_NE(fx->current(), form);
  form->closeForm();
  EXPECT_FALSE(fx->current());
  // A box asked for after closing shows nothing: only the current dialog is painted.
  form->startOKDlg("sau");
  fx->paint();
  EXPECT_TRUE(fx->textMarks("sau").empty());
}

// The quads a font paints for a text at (x, y), drawn apart.
std::vector<std::pair<std::shared_ptr<Texture>, RectF>> glyphs(const mFont& font,
                                                               const std::string& text, int x,
                                                               int y, int zoom) {
  RecordingBatch scratch(FormFixture::kW * zoom, FormFixture::kH * zoom);
  Graphics gr(&scratch);
  mGraphics g(&gr);
  scratch.begin();
  font.drawString(g, text, x, y, 0);
  std::vector<std::pair<std::shared_ptr<Texture>, RectF>> out;
  for (const Recorded& r : scratch.quads()) out.emplace_back(r.texture, r.bounds());
  return out;
}

bool painted(const FormFixture& fx,
             const std::vector<std::pair<std::shared_ptr<Texture>, RectF>>& want) {
  size_t at = 0;
  for (const Recorded& r : fx.batch.quads()) {
    if (at == want.size()) break;
    const RectF b = r.bounds(), w = want[at].second;
    if (r.texture == want[at].first && b.x == w.x && b.y == w.y && b.w == w.w && b.h == w.h) ++at;
  }
  return !want.empty() && at == want.size();
}

TEST_P(BaseFormTest, TheTitleFontFollowsTheClientTypeRecord) {
  struct Row {
    std::optional<int8_t> typeClient;
    bool black;
  };
  for (const Row& r : {Row{0, true}, Row{1, false}, Row{std::nullopt, false}}) {
    SCOPED_TRACE(r.black);
    if (r.typeClient)
      RMS::saveRMS("typeClient", Bytes{*r.typeClient});
    else
      RMS::deleteRMS("typeClient");
    open("t");
    fx->paint();
    const std::string title = "Thử nghiệm";
    for (bool black : {true, false}) {
      const mFont& font = black ? mFont::tahoma_7b_black() : mFont::tahoma_7();
      const int x = FormFixture::kW / 2 - font.getWidth(title) / 2;
      EXPECT_EQ(painted(*fx, glyphs(font, title, x, 10, fx->zoom)), black == r.black) << black;
    }
  }
}

TEST_P(BaseFormTest, ThePaintDrawsEachRectangleInItsColour) {
  auto form = open("ctd");
  form->handleFieldSelection(30, 50);
  form->choice(0)->selectedIndex = 1;
  fx->paint();
  EXPECT_TRUE(fx->filled(0x26733D, 0, 0, 240, 300));
  EXPECT_TRUE(fx->filled(0xE5FFF0, 0, 0, 240, 300));
  EXPECT_TRUE(fx->outlined(0x4DCC7F, -1, -1, 242, 302));
  EXPECT_TRUE(fx->filled(0xF0FFF8, 20, 45, 200, 20));
  EXPECT_TRUE(fx->filled(0xFFFFFF, 20, 88, 200, 20));
  EXPECT_TRUE(fx->filled(0xFFFFFF, 20, 131, 200, 20));
  for (float y : {45, 88, 131}) EXPECT_TRUE(fx->outlined(0x4DCC7F, 19, y - 1, 202, 22)) << y;
  // Only the focused box has the second outline.
  EXPECT_TRUE(fx->outlined(0x1A994A, 18, 43, 204, 24));
  EXPECT_FALSE(fx->outlined(0x1A994A, 18, 86, 204, 24));
  // No scroll bar on a list that needs none.
  EXPECT_TRUE(fx->rectsOf(0xDDDDDD).empty());
  // Labels above the boxes; values centred in them; an empty value draws nothing.
  const int z = fx->zoom;
  const auto label = fx->textMarks("F1");
  ASSERT_EQ(label.size(), 1u);
  EXPECT_EQ(label[0].x, 22 * z);
  const auto value = fx->textMarks("Tắt");
  ASSERT_EQ(value.size(), 1u);
  const int w = mFont::tahoma_8b_black().getWidth("Tắt");
  EXPECT_EQ(value[0].x, static_cast<int>((200.0f - static_cast<float>(w)) / 2 + 20) * z);
  EXPECT_EQ(fx->textMarks("0").size(), 1u);
  EXPECT_TRUE(fx->textMarks("").empty());
}

TEST_P(BaseFormTest, AScrolledListMovesItsBoxesAndShowsTheBar) {
  auto form = open(std::string(11, 'd'));
  form->scrollY = -265;
  fx->paint();
  EXPECT_TRUE(fx->filled(0xFFFFFF, 20, 45 - 265, 200, 20));
  EXPECT_TRUE(fx->filled(0xFFFFFF, 20, 45 + 430 - 265, 200, 20));
  // Track, its outline and the thumb at the end of its run (height 30 % of 230 = 69).
  EXPECT_TRUE(fx->filled(0xDDDDDD, 228, 30, 8, 230));
  EXPECT_TRUE(fx->outlined(0x999999, 228, 30, 8, 230));
  EXPECT_TRUE(fx->filled(0x4DCC7F, 229, 30 + 161, 6, 69));
  EXPECT_FALSE(fx->outlined(0x1A994A, 228, 30, 8, 230));
  form->scrollY = 0;
  form->isDragging = true;
  fx->paint();
  EXPECT_TRUE(fx->filled(0x4DCC7F, 229, 30, 6, 69));
  EXPECT_TRUE(fx->outlined(0x1A994A, 228, 30, 8, 230));
}

TEST_P(BaseFormTest, TheMessageBoxDrawsTwoLinesAtMost) {
  struct Row {
    std::string text;
    std::vector<std::pair<std::string, int>> lines;  // text, y
    std::string hidden;
  };
  const Row rows[] = {
      {"x", {{"x", 300 - 48}}, ""},
      {"a\nb", {{"a", 300 - 60}, {"b", 300 - 48}}, ""},
      {"a\nb\nc", {{"a", 300 - 60}, {"b", 300 - 48}}, "c"},
      {"a\n\n", {{"a", 300 - 48}}, ""},
  };
  const mFont& font = mFont::tahoma_7b_white();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    auto form = open("t");
    form->startOKDlg(r.text);
    fx->paint();
    for (const auto& [line, y] : r.lines) {
      const auto marks = fx->textMarks(line);
      ASSERT_EQ(marks.size(), 1u) << line;
      if (font.isBitmap()) {
        EXPECT_EQ(marks[0].x, (120 - font.getWidth(line) / 2) * fx->zoom);
        EXPECT_EQ(marks[0].y, y * fx->zoom);
      }
    }
    if (!r.hidden.empty()) {
      EXPECT_TRUE(fx->textMarks(r.hidden).empty());
    }
    EXPECT_EQ(fx->textMarks("OK").size(), 1u);
  }
}

// The scrambled record of the task forms: written scrambled and read back, and a failure of the
// values, of the write or of the read printed with its boundary and changing nothing more.
TEST(BaseFormRecordTest, AScrambledRecordIsWrittenWholeAndReadBack) {
  FormFixture fx;
  constexpr const char* kName = "dataFormTest";
  Bytes plain;
  for (int i = 0; i < 60; ++i) plain.push_back(static_cast<int8_t>(i));
  BaseForm::saveScrambled(
      kName, [&] { return plain; }, "Test.saveSetting");
  const std::optional<Bytes> stored = RMS::loadRMS(kName, RMS::Kind::data);
  ASSERT_TRUE(stored);
  ASSERT_EQ(stored->size(), plain.size());
  for (int i = 0; i < 60; ++i)  // the first 51 reversed, the rest as they are
    EXPECT_EQ((*stored)[static_cast<size_t>(i)], i < 51 ? 50 - i : i) << i;
  Bytes back;
  BaseForm::readScrambled(
      *stored,
      [&](ByteReader& r) {
        for (int i = 0; i < 60; ++i) back.push_back(r.readByte());
      },
      "Test.loadSetting");
  EXPECT_EQ(back, plain);

  struct Row {
    const char* what;
    const char* record;
    bool valuesFail;
  };
  for (const Row& r : {Row{"the values fail", kName, true},
                       Row{"a record name that leaves its folder", "../outside", false}}) {
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(BaseForm::saveScrambled(
        r.record,
        [&]() -> Bytes {
          if (r.valuesFail) throw GameError("no values");
          return Bytes{1, 2, 3};
        },
        "Test.saveSetting"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Test.saveSetting"), std::string::npos)
        << r.what;
    EXPECT_TRUE(RMS::loadRMS(kName, RMS::Kind::data) == stored) << r.what;  // the record as it was
  }

  // A short record: what was read before the end is kept.
  int first = 0, second = -1;
  testing::internal::CaptureStderr();
  EXPECT_NO_THROW(BaseForm::readScrambled(
      Bytes{0, 0, 0, 9, 0, 0},
      [&](ByteReader& r) {
        first = r.readInt();
        second = r.readInt();
      },
      "Test.loadSetting"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("Test.loadSetting"), std::string::npos);
  EXPECT_EQ(first, 9);
  EXPECT_EQ(second, -1);
}

INSTANTIATE_TEST_SUITE_P(Zoom, BaseFormTest, ::testing::Values(1, 2));
INSTANTIATE_TEST_SUITE_P(Zoom, FormKeysTest, ::testing::Values(1));
INSTANTIATE_TEST_SUITE_P(Zoom, FormPointerTest, ::testing::Values(1, 2));

}  // namespace
}  // namespace qel
