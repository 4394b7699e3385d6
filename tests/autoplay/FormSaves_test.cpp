// Every settings form's Save against a store that refuses its write and one that takes it: the
// form says "saved" only once its records are on the disk, and says the write failed otherwise.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FormTestSupport.h"
#include "autoplay/AutoDapDo.h"
#include "autoplay/Auto_NTGT.h"
#include "autoplay/Auto_SellPro.h"
#include "autoplay/UpkeepFixture.h"
#include "autoplay/VelkScr.h"
#include "autoplay/forms/FormDanhVong.h"
#include "autoplay/forms/FormDapDo.h"
#include "autoplay/forms/FormHD.h"
#include "autoplay/forms/FormKichYen.h"
#include "autoplay/forms/FormLatHinh.h"
#include "autoplay/forms/FormListBlock.h"
#include "autoplay/forms/FormListKoPk.h"
#include "autoplay/forms/FormListParty.h"
#include "autoplay/forms/FormListPk.h"
#include "autoplay/forms/FormNTGT.h"
#include "autoplay/forms/FormPKPlayer.h"
#include "autoplay/forms/FormSellPro.h"
#include "autoplay/forms/FormThueBotVXMM.h"
#include "autoplay/tasks/AutoDanhVong.h"
#include "autoplay/tasks/AutoLatHinh.h"
#include "host/GameCanvas.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Pelmar.h"
#include "platform/RMS.h"
#include "support/TestSupport.h"
#include "world/ItemTemplate.h"

namespace qel::test {
namespace {

// The texts a form shows once its Save is stored.
const char* const kSavedTexts[] = {BaseForm::kSaved, BaseForm::kSavedNotice,
                                   FormNameList::kSavedList};

// One form: its Save with values that pass its checks, and what it stores and shows.
struct SaveRow {
  const char* form;
  std::function<void()> save;  // opened as the user opens it, edited, "Lưu"
  // The records the Save writes, each with the content it must hold then (none: the form
  // stores nothing, so no store can refuse it).
  std::vector<std::pair<const char*, std::function<Bytes()>>> records;
  const char* bubble;  // its saved text over the own character, or nullptr
  const char* notice;  // its saved text in the message dialog, or nullptr
};

class FormSavesTest : public UpkeepTest {
 protected:
  void SetUp() override {
    UpkeepTest::SetUp();
    code().auto_.reset();
    me().ctaskId = 10;  // the upgrade form's quest step
    bagItem(5, tmpl(ItemTemplate::kFlipTicket, 20, 0, true), 3);
    GameCanvas::st().currentDialog.reset();
  }
  void TearDown() override {
    code().auto_.reset();
    refuseRecordWrites(false);
    UpkeepTest::TearDown();
  }

  static void nameList(int menuAction, MyVector<std::string>& list) {
    list.removeAllElements();
    VelkScr::actionPerform(menuAction);
    auto form = std::dynamic_pointer_cast<FormNameList>(GameCanvas::st().currentDialog);
    ASSERT_TRUE(form);
    form->addNameField->text = "Ann";
    form->perform(BaseForm::kSave, {});
  }
  template <class F>
  static std::shared_ptr<F> opened(int menuAction) {
    VelkScr::actionPerform(menuAction);
    auto form = std::dynamic_pointer_cast<F>(GameCanvas::st().currentDialog);
    EXPECT_TRUE(form) << menuAction;
    return form;
  }
  static Bytes text(const std::string& s) { return encodeUtf8(s); }
  static Bytes scrambled(Bytes b) { return Pelmar::encode(b); }

