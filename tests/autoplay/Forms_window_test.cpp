// The settings forms through the real client in a real window (run under xvfb-run) against the
// scripted server, tapped and typed with xdotool: "ktko" sent from the chat line opens the no-PK
// list's form, whose add field takes a typed name with its capital and whose Save by the fire key
// stores it, twice over; the cave and HP-threshold forms, made current as the settings actions
// make them, and the player-hunting form, opened from the main menu's "MenuAuto VIP" and its row
// "Cài Đặt PK", are edited by taps, keys and a drag and saved into their records.
#include <GLFW/glfw3.h>

#include <string>

#include "autoplay/VelkScr.h"
#include "autoplay/forms/FormHD.h"
#include "autoplay/forms/FormKichYen.h"
#include "autoplay/forms/FormListKoPk.h"
#include "autoplay/forms/FormPKPlayer.h"
#include "handlers/WorldWindowTest.h"
#include "peer/ChatRoad.h"
#include "platform/Clock.h"
#include "ui/MsgDlg.h"

namespace qel {
namespace {

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QEL_FORMS_THREAD_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_THREAD__) || defined(QEL_FORMS_THREAD_CHECKED)
constexpr bool kThreadChecked = true;
#else
constexpr bool kThreadChecked = false;
#endif

class FormsWindowTest : public test::KeyboardWindowTest {
 protected:
  peer::ChatRoad chat{road};

