// The text field: key sequences, full-keyboard mode, filters, masking, typed characters, the
// scroll that keeps the caret in view, the focus by pointer and painting.
#include "ui/TField.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "platform/Log.h"
#include "platform/RMS.h"
#include "platform/RecordWriter.h"
#include "platform/Text.h"
#include "ui/RegisterScr.h"
#include "ui/WidgetTestSupport.h"

namespace qel {
namespace {

// A screen that hands every key to its fields, as the owners do.
class FieldScreen : public mScreen {
 public:
  void keyPress(int keyCode) override {
    for (auto& f : fields) f->handleKey(keyCode);
  }
  std::vector<std::shared_ptr<TField>> fields;
};

class TFieldTest : public test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    canvas().currentScreen = screen;
  }
  std::shared_ptr<FieldScreen> screen = std::make_shared<FieldScreen>();
  std::shared_ptr<TField> field(int type = TField::kAnyText) {
    auto tf = std::make_shared<TField>();
    tf->x = 20;
    tf->y = 100;
    tf->width = 120;
    tf->height = mScreen::st().ITEM_HEIGHT + 2;
    tf->inputType = type;
    tf->isFocus = true;
    tf->update();
    screen->fields.push_back(tf);
    return tf;
  }
  static void keys(TField& tf, std::initializer_list<int> codes) {
    for (int k : codes) tf.handleKey(k);
  }
  static void qwerty() { TField::st().isQwerty = true; }
  int textWidth(const std::string& s) { return mFont::tahoma_8b().getWidth(s); }
};

TEST_F(TFieldTest, TheFirstLetterTurnsOnFullKeyboardModeAndIsRemembered) {
  auto tf = field();
  keys(*tf, {49, 46, 32});
  EXPECT_EQ(tf->text, "");
  EXPECT_FALSE(TField::st().isQwerty);
  keys(*tf, {97, 49});
  EXPECT_EQ(tf->text, "a1");
  EXPECT_TRUE(TField::st().isQwerty);
  RMS::flush();
  EXPECT_EQ(test::readFile(RMS::folder() / "qwerty"), std::string(1, '\1'));
  // The record turns the mode on for fields made later.
  TField::st().isQwerty = false;
  TField later;
  EXPECT_TRUE(TField::st().isQwerty);
}

// The record is read as any record is: neither a FIFO nor a link at its name turns the mode on,
// and a field is made without waiting for a writer.
TEST_F(TFieldTest, TheFullKeyboardRecordIsOnlyEverARecord) {
  const std::filesystem::path record = RMS::folder() / "qwerty";
  std::filesystem::create_directories(record.parent_path());
  struct Case {
    const char* what;
    std::function<void()> plant;
  } cases[] = {
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(record.c_str(), 0600), 0); }},
      {"a link to a file holding 1",
       [&] {
         test::writeFile(home.path() / "elsewhere", std::string(1, '\1'));
         std::filesystem::create_symlink(home.path() / "elsewhere", record);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Saved larger than a kept copy first, so that the next read goes to the disk.
    RMS::saveRMS("qwerty", Bytes(RecordWriter::kKeepBytes + 1, 1));
    RMS::flush();
    std::filesystem::remove(record);
    c.plant();
    TField::st().isQwerty = false;
    LogCapture log;
    EXPECT_TRUE(test::endsWithoutAWriter(record, [&] {
      SlotBinding b(slot);
      TField made;
    })) << "the field waited for a writer";
    EXPECT_FALSE(TField::st().isQwerty);
    EXPECT_TRUE(log.errHas("refused " + record.string())) << log.err();
  }
}