  std::vector<SaveRow> rows() {
    // A name-list form: "Ann" added to an empty list.
    const auto list = [](const char* form, int action, auto& state, const char* record) {
      return SaveRow{form,
                     [action, &state] { nameList(action, state.list); },
                     {{record, [] { return text("Ann-"); }}},
                     FormNameList::kSavedList,
                     FormNameList::kSavedList};
    };
    return {
        list("block list", 6, FormListBlock::st(), FormListBlock::kKind.key),
        list("no-PK list", 5, FormListKoPk::st(), FormListKoPk::kKind.key),
        list("group filter list", 7, FormListParty::st(), FormListParty::kKind.key),
        list("PK list", 4, FormListPk::st(), FormListPk::kKind.key),
        {"cave",
         [] {
           auto f = opened<FormHD>(15);
           f->gioHDField->text = "7";
           f->perform(BaseForm::kSave, {});
         },
         {{FormHD::kRecord, [] { return text("7;0;0;0;72;22;false;false;false;false;false"); }}},
         BaseForm::kSaved,
         BaseForm::kSavedNotice},
        {"mob-class thresholds",
         [] {
           auto f = opened<FormKichYen>(21);
           f->kichYenField->selectedIndex = 0;
           f->hpQuaiThuongField->text = "40";
           f->perform(BaseForm::kSave, {});
         },
         {{FormKichYen::kRecord, [] { return FormKichYen::recordBytes(FormKichYen::st()); }}},
         BaseForm::kSaved,
         BaseForm::kSavedNotice},
        {"player hunting",
         [] {
           auto f = opened<FormPKPlayer>(13);
           f->hieuChienField->text = "300";
           f->hpOffField->text = "15";
           f->perform(BaseForm::kSave, {});
         },
         {{FormPKPlayer::kRecord, [] { return FormPKPlayer::recordBytes(FormPKPlayer::st()); }},
          {FormPKPlayer::kHpOffRecord, [] { return text("15"); }}},
         nullptr,
         BaseForm::kSaved},
        {"ring order bot",
         [] {
           auto f = opened<FormNTGT>(25);
           f->banMaxField->text = "9";
           f->perform(BaseForm::kSave, {});
         },
         {{Auto_NTGT::kRecord, [] { return Auto_NTGT::recordBytes(Auto_NTGT::st()); }}},
         nullptr,
         BaseForm::kSaved},
        {"lucky-wheel bot",
         [] {
           auto f = FormThueBotVXMM::show();
           f->xuMaxField->text = "500";
           f->nameControlField->text = "Boss";
           f->perform(BaseForm::kSave, {});
         },
         {{FormThueBotVXMM::kRecord,
           [] {
             return FormThueBotVXMM::recordBytes(500, Code::st().xuMinVX, "Boss",
                                                 FormThueBotVXMM::st().typeControl,
                                                 FormThueBotVXMM::st().timeDat);
           }}},
         BaseForm::kSaved,
         BaseForm::kSaved},
        {"shop bot",
         [] {
           auto f = opened<FormSellPro>(24);
           f->accRutXuField->text = "Ann";
           f->perform(BaseForm::kSave, {});
         },
         {{Auto_SellPro::kSettingsRecord,
           [] { return Auto_SellPro::settingsRecord(Auto_SellPro::st()); }}},
         nullptr,
         BaseForm::kSavedNotice},
        {"reputation task",
         [] {
           auto f = opened<FormDanhVong>(16);
           f->mapDanhQuaiTF->text = "12";
           f->perform(BaseForm::kSave, {});
         },
         {{FormDanhVong::kRecord,
           [] { return scrambled(FormDanhVong::recordBytes(*Code::st().aDanhVong)); }}},
         nullptr,
         nullptr},
        {"upgrade task",
         [] {
           auto f = opened<FormDapDo>(17);
           f->fieldMaxUpgrade->text = "12";
           f->fieldVuKhi->selectedIndex = 0;
           f->fieldSaveSetting->selectedIndex = 0;  // "Lưu cài đặt cho lần sau": on
           f->perform(BaseForm::kSave, {});
         },
         {{FormDapDo::kRecord,
           [] { return scrambled(FormDapDo::recordBytes(*Code::st().aDapDo)); }}},
         nullptr,
         nullptr},
        {"card flip (stores nothing)",
         [] {
           auto f = opened<FormLatHinh>(26);
           f->numVeLat->text = "2";
           f->perform(BaseForm::kSave, {});
         },
         {},
         nullptr,
         BaseForm::kSaved},
    };
  }
};

TEST_F(FormSavesTest, ASaveSaysSavedOnlyWhenItsRecordsAreOnTheDisk) {
  for (const SaveRow& r : rows()) {
    for (const bool refusing : {true, false}) {
      SCOPED_TRACE(std::string(r.form) + (refusing ? ", refusing store" : ", accepting store"));
      refuseRecordWrites(refusing);
      Effect2::st().vEffect2.removeAllElements();
      GameCanvas::st().dialogLog.clear();
      GameCanvas::st().currentDialog.reset();
      LogCapture log;
      r.save();
      const std::vector<std::string> shown = GameCanvas::st().dialogLog;
      const std::vector<std::string> over = ownBubbles();
      const bool fails = refusing && !r.records.empty();
      if (!fails) {
        // Read from the disk itself at once: the Save has waited for its writes.
        for (const auto& [record, content] : r.records)
          EXPECT_EQ(readWholeFile(RMS::folder() / record, RMS::maxBytesOf(RMS::Kind::data)),
                    content())
              << record;
        if (r.notice)
          EXPECT_EQ(shown, std::vector<std::string>{std::string("OK:") + r.notice});
        else
          EXPECT_TRUE(shown.empty());
        if (r.bubble) {
          EXPECT_EQ(over.empty() ? "" : over.back(), r.bubble);
        }
        EXPECT_FALSE(log.errHas("was not saved")) << log.err();
        continue;
      }
      for (const char* saved : kSavedTexts) {
        for (const std::string& d : shown) EXPECT_EQ(d.find(saved), std::string::npos) << d;
        for (const std::string& b : over) EXPECT_NE(b, saved);
      }
      EXPECT_EQ(shown, std::vector<std::string>{std::string("OK:") + BaseForm::kSaveFailed});
      if (r.bubble) {
        EXPECT_EQ(over.empty() ? "" : over.back(), BaseForm::kSaveFailed);
      }
      EXPECT_NE(GameCanvas::st().currentDialog, nullptr);  // the message, not the form
      EXPECT_EQ(std::dynamic_pointer_cast<BaseForm>(GameCanvas::st().currentDialog), nullptr);
      // Standard error names each record and why it was not saved.
      for (const auto& [record, content] : r.records)
        EXPECT_TRUE(log.errHas(std::string("the record ") + record + " was not saved"))
            << record << "\n"
            << log.err();
      EXPECT_TRUE(log.errHas("Not a directory")) << log.err();
    }
  }
}

// A Save of several records that loses one of them says the write failed and names that record,
// whichever it is: a folder with an entry at the record's name, which no rename replaces (for
// root too), while the store takes the others.
TEST_F(FormSavesTest, ASaveThatLosesOneOfItsRecordsSaysItFailed) {
  size_t tried = 0;
  for (const SaveRow& r : rows()) {
    if (r.records.size() < 2) continue;
    for (const auto& [refused, refusedContent] : r.records) {
      SCOPED_TRACE(std::string(r.form) + ", " + refused + " refused");
      ++tried;
      refuseRecordWrites(false);
      const std::filesystem::path blocker = RMS::folder() / refused;
      std::filesystem::create_directories(blocker / "entry");
      GameCanvas::st().dialogLog.clear();
      GameCanvas::st().currentDialog.reset();
      LogCapture log;
      r.save();
      EXPECT_EQ(GameCanvas::st().dialogLog,
                std::vector<std::string>{std::string("OK:") + BaseForm::kSaveFailed});
      EXPECT_TRUE(log.errHas(std::string("the record ") + refused + " was not saved")) << log.err();
      EXPECT_TRUE(std::filesystem::is_directory(blocker / "entry"));
      for (const auto& [record, content] : r.records) {
        if (std::string(record) == refused) continue;
        EXPECT_FALSE(log.errHas(std::string("the record ") + record + " was not saved"))
            << log.err();
        EXPECT_EQ(readWholeFile(RMS::folder() / record, RMS::maxBytesOf(RMS::Kind::data)),
                  content())
            << record;
      }
      std::filesystem::remove_all(blocker);
    }
  }
  EXPECT_EQ(tried, 2u);  // the player-hunting form's "HPOff" and "SettingPK"
}

}  // namespace
}  // namespace qel::test
