// The task and ring-order forms through the real client in a real window (run under xvfb-run)
// against the scripted server, made current as the auto-play menu's actions make them, tapped and
// typed with xdotool: the reputation form's notice dismissed by "OK" and its values stored in
// dataDanhVong; the upgrade form's level and kinds stored in dataDapDo; the card-flip form with
// five tickets in the bag saved with its switch on makes the card-flip task current; the ring-order
// form's limit stored in AUTO-NTGT; the shop bot form's suppliers stored in AutoSellSettings.
#include <algorithm>
#include <memory>
#include <string>

#include "autoplay/Auto_NTGT.h"
#include "autoplay/Auto_SellPro.h"
#include "autoplay/Code.h"
#include "autoplay/VelkScr.h"
#include "autoplay/forms/FormDanhVong.h"
#include "autoplay/forms/FormDapDo.h"
#include "autoplay/forms/FormLatHinh.h"
#include "autoplay/forms/FormNTGT.h"
#include "autoplay/forms/FormSellPro.h"
#include "autoplay/tasks/AutoDanhVong.h"
#include "autoplay/tasks/AutoLatHinh.h"
#include "handlers/WorldWindowTest.h"
#include "platform/ByteStream.h"
#include "platform/RMS.h"
#include "ui/MsgDlg.h"
#include "world/Char.h"
#include "world/Item.h"
#include "world/ItemTemplate.h"
#include "world/ItemTemplates.h"