TEST_F(TFieldTest, KeySequences) {
  struct Case {
    int type;
    std::vector<int> codes;
    std::string text;
    int caret;
  } cases[] = {
      {TField::kAnyText, {104, 105, 32, 46, 64, 48}, "hi .@0", 6},
      {TField::kAnyText, {97, 98, -8, 99}, "ac", 2},
      {TField::kAnyText, {-8, -8}, "", 0},
      {TField::kAnyText, {97, 1, 6, 2, 5, -5, -21, -22, -23, -25}, "a", 1},  // below 32: owner's
      // The minus key (69) passes the filter as "E" and inserts "-"; the sign itself (45) not.
      {TField::kLettersDigits, {97, 46, 32, 69, 45, 66, 57}, "a-B9", 4},
      {TField::kPassword, {112, 46, 64, 69, 49}, "p-1", 3},
      // A second minus inserts another one and keeps everything typed.
      {TField::kAnyText, {97, 45, 45, 98}, "a--b", 4},
      {TField::kAnyText, {45, 120, 45, 45}, "-x--", 4},
      {7, {97, 46}, "a.", 2},  // an unknown type takes anything
  };
  for (const Case& k : cases) {
    qwerty();
    auto tf = field(k.type);
    for (int code : k.codes) tf->handleKey(code);
    EXPECT_EQ(tf->text, k.text) << k.type << " " << ::testing::PrintToString(k.codes);
    EXPECT_EQ(tf->caretPos, k.caret);
  }
}

TEST_F(TFieldTest, ASecondMinusInTheMiddleCutsNothing) {
  qwerty();
  auto tf = field();
  tf->setText("abcd");
  tf->caretPos = 2;
  keys(*tf, {45, 45});
  EXPECT_EQ(tf->text, "ab--cd");
  EXPECT_EQ(tf->caretPos, 4);
  EXPECT_EQ(tf->lastKey, 45);
  tf->setText("x");
  EXPECT_EQ(tf->lastKey, TField::kNoKey);
}

TEST_F(TFieldTest, DeletingAndTheClearCommand) {
  qwerty();
  auto tf = field();
  tf->setText("abcd");
  tf->caretPos = 0;
  tf->deleteBeforeCaret();
  EXPECT_EQ(tf->text, "abcd");
  tf->caretPos = 2;
  tf->deleteBeforeCaret();
  EXPECT_EQ(tf->text, "acd");
  EXPECT_EQ(tf->caretPos, 1);
  EXPECT_EQ(tf->cmdClear->caption, "Xóa");
  EXPECT_EQ(tf->cmdClear->idAction, 1000);
  tf->cmdClear->performAction();
  EXPECT_EQ(tf->text, "cd");
  tf->perform(999, {});
  EXPECT_EQ(tf->text, "cd");
  // A caret left past the end by an owner that wrote the text is brought back.
  tf->text = "z";
  tf->caretPos = 9;
  tf->handleKey(-8);
  EXPECT_EQ(tf->text, "");
}

TEST_F(TFieldTest, LengthLimitAndAnUnfocusedField) {
  qwerty();
  auto tf = field();
  tf->setText(std::string(500, 'a'));
  tf->handleKey(98);
  EXPECT_EQ(u16len(tf->text), 500);
  tf->maxTextLenght = 3;
  tf->setText("ab");
  keys(*tf, {99, 100});
  EXPECT_EQ(tf->text, "abc");
  tf->isFocus = false;
  keys(*tf, {-8, 101});
  EXPECT_EQ(tf->text, "abc");
}

TEST_F(TFieldTest, NoKeyIsEverPrinted) {
  LogCapture log;
  qwerty();
  auto tf = field(TField::kPassword);
  keys(*tf, {115, 101, 99, 114, 101, 116});
  tf->isFocus = false;
  keys(*tf, {49, 50});
  windowKey(97, 'S');
  EXPECT_EQ(log.out(), "");
  EXPECT_EQ(log.err(), "");
}

TEST_F(TFieldTest, PasswordShowsStarsWithTheCaretAfterThem) {
  qwerty();
  auto tf = field(TField::kPassword);
  keys(*tf, {115, 101, 99});
  EXPECT_EQ(tf->passwordText, "***");
  EXPECT_EQ(tf->paintedText, "***");
  tf->paint(g);
  EXPECT_TRUE(textMark("***"));
  EXPECT_FALSE(textMark("sec"));
  // The caret: 1 x CARET_HEIGHT in 0xAAAAAA after the stars, centred in the drawn box.
  const int caretH = TField::st().CARET_HEIGHT;
  bool caret = false;
  for (const Recorded& q : batch.quads()) {
    RectF b = q.bounds();
    if (b.w == 1 && b.h == caretH && b.x == 20 + tf->offsetX + 4 + textWidth("***") &&
        b.y == 100 + (Paint::kTileH - caretH) / 2)
      caret = true;
  }
  EXPECT_TRUE(caret);
}