  void SetUp() override {
    oneCharacterRoad(entryAt("Đồng", 120), 20, 6);
    KeyboardWindowTest::SetUp();
    storeWorldRecords();
  }
  bool inWorld() {
    if (!enterGame()) return false;
    for (int i = 0; i < 30; ++i) app->frame();  // the character lands
    return focusWindow();
  }
  // The current dialog as a form of type F, or none.
  template <class F>
  std::shared_ptr<F> form() {
    return slot1([](GameCanvasState& c) { return std::dynamic_pointer_cast<F>(c.currentDialog); });
  }
  template <class F>
  bool shows() {
    return frameUntil(
        [](GameCanvasState& c) { return std::dynamic_pointer_cast<F>(c.currentDialog) != nullptr; },
        300);
  }
  std::string record(const char* key) {
    return slot1([&](GameCanvasState&) {
      std::optional<Bytes> b = RMS::loadRMS(key, RMS::Kind::data);
      return b ? std::string(b->begin(), b->end()) : std::string("(none)");
    });
  }
  // The centre of field i's box on the screen.
  std::pair<int, int> fieldAt(const std::shared_ptr<BaseForm>& f, int i) {
    return slot1([&](GameCanvasState&) {
      const FormField& field = *f->allFields.at(static_cast<size_t>(i));
      return std::make_pair(static_cast<int>(field.x) + 30,
                            static_cast<int>(field.y + f->scrollY) + 6);
    });
  }
  std::pair<int, int> saveKey(const std::shared_ptr<BaseForm>& f) {
    return slot1(
        [&](GameCanvasState&) { return std::make_pair(f->center->x + 35, f->center->y + 12); });
  }
  // The window's colour at a game point of the shown slot, 0xRRGGBB.
  uint32_t colourAt(int x, int y) {
    const int z = QEL::zoomLevel();
    return app->window().pixel(x * z, y * z) >> 8;
  }
  static bool near(uint32_t got, uint32_t want) {
    for (int shift : {0, 8, 16}) {
      const int a = static_cast<int>((got >> shift) & 0xFF),
                b = static_cast<int>((want >> shift) & 0xFF);
      if (std::abs(a - b) > 3) return false;
    }
    return true;
  }
  // "ktko" sent from the public chat line.
  void sendKtko() {
    ASSERT_TRUE(frameUntil(
        [](GameCanvasState&) { return Clock::now() - ChatTextField::gI().lastChatTime >= 1000; }));
    const auto button = slot1([](GameCanvasState&) {
      const auto& s = GameScr::st();
      return std::make_pair(s.xC + 17, s.yC + 17);
    });
    tap(button);
    ASSERT_TRUE(lineShown());
    type("ktko");
    xdo("key --window " + id + " F1");
  }
  // A name added through the no-PK form: the add field tapped, the name typed, the focus cleared
  // by a tap below the fields, the fire key.
  void addByForm(const std::string& name) {
    sendKtko();
    ASSERT_TRUE(shows<FormListKoPk>());
    auto f = form<FormListKoPk>();
    tap(fieldAt(f, 0));
    ASSERT_TRUE(
        frameUntil([&](GameCanvasState&) { return f->focusedField == f->addNameField; }, 100));
    type(name);
    EXPECT_EQ(slot1([&](GameCanvasState&) { return f->addNameField->text; }), name);
    tap({100, 200});
    EXPECT_FALSE(slot1([&](GameCanvasState&) { return f->focusedField != nullptr; }));
    xdo("key --window " + id + " Return");
    ASSERT_TRUE(frameUntil([&](GameCanvasState& c) { return c.currentDialog == c.msgdlg; }, 100));
  }
};

TEST_F(FormsWindowTest, KtkoOpensTheNoPkListWhoseSavesKeepEveryTypedName) {
  ASSERT_TRUE(inWorld()) << peer->dump();
  sendKtko();
  ASSERT_TRUE(shows<FormListKoPk>()) << "the chat word opens the form";
  for (int i = 0; i < 10; ++i) app->frame();
  EXPECT_TRUE(chat.lines().empty()) << "the word does not go out as chat";
  shot("form_kopk");
  const int w = slot1([](GameCanvasState& c) { return c.w; });
  // The form's fill, a field's outline and the title's dark glyphs over the fill.
  EXPECT_TRUE(near(colourAt(5, 150), 0xE5FFF0)) << std::hex << colourAt(5, 150);
  EXPECT_TRUE(near(colourAt(19, 100), 0x4DCC7F)) << std::hex << colourAt(19, 100);
  EXPECT_TRUE(near(colourAt(60, 55), 0xFFFFFF)) << std::hex << colourAt(60, 55);
  int dark = 0;
  for (int x = w / 2 - 40; x < w / 2 + 40; ++x)
    for (int y = 10; y < 20; ++y) dark += (colourAt(x, y) & 0xFF) < 0x80;
  // The thread-checked build draws no bold glyphs in this window (every screen alike).
  if (!kThreadChecked) {
    EXPECT_GT(dark, 10);
  }
  slot1([](GameCanvasState&) {
    GameCanvas::endDlg();
    return 0;
  });

  addByForm("Ann");
  EXPECT_EQ(record("iuList"), "Ann-");
  EXPECT_EQ(slot1([](GameCanvasState& c) { return c.dialogLog.back(); }), "OK:Đã lưu thành công!");
  shot("form_kopk_saved");
  xdo("key --window " + id + " Return");
  ASSERT_TRUE(frameUntil([](GameCanvasState& c) { return !c.currentDialog; }, 100));

  addByForm("Bo");
  EXPECT_EQ(record("iuList"), "Ann-Bo-");
  EXPECT_TRUE(slot1([](GameCanvasState&) { return FormListKoPk::isKoPK("[VIP]Bo"); }));
}

TEST_F(FormsWindowTest, TheCaveThresholdAndHuntingFormsSaveWhatTapsAndKeysSet) {
  ASSERT_TRUE(inWorld()) << peer->dump();

  // The cave form: its switch tapped on, a number typed, a drag down the list, another typed.
  slot1([](GameCanvasState&) { return VelkScr::actionPerform(15); });
  ASSERT_TRUE(shows<FormHD>());
  auto cave = form<FormHD>();
  tap(fieldAt(cave, 0));
  tap(fieldAt(cave, 5));
  type("20");
  const float before = slot1([&](GameCanvasState&) { return cave->scrollY; });
  xdo("mousemove --window " + id + " 200 400 mousedown 1", 2);
  for (int y = 390; y >= 200; y -= 10)
    xdo("mousemove --window " + id + " 200 " + std::to_string(y), 1);
  xdo("mouseup 1", 3);
  const float after = slot1([&](GameCanvasState&) { return cave->scrollY; });
  EXPECT_LT(after, before);
  EXPECT_GE(after, -cave->maxScrollY);
  tap(fieldAt(cave, 6));
  type("30");
  shot("form_cave");
  tap(saveKey(cave));
  EXPECT_EQ(record(FormHD::kRecord), "20;30;0;0;72;22;true;false;false;false;false");
  EXPECT_EQ(slot1([](GameCanvasState& c) { return c.dialogLog.back(); }),
            "OK:Lưu cài đặt thành công!");

  // The thresholds: two switches on, a percentage typed, the focus cleared, the fire key.
  slot1([](GameCanvasState&) { return VelkScr::actionPerform(21); });
  ASSERT_TRUE(shows<FormKichYen>());
  auto hp = form<FormKichYen>();
  tap(fieldAt(hp, 0));
  tap(fieldAt(hp, 1));
  tap(fieldAt(hp, 4));
  type("30");
  tap({100, 70});  // between two boxes
  xdo("key --window " + id + " Return");
  ASSERT_TRUE(frameUntil([&](GameCanvasState& c) { return c.currentDialog == c.msgdlg; }, 100));
  EXPECT_EQ(record(FormKichYen::kRecord),
            std::string("\x01\x01\x00\x00\x00\x00\x00\x1E\x00\x00\x00\x00\x00\x00\x00\x00", 16));
  EXPECT_TRUE(slot1([](GameCanvasState&) { return FormKichYen::st().isALoaiQuaiThuong; }));

  // Player hunting, opened as a user opens it: the saved notice closed, the main menu's
  // "MenuAuto VIP", its row "Cài Đặt PK"; a mode tapped to its next option, a threshold typed,
  // "Lưu" tapped.
  key(GLFW_KEY_ENTER);
  ASSERT_TRUE(frameUntil([](GameCanvasState& c) { return !c.currentDialog; }, 100));
  openMainMenu();
  choose("MenuAuto VIP");
  ASSERT_TRUE(menuShown("Cài Đặt PK"));
  shot("form_pk_menu");
  choose("Cài Đặt PK");
  ASSERT_TRUE(shows<FormPKPlayer>());
  auto pk = form<FormPKPlayer>();
  tap(fieldAt(pk, 1));
  tap(fieldAt(pk, 5));
  type("300");
  tap(saveKey(pk));
  EXPECT_EQ(
      record(FormPKPlayer::kRecord),
      std::string(
          "\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x01\x2C\x00\x00\x00\x00\x00\x00\x00\x00", 20));
  EXPECT_EQ(record(FormPKPlayer::kHpOffRecord), "0");
  EXPECT_EQ(slot1([](GameCanvasState& c) { return c.dialogLog.back(); }),
            "OK:Lưu cài đặt thành công");
}

}  // namespace
}  // namespace qel