namespace qel {
namespace {

class TaskFormsRoadWindowTest : public test::KeyboardWindowTest {
 protected:
  void SetUp() override {
    oneCharacterRoad(entryAt("Đồng", 120), 20, 6);
    KeyboardWindowTest::SetUp();
    storeWorldRecords();
  }
  template <class F>
  std::shared_ptr<F> openedBy(int action) {
    slot1([action](GameCanvasState&) {
      GameScr::gI().actionPerform(action, {});
      return 0;
    });
    return slot1([](GameCanvasState& c) { return std::dynamic_pointer_cast<F>(c.currentDialog); });
  }
  // A form the auto-play settings menu opens with that action.
  template <class F>
  std::shared_ptr<F> openedBySettings(int action) {
    return slot1([action](GameCanvasState& c) {
      VelkScr::actionPerform(action);
      return std::dynamic_pointer_cast<F>(c.currentDialog);
    });
  }
  std::pair<int, int> fieldAt(const std::shared_ptr<BaseForm>& f, int i) {
    return slot1([&](GameCanvasState&) {
      const FormField& field = *f->allFields.at(static_cast<size_t>(i));
      return std::make_pair(static_cast<int>(field.x) + 30,
                            static_cast<int>(field.y + f->scrollY) + 6);
    });
  }
  std::pair<int, int> centerKey(const std::shared_ptr<BaseForm>& f) {
    return slot1(
        [&](GameCanvasState&) { return std::make_pair(f->center->x + 35, f->center->y + 12); });
  }
  Bytes record(const char* key) {
    return slot1(
        [&](GameCanvasState&) { return RMS::loadRMS(key, RMS::Kind::data).value_or(Bytes{}); });
  }
};

TEST_F(TaskFormsRoadWindowTest, TheFiveFormsSaveWhatTapsAndKeysSet) {
  ASSERT_TRUE(enterGame()) << peer->dump();
  for (int i = 0; i < 30; ++i) app->frame();  // the character lands
  ASSERT_TRUE(focusWindow());

  // Reputation: the notice's "OK" tapped, the map typed after its "-1", a cancel switch on.
  auto reputation = openedBy<FormDanhVong>(11000901);
  ASSERT_TRUE(reputation);
  for (int i = 0; i < 5; ++i) app->frame();
  shot("form_reputation");
  tap(centerKey(reputation));
  ASSERT_FALSE(slot1([&](GameCanvasState&) { return reputation->okDialog != nullptr; }));
  tap(fieldAt(reputation, 1));
  xdo("key --window " + id + " BackSpace BackSpace");
  type("22");
  tap(fieldAt(reputation, 3));
  tap(centerKey(reputation));  // "Lưu"
  ASSERT_TRUE(frameUntil([](GameCanvasState& c) { return !c.currentDialog; }, 100));
  AutoDanhVong back;
  FormDanhVong::readRecord(record(FormDanhVong::kRecord), back);
  EXPECT_EQ(back.mapDanhQuai, 22);
  EXPECT_TRUE(back.huyNVDanhQuai);
  EXPECT_TRUE(back.huyNVVXMM);

  // Upgrade: the level typed after its "0", weapons and "for next time" on, the fire key.
  slot1([](GameCanvasState&) {
    Char::gI().ctaskId = 12;
    return 0;
  });
  auto upgrade = openedBy<FormDapDo>(11000903);
  ASSERT_TRUE(upgrade);
  shot("form_upgrade");
  tap(fieldAt(upgrade, 1));
  type("12");
  tap(fieldAt(upgrade, 2));
  tap(fieldAt(upgrade, 5));
  tap({100, 5});  // above the fields: no focus
  xdo("key --window " + id + " Return");
  ASSERT_TRUE(frameUntil([](GameCanvasState& c) { return !c.currentDialog; }, 100));
  EXPECT_EQ(record(FormDapDo::kRecord), (Bytes{0, 0, 0, 12, 0, 0, 1, 1, 0, 0}));

  // Ring order, opened by the settings menu: the limit typed after its "5", "Lưu" tapped; the
  // bot's reader reads the stored record back.
  auto ring = openedBySettings<FormNTGT>(25);
  ASSERT_TRUE(ring);
  shot("form_ring_order");
  tap(fieldAt(ring, 1));
  type("0");
  tap(centerKey(ring));
  ASSERT_TRUE(frameUntil([](GameCanvasState& c) { return c.currentDialog == c.msgdlg; }, 100));
  Auto_NTGTState stored;
  Auto_NTGT::readRecord(record(Auto_NTGT::kRecord), stored);
  EXPECT_EQ(stored.banMax, 50);
  slot1([](GameCanvasState&) {
    GameCanvas::endDlg();
    return 0;
  });

  // Shop bot, opened by the settings menu: two suppliers and two adverts typed, "Lưu" tapped.
  auto shop = openedBySettings<FormSellPro>(24);
  ASSERT_TRUE(shop);
  shot("form_shop");
  tap(fieldAt(shop, 1));
  type("Ann; Bo ;");
  tap(fieldAt(shop, 5));
  type("Hi/n/Cheap");
  tap(centerKey(shop));
  ASSERT_TRUE(frameUntil([](GameCanvasState& c) { return c.currentDialog == c.msgdlg; }, 100));
  ByteReader shopRecord(record(Auto_SellPro::kSettingsRecord));
  EXPECT_EQ(shopRecord.readInt(), 30);
  EXPECT_EQ(shopRecord.readUTF(), "Ann;Bo;");
  EXPECT_EQ(slot1([](GameCanvasState&) { return Auto_SellPro::st().supplierNames.snapshot(); }),
            (std::vector<std::string>{"Ann", "Bo"}));
  EXPECT_EQ(slot1([](GameCanvasState&) { return Auto_SellPro::st().advertLines; }),
            (std::vector<std::string>{"Hi", "Cheap"}));
  slot1([](GameCanvasState&) {
    GameCanvas::endDlg();
    return 0;
  });

  // Card flip: five tickets in the bag, four to flip on cell 3, the switch on.
  slot1([](GameCanvasState&) {
    auto t = std::make_shared<ItemTemplate>(static_cast<int16_t>(ItemTemplate::kFlipTicket), 20, 0,
                                            "Vé", "", 0, 0, 0, true);
    ItemTemplates::add(t);
    auto it = std::make_shared<Item>();
    it->template_ = t;
    it->quantity = 5;
    it->indexUI = 4;
    it->typeUI = 3;
    auto& bag = Char::gI().arrItemBag;
    if (bag.size() < 10) bag.resize(10);
    bag.at(4) = it;
    return 0;
  });
  auto flip = openedBy<FormLatHinh>(11000907);
  ASSERT_TRUE(flip);
  shot("form_card_flip");
  tap(fieldAt(flip, 0));
  tap(fieldAt(flip, 1));
  type("4");
  tap(fieldAt(flip, 2));
  type("3");
  tap(centerKey(flip));
  ASSERT_TRUE(frameUntil([](GameCanvasState& c) { return c.currentDialog == c.msgdlg; }, 100));
  // The task starts at once (its journey may show its own message after this one).
  EXPECT_TRUE(slot1([](GameCanvasState& c) {
    return std::find(c.dialogLog.begin(), c.dialogLog.end(), "OK:Lưu cài đặt thành công") !=
           c.dialogLog.end();
  }));
  EXPECT_TRUE(inHub(1, [](CodeState& c) {
    return c.auto_ == c.aLatHinh && c.aLatHinh->numVeLat == 4 && c.aLatHinh->slot == 3;
  }));
}

}  // namespace
}  // namespace qel