TEST_F(TFieldTest, WindowKeysTypeTheirCharactersOnce) {
  auto tf = field();
  windowKey(49, '1');  // before the first letter
  EXPECT_EQ(tf->text, "");
  windowKey(97, 'A');  // the key code says "a", the character is the capital
  windowKey(98, 'b');
  windowKey(45, '_');
  windowKey(32, ' ');
  windowKey(0, U'ệ');  // composed: a character without a key of its own
  windowKey(-8);
  windowKey(0, U'ế');
  EXPECT_EQ(tf->text, "Ab_ ế");
  EXPECT_EQ(tf->caretPos, 5);
  EXPECT_TRUE(TField::st().isQwerty);
  // The field takes characters only while its owner still updates it.
  canvas().gameTick += 2;
  windowKey(99, 'c');
  EXPECT_EQ(tf->text, "Ab_ ế");
  tf->update();
  windowKey(99, 'c');
  EXPECT_EQ(tf->text, "Ab_ ếc");
}

TEST_F(TFieldTest, CharactersCountAsUtf16Units) {
  qwerty();
  auto tf = field();
  tf->maxTextLenght = 4;
  windowKey(97, 'a');
  windowKey(0, U'\U0001D11E');  // two units
  EXPECT_EQ(u16len(tf->text), 3);
  EXPECT_EQ(tf->caretPos, 3);
  windowKey(0, U'\U0001D11E');  // would make 5
  EXPECT_EQ(u16len(tf->text), 3);
  windowKey(-8);  // the character goes whole
  EXPECT_EQ(tf->text, "a");
  EXPECT_EQ(tf->caretPos, 1);
  // A caret put between its halves by the owner deletes it whole too.
  tf->setText("a\U0001D11E");
  tf->caretPos = 2;
  tf->deleteBeforeCaret();
  EXPECT_EQ(tf->text, "a");
}

TEST_F(TFieldTest, FiltersApplyToTypedCharacters) {
  qwerty();
  auto pass = field(TField::kPassword);
  for (char32_t c : {U'P', U'ệ', U'.', U' ', U'7', U'-'}) {
    windowKey(0, c);
  }
  EXPECT_EQ(pass->text, "P7");
  EXPECT_EQ(pass->passwordText, "**");
}

TEST_F(TFieldTest, TheFocusedFieldOfTheKeyGetsTheCharacter) {
  qwerty();
  auto a = field(), b = field();
  b->isFocus = false;
  // Keys go through the owner to each field; only the focused one takes them.
  windowKey(120, 'x');
  EXPECT_EQ(a->text, "x");
  EXPECT_EQ(b->text, "");
  a->isFocus = false;
  b->isFocus = true;
  windowKey(121, 'y');
  EXPECT_EQ(a->text, "x");
  EXPECT_EQ(b->text, "y");
}

TEST_F(TFieldTest, LongTextScrollsSoThatTheCaretStaysInTheBox) {
  auto tf = field();
  const std::string longText(40, 'm');
  tf->setText(longText);
  EXPECT_EQ(tf->caretPos, 40);
  EXPECT_EQ(tf->offsetX, 120 - 18 - textWidth(longText));
  qwerty();
  auto typing = field();
  for (int i = 0; i < 60; ++i) {
    typing->handleKey(i % 3 == 0 ? 119 : 105);
    const int caretX =
        typing->offsetX + 4 + textWidth(u16substr(typing->paintedText, 0, typing->caretPos));
    ASSERT_GE(caretX, 4) << i;
    ASSERT_LT(caretX, typing->width - 4) << i;
    ASSERT_LE(typing->offsetX, 0);
  }
  // Moving the caret to the start and deleting pulls the text back into view.
  typing->caretPos = 1;
  typing->deleteBeforeCaret();
  EXPECT_EQ(typing->caretPos, 0);
  EXPECT_GE(typing->offsetX + 4, 4);
}

