// The chat input line: both ways of starting it, the send with its one-second gap, the close,
// the length limit, the captions, and typing into the open line from the window's keyboard.
#include "ui/ChatTextField.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Clock.h"
#include "render/Raster.h"
#include "screen/GameScr.h"
#include "ui/Dialog.h"
#include "ui/TField.h"
#include "ui/WidgetTestSupport.h"
#include "ui/mResources.h"

namespace qel {
namespace {

// Records what the line hands its parent.
class Parent : public IChatable {
 public:
  void onChatFromMe(const std::string& text, const std::string& to) override {
    sent.push_back(text + "@" + to);
  }
  void onCancelChat() override { ++cancels; }
  std::vector<std::string> sent;
  int cancels = 0;
};

class ChatTextFieldTest : public test::WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    mResources::setLanguage(0);
  }
  static ChatTextField& line() { return ChatTextField::gI(); }
  // A key of the window's keyboard on the world, as the in-game key update then sees it: the
  // key code of the frame opens the line.
  void keyOnWorld(int code, char32_t typed) {
    windowKey(code, typed);
    line().startChat(canvas().keyAsciiPress ? canvas().keyAsciiPress : code, parent, "Công cộng");
  }
  ManualClockScope clock;
  std::shared_ptr<Parent> parent = std::make_shared<Parent>();
};

TEST_F(ChatTextFieldTest, StartingWithAFirstKey) {
  struct Case {
    const char* what;
    int code;
    char32_t typed;  // 0: the key types nothing
    bool window;     // from the window's keyboard (else the on-screen keyboard's code alone)
    bool dialog;
    std::string text;
  };
  for (const Case& c : {
           Case{"a letter", 97, 'a', true, false, "a"},
           Case{"a capital", 97, 'A', true, false, "A"},
           Case{"a Vietnamese letter", 101, U'ệ', true, false, "ệ"},
           Case{"a capital E", 101, 'E', true, false, "E"},
           Case{"an on-screen key", 98, 0, false, false, "b"},
           Case{"an arrow", -1, 0, true, false, ""},
           Case{"a letter with a modifier that types nothing", 97, 0, true, false, ""},
           Case{"an open dialog", 97, 'a', true, true, "a"},
       }) {
    SCOPED_TRACE(c.what);
    ChatTextFieldState& s = ChatTextField::st();
    s.instance.reset();
    canvas().currentDialog = c.dialog ? std::make_shared<Dialog>() : nullptr;
    if (c.window) {
      keyOnWorld(c.code, c.typed);
    } else {
      canvas().lastKeyFromWindow = false;
      line().startChat(c.code, parent, "Công cộng");
    }
    EXPECT_EQ(line().tfChat->text, c.text);
    const bool opens = !c.text.empty() && !c.dialog;
    EXPECT_EQ(line().isShow, opens);
    EXPECT_EQ(line().parentScreen == parent, opens);
    EXPECT_EQ(line().to, "Công cộng");
    EXPECT_EQ(line().tfChat->title_Null, "Công cộng");
    EXPECT_EQ(line().kind, 0);
    EXPECT_EQ(line().right->caption, "Đóng");
  }
  canvas().currentDialog.reset();
}

TEST_F(ChatTextFieldTest, TheKeystrokesCharacterIsTakenOnce) {
  keyOnWorld(97, 'A');
  line().startChat(97, parent, "Công cộng");  // the same frame's key again
  EXPECT_EQ(line().tfChat->text, "A");
  // Once open, each keystroke types its own character; its key code adds nothing.
  line().tfChat->update();
  windowKey(98, 'B');
  line().keyPressed(canvas().keyAsciiPress);
  line().tfChat->update();
  windowKey(-8);
  line().keyPressed(-8);
  line().tfChat->update();
  windowKey(104, U'ế');
  line().keyPressed(canvas().keyAsciiPress);
  EXPECT_EQ(line().tfChat->text, "Aế");
}

TEST_F(ChatTextFieldTest, StartingEmptyForATab) {
  line().startChat("An", 2);
  EXPECT_TRUE(line().isShow);
  EXPECT_EQ(line().to, "An");
  EXPECT_EQ(line().kind, 2);
  EXPECT_EQ(line().tfChat->title_Null, "An");
  EXPECT_TRUE(line().tfChat->isShow);
  EXPECT_TRUE(line().tfChat->isFocus);
  EXPECT_FALSE(line().parentScreen);  // left as it was
  // The empty field shows the addressee.
  line().paint(g);
  EXPECT_TRUE(textMark("An"));
  // With a dialog open the line stays hidden; the addressee is still taken.
  line().isShow = false;
  canvas().currentDialog = std::make_shared<Dialog>();
  line().startChat("Gia tộc", 4);
  EXPECT_FALSE(line().isShow);
  EXPECT_EQ(line().to, "Gia tộc");
  canvas().currentDialog.reset();
}

TEST_F(ChatTextFieldTest, SendsAtMostOneLineASecond) {
  line().startChat("Kênh thế giới", 3);
  line().parentScreen = parent;
  line().tfChat->setText("một");
  line().left->performAction();
  EXPECT_EQ(parent->sent, (std::vector<std::string>{"một@Kênh thế giới"}));
  EXPECT_EQ(line().tfChat->text, "");
  EXPECT_EQ(line().right->caption, "Đóng");
  EXPECT_FALSE(line().tfChat->isShow);
  line().tfChat->setText("hai");
  clock->advance(999);
  line().perform(ChatTextField::kSend, {});
  EXPECT_EQ(parent->sent.size(), 1u);
  EXPECT_EQ(line().tfChat->text, "hai");  // dropped, text kept
  clock->advance(1);
  line().perform(ChatTextField::kSend, {});
  EXPECT_EQ(parent->sent.back(), "hai@Kênh thế giới");
  // An empty send reaches the parent and restarts the gap.
  clock->advance(1000);
  line().perform(ChatTextField::kSend, {});
  EXPECT_EQ(parent->sent.back(), "@Kênh thế giới");
  const int64_t at = line().lastChatTime;
  EXPECT_EQ(at, Clock::now());
  // Key code 8 sends too; without a parent nothing happens.
  clock->advance(1000);
  line().tfChat->setText("ba");
  line().keyPressed(8);
  EXPECT_EQ(parent->sent.back(), "ba@Kênh thế giới");
  line().parentScreen.reset();
  clock->advance(1000);
  line().perform(ChatTextField::kSend, {});
  EXPECT_EQ(parent->sent.size(), 4u);
}

