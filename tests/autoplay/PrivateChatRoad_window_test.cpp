// Private chat and the lucky-draw bot form through the real client in a real window (run under
// xvfb-run) against the scripted server: the stored group leader and a stranger ask "yenxu" by
// private chat and only the leader is answered, once within the second; "cd" typed into the
// public chat line shows the bot form, whose fields are tapped and typed with xdotool and saved
// with the fire key into "Setting_Bot".
#include <string>
#include <vector>

#include "autoplay/forms/FormThueBotVXMM.h"
#include "handlers/WorldWindowTest.h"
#include "peer/ChatRoad.h"
#include "platform/RMS.h"
#include "ui/MsgDlg.h"
#include "world/Char.h"

namespace qel {
namespace {

class PrivateChatRoadWindowTest : public test::KeyboardWindowTest {
 protected:
  peer::ChatRoad chat{road};

  void SetUp() override {
    oneCharacterRoad(entryAt("Đồng", 120), 20, 6);
    oneFightSkill();
    KeyboardWindowTest::SetUp();
    storeWorldRecords();
    // The group of leader "Lead" without members.
    beforeStart([] { RMS::saveRMS("W3Group", Bytes{0, 4, 'L', 'e', 'a', 'd', 0, 0, 0, 0, 0}); }, 1);
  }
  std::vector<peer::ChatLine> privateLines() {
    std::vector<peer::ChatLine> out;
    for (const peer::ChatLine& l : chat.lines())
      if (l.command == -22) out.push_back(l);
    return out;
  }
  // The centre of field i's box on the screen.
  std::pair<int, int> fieldAt(const std::shared_ptr<BaseForm>& f, int i) {
    return slot1([&](GameCanvasState&) {
      const FormField& field = *f->allFields.at(static_cast<size_t>(i));
      return std::make_pair(static_cast<int>(field.x) + 30,
                            static_cast<int>(field.y + f->scrollY) + 6);
    });
  }
};

TEST_F(PrivateChatRoadWindowTest, OnlyTheLeaderIsAnsweredAndTheBotFormSaves) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  for (int i = 0; i < 30; ++i) app->frame();  // the character lands
  ASSERT_TRUE(focusWindow());
  const long long yen =
      slot1([](GameCanvasState&) { return static_cast<long long>(Char::gI().yen); });

  chat.whisper("Stranger", "yenxu");
  chat.whisper("Lead", "yenxu");
  chat.whisper("Lead", "yenxu");  // within the second: not answered
  ASSERT_TRUE(frameUntil([&](GameCanvasState&) { return !privateLines().empty(); }, 600))
      << peer->dump();
  for (int i = 0; i < 40; ++i) app->frame();
  const std::vector<peer::ChatLine> got = privateLines();
  ASSERT_EQ(got.size(), 1u) << peer->dump();
  EXPECT_EQ(got[0].to, "Lead");
  EXPECT_TRUE(got[0].text.starts_with("Yên: " + std::to_string(yen) + " Xu: ")) << got[0].text;

  say("cd");
  ASSERT_TRUE(frameUntil(
      [](GameCanvasState& c) {
        return std::dynamic_pointer_cast<FormThueBotVXMM>(c.currentDialog) != nullptr;
      },
      300));
  auto form = slot1([](GameCanvasState& c) {
    return std::dynamic_pointer_cast<FormThueBotVXMM>(c.currentDialog);
  });
  for (int i = 0; i < 5; ++i) app->frame();
  shot("form_bot_vxmm");
  // The numbers start at "0": what is typed follows it.
  tap(fieldAt(form, 0));
  type("5000");
  tap(fieldAt(form, 1));
  type("1000");
  tap(fieldAt(form, 2));
  type("Ann");
  tap(fieldAt(form, 3));  // the next wheel: "VIP"
  tap(fieldAt(form, 4));
  type("15");
  tap({100, 200});  // below the fields: no focus
  xdo("key --window " + id + " Return");
  ASSERT_TRUE(frameUntil([](GameCanvasState& c) { return c.currentDialog == c.msgdlg; }, 100));
  const Bytes saved = slot1([](GameCanvasState&) {
    return RMS::loadRMS(FormThueBotVXMM::kRecord, RMS::Kind::data).value_or(Bytes{});
  });
  EXPECT_EQ(saved, FormThueBotVXMM::recordBytes(5000, 1000, "Ann", 1, 15));
  EXPECT_EQ(slot1([](GameCanvasState& c) { return c.dialogLog.back(); }),
            "OK:Lưu cài đặt thành công");
}

}  // namespace
}  // namespace qel