TEST_F(TFieldTest, APointerReleaseMovesTheFocusEdgesIncluded) {
  auto tf = field();
  const int right = 20 + 120, bottom = 100 + tf->height;
  struct Case {
    int x, y;
    bool focus;
  } cases[] = {{right, bottom, true},
               {right + 1, 110, false},
               {20, 100, true},
               {19, 110, false},
               {50, bottom + 1, false}};
  for (const Case& k : cases) {
    tf->isFocus = !k.focus;
    tf->isShow = false;
    click(k.x, k.y);
    tf->update();
    EXPECT_EQ(tf->isFocus, k.focus) << k.x << "," << k.y;
    EXPECT_EQ(tf->isShow, k.focus);
    EXPECT_TRUE(canvas().isPointerJustRelease);  // left for the other fields
  }
}

TEST_F(TFieldTest, OnTheRegistrationScreenTheFocusTestFollowsItsScroll) {
  auto reg = std::make_shared<RegisterScr>();
  reg->scroll.cmy = 40;
  canvas().currentScreen = reg;
  auto tf = field();
  tf->isFocus = false;
  click(30, 100 - 40 + 2);
  tf->update();
  EXPECT_TRUE(tf->isFocus);
}

TEST_F(TFieldTest, AnEmptyFieldShowsItsPlaceholderWithTheCaretAtTheLeft) {
  auto tf = field();
  tf->title_Null = "Tài khoản";
  tf->paint(g);
  ASSERT_TRUE(textMark("Tài khoản"));
  EXPECT_EQ(textMark("Tài khoản")->x, 24);
  bool caretAtLeft = false;
  for (const Recorded& q : batch.quads())
    if (q.bounds().w == 1 && q.bounds().x == 24) caretAtLeft = true;
  EXPECT_TRUE(caretAtLeft);
  // The caret blinks 5 updates on and 5 off once the first 10 have passed.
  while (tf->showCaretCounter > 0) tf->update();
  int shown = 0;
  for (int i = 0; i < 10; ++i) {
    tf->update();
    batch.clear();
    tf->paint(g);
    for (const Recorded& q : batch.quads())
      if (q.bounds().w == 1 && q.bounds().x == 24) ++shown;
  }
  EXPECT_EQ(shown, 5);
}

// The typed text's glyphs, accents and descenders included, are centred in the field's box as
// it is drawn and lie inside the text clip, at both zoom levels of the windows.
TEST_F(TFieldTest, TheTextSitsInTheMiddleOfTheBoxAtBothZooms) {
  for (int z : {1, 2}) {
    SCOPED_TRACE(z);
    Display::setZoomLevel(z);
    mFont::reload();
    mScreen::st() = mScreenState();  // the line height of this zoom's font
    auto tf = field();
    tf->setText("Kiếm Sĩ gÝ");
    batch.clear();
    tf->paint(g);
    const auto& items = batch.items;
    const auto mark = std::find_if(items.begin(), items.end(), [](const Recorded& r) {
      return r.kind == Recorded::Kind::text;
    });
    ASSERT_NE(mark, items.begin());
    ASSERT_NE(mark, items.end());
    const RectF box = items.front().bounds();  // the box's first tile
    float top = 1e9f, bottom = -1e9f;
    for (auto it = mark + 1; it != items.end(); ++it) {
      const RectF b = it->bounds();
      if (it->kind != Recorded::Kind::quad || b.w <= 1) continue;  // the caret
      top = std::min(top, b.y);
      bottom = std::max(bottom, b.y + b.h);
    }
    // The clip in force, in the drawing context's pixels.
    ASSERT_TRUE(context.isClip);
    EXPECT_GE(top, static_cast<float>(context.clipY));
    EXPECT_LE(bottom, static_cast<float>(context.clipY + context.clipH));
    ASSERT_LT(top, bottom);
    EXPECT_EQ(box.h, static_cast<float>(Paint::kTileH * z));
    EXPECT_NEAR((top + bottom) / 2, box.y + box.h / 2, 1.5f * static_cast<float>(z));
  }
  Display::setZoomLevel(1);
  mFont::reload();
  mScreen::st() = mScreenState();
}

}  // namespace
}  // namespace qel