TEST_F(ChatTextFieldTest, CloseEmptiesHidesAndTellsTheParentOnce) {
  line().startChat("Công cộng");
  line().parentScreen = parent;
  line().tfChat->setText("chưa gửi");
  const int64_t before = line().lastChatTime;
  line().right->performAction();
  EXPECT_EQ(parent->cancels, 1);
  EXPECT_FALSE(line().isShow);
  EXPECT_EQ(line().tfChat->text, "");
  EXPECT_EQ(line().to, "Công cộng");
  EXPECT_EQ(line().lastChatTime, before);
  // Without a parent the close still empties and hides.
  line().parentScreen.reset();
  line().startChat("Công cộng");
  line().perform(ChatTextField::kClose, {});
  EXPECT_FALSE(line().isShow);
  EXPECT_EQ(parent->cancels, 1);
  line().perform(12345, {});  // another id does nothing
}

TEST_F(ChatTextFieldTest, TheFortyFirstCharacterIsNotTaken) {
  line().startChat("Công cộng");
  line().tfChat->update();
  for (int i = 0; i < 41; ++i) {
    windowKey(97, U'ă');
    line().keyPressed(canvas().keyAsciiPress);
    line().tfChat->update();
  }
  EXPECT_EQ(u16len(line().tfChat->text), 40);
  // A hidden line takes no typed character.
  line().isShow = false;
  line().tfChat->setText("");
  windowKey(97, 'a');
  EXPECT_EQ(line().tfChat->text, "");
}

// A capital with a stacked mark typed into the line keeps a clear row of the field's dark inside
// between its marks and the rim, focused or not: every pixel the text draws lies in the inside,
// and so does the pixel above it.
TEST_F(ChatTextFieldTest, TheMarksOfCapitalsKeepARowClearOfTheRim) {
  struct Case {
    std::u32string typed;
    bool focused;
  } cases[] = {{U"Ễ", true}, {U"Ễ", false}, {U"ẪỖỮ Ấy", true}, {U"Nguyễn Ẵ", false}};
  const std::shared_ptr<Image> strip = GameScr::st().imgTf;
  ASSERT_TRUE(strip);
  TField& tf = *line().tfChat;
  tf.y = 100;
  TField::st().isQwerty = true;  // letters go in as typed
  for (const Case& c : cases) {
    line().startChat("Công cộng");
    tf.setText("");
    tf.isFocus = true;
    tf.update();
    for (char32_t ch : c.typed) {
      windowKey(65, ch);
      line().keyPressed(canvas().keyAsciiPress);
      tf.update();
    }
    tf.isFocus = c.focused;
    batch.clear();
    line().paint(g);
    const std::string text = tf.text;
    ASSERT_TRUE(textMark(text)) << text;
    RecordingBatch field(480, 640), glyphs(480, 640);
    bool after = false;
    for (const Recorded& r : batch.items) {
      after = after || (r.kind == Recorded::Kind::text && r.text == text);
      if (r.kind != Recorded::Kind::quad || !r.texture) continue;
      if (r.texture == strip->texture)
        field.items.push_back(r);
      else if (after && r.texture->width() > 1)
        glyphs.items.push_back(r);
    }
    const test::Raster box(field, 480, 640), drawn(glyphs, 480, 640);
    ASSERT_GT(drawn.coveredCount(), 0) << text;
    const int middle = tf.y + Paint::kTileH / 2;
    // The dark inside: opaque and no lighter than the fill at the middle of the field's column.
    auto inside = [&](int x, int y) {
      const uint32_t p = box.at(x, y), fill = box.at(x, middle);
      if ((p & 0xFF) != 0xFF) return false;
      for (int shift : {8, 16, 24})
        if (static_cast<int>((p >> shift) & 0xFF) > static_cast<int>((fill >> shift) & 0xFF) + 8)
          return false;
      return true;
    };
    int off = 0, touching = 0;
    for (int y = 0; y < 640; ++y)
      for (int x = 0; x < 480; ++x) {
        if (!drawn.covered(x, y)) continue;
        off += !inside(x, y);
        touching += !inside(x, y - 1);
      }
    EXPECT_EQ(off, 0) << text << (c.focused ? ", focused" : "");
    EXPECT_EQ(touching, 0) << text << (c.focused ? ", focused" : "");
  }
}

TEST_F(ChatTextFieldTest, CommandsAndTheirCaptions) {
  EXPECT_EQ(line().left->caption, "Chat");
  EXPECT_EQ(line().left->idAction, ChatTextField::kSend);
  EXPECT_EQ(line().right->idAction, ChatTextField::kClose);
  EXPECT_EQ(line().tfChat->maxTextLenght, 40);
  EXPECT_EQ(line().tfChat->x, 16);
  EXPECT_FALSE(line().center);
  mResources::setLanguage(1);
  line().startChat("Public chat");
  EXPECT_EQ(line().right->caption, "Close");
  mResources::setLanguage(0);
}

}  // namespace
}  // namespace qel
