/*
 * Answers the ids of the auto-play menus, builds the settings menu and runs the fast-attack
 * switch. A picked entry reaches actionPerform as a number, which opens a form, a number prompt or
 * the menu; the prompts 9 and 22 hand on 10 and 23, the ids under which the typed number is then
 * taken. Fast attack lives in the slot's fastCoolDowns list, which pairs a weak reference to a
 * rescaled skill with its cool-down from before. flipFastAttack fills and empties that list, and
 * takeOverFastCoolDowns carries it over to a new skill table.
 */
#include "autoplay/VelkScr.h"

#include <algorithm>
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "autoplay/Code.h"
#include "autoplay/CodePhu.h"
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
#include "autoplay/tasks/Auto_MoSL.h"
#include "host/GameCanvas.h"
#include "platform/RMS.h"
#include "screen/GameScr.h"
#include "screen/GameScr_menu_items.h"
#include "ui/ChatManager.h"
#include "ui/Command.h"
#include "world/Skill.h"
#include "world/SkillTableSwap.h"
#include "world/SkillTemplate.h"

namespace qel {

namespace {

constexpr int kFastCoolDownLimit = 3000;  // cool-downs from this one up are never rescaled
constexpr int kFastCoolDownDivisor = 10;  // a rescaled cool-down is this many times shorter

using KeptCoolDowns = std::vector<std::pair<std::weak_ptr<Skill>, int>>;

// Keeps a skill with its cool-down and rescales that, for a cool-down under the limit; leaves
// any other alone.
void rescaleFast(KeptCoolDowns& kept, const std::shared_ptr<Skill>& skill) {
  // The limit itself is left out: 2,999 is rescaled to 299, while 3,000 stays 3,000.
  if (skill->coolDown >= kFastCoolDownLimit) return;
  // Kept before the division, because the whole-number result can't be turned back: 2,999 becomes
  // 299, and 299 times 10 would give 2,990.
  kept.emplace_back(skill, skill->coolDown);
  skill->coolDown /= kFastCoolDownDivisor;
}

std::string state(bool on) {
  return on ? "Bật" : "Tắt";
}

// 1 to 2,147,483,647 is taken, stored as "nextmap" and read as the next-map pause; a text that
// is no number stores the current value again.
void setSpeedNextMap() {
  CodePhuState& phu = CodePhu::st();
  const int32_t v = GameScr::typedNumber().value_or(phu.aSpeedNextMap);
  // Zero and negative numbers are dropped without a message; the dialog closes and the old pause
  // stays.
  if (v >= 1) {
    const std::string text = std::to_string(v);
    RMS::saveRMSString("nextmap", text);
    // The value in memory is worked out from the very text just saved, not from v, so the record
    // and the running setting go through the same conversion.
    phu.aSpeedNextMap = CodePhu::speedNextMapOf(text);
  }
  GameCanvas::endDlg();
}

}  // namespace

bool VelkScr::hasAnnouncementKeyword(const std::string& text) {
  return false;
}

bool VelkScr::actionPerform(int idAction) {
  switch (idAction) {
    case 4: BaseForm::open<FormListPk>(); return true;
    case 5: BaseForm::open<FormListKoPk>(); return true;
    case 6: BaseForm::open<FormListBlock>(); return true;
    case 7: BaseForm::open<FormListParty>(); return true;
    case 9: GameScr::numberPrompt("Tốc độ sử dụng vp(milis)", 10, ""); return true;
    case 10:
      // openSpeed gives a reference, so this writes the setting itself. Without a typed number the
      // speed stays as it was, and the dialog closes in both cases.
      if (std::optional<int32_t> v = GameScr::typedNumber()) Auto_MoSL::openSpeed() = *v;
      GameCanvas::endDlg();
      return true;
    case 11: settingsMenu(); return true;
    case 13: BaseForm::open<FormPKPlayer>(); return true;
    case 15: BaseForm::open<FormHD>(); return true;
    case 16: BaseForm::make<FormDanhVong>()->OpenSetting(); return true;
    case 17: BaseForm::make<FormDapDo>()->OpenSetting(); return true;
    case 21: BaseForm::open<FormKichYen>(); return true;
    case 22:
      GameScr::numberPrompt("Tốc độ next map (millisecond)", 23,
                            std::to_string(CodePhu::st().aSpeedNextMap));
      return true;
    case 23: setSpeedNextMap(); return true;
    case 24: BaseForm::open<FormSellPro>(); return true;
    case 25: BaseForm::open<FormNTGT>(); return true;
    case 26: BaseForm::make<FormLatHinh>()->OpenSetting(); return true;
    case 122: flipFastAttack(); return true;
    default: return false;
  }
}

void VelkScr::settingsMenu() {
  const CodePhuState& phu = CodePhu::st();
  MenuItems m;
  // This id and the other 11000xxx ids below have no case in actionPerform, which returns false
  // for them and leaves them to its caller.
  m.add("DS BOT VX", 11000797);
  m.add("Cài Đặt NTGT", 25);
  m.add("Cài Đặt Danh Vọng", 16);
  m.add("Cài Đặt Kích Yên", 21);
  m.add("Cài Đặt Đập Đồ", 17);
  m.add("Cài Đặt-Sova", 15);
  m.add("Cài Auto Sell", 24);
  m.add("Cài Lật Hình", 26);
  m.add("Cài Đặt PK", 13);
  m.add("Danh Sách PK", 4);
  m.add("Danh Sách Không PK", 5);
  m.add("Danh Sách Chặn Spam", 6);
  m.add("Danh Sách Lọc Nhóm", 7);
  m.add("Đánh nhanh: " + state(phu.isDanhNhanh), 122);
  m.add("Thông Báo KTG: " + state(ChatManager::st().blockGlobalChat), 11000805);
  m.add("Ẩn Thông Báo KN: " + state(Code::st().isAOffExpNotice), 11000804);
  m.add("HS Lượng: " + state(phu.isAHSLuong), 11000808);
  m.add("Lọc Đồ: " + state(phu.isLocDo), 11000807);
  m.add("Tốc độ mở all: " + std::to_string(Auto_MoSL::openSpeed()) + "ms", 9);
  m.add(std::make_shared<Command>("Màu nền\nBackGround: " + std::to_string(phu.aBackgroundColor),
                                  BackgroundColorDialog::gI(), 3, std::any()));
  m.show();
}

void VelkScr::flipFastAttack() {
  CodePhuState& phu = CodePhu::st();
  // Flipped first, so the test below reads the new state: off gives the cool-downs back, on goes
  // through the bar.
  phu.isDanhNhanh = !phu.isDanhNhanh;
  if (!phu.isDanhNhanh) {
    // Each rescaled skill gets its own cool-down back; a skill gone since is dropped.
    for (const auto& [weak, coolDown] : phu.fastCoolDowns)
      if (std::shared_ptr<Skill> skill = weak.lock()) skill->coolDown = coolDown;
    // Must be emptied once the cool-downs are back: a leftover entry would make the next switch-on
    // take its skill for rescaled already and skip it.
    phu.fastCoolDowns.clear();
    return;
  }
  for (const std::shared_ptr<Skill>& onBar : GameScr::st().onScreenSkill) {
    if (!onBar) continue;
    const std::shared_ptr<SkillTemplate> tmpl = onBar->template_.lock();
    if (!tmpl) continue;
    // Goes through the whole skill list of the template, not just the skill that sits on the bar.
    for (const std::shared_ptr<Skill>& skill : tmpl->skills) {
      if (!skill) continue;
      // A template on the bar twice is rescaled once.
      const bool kept = std::any_of(phu.fastCoolDowns.begin(), phu.fastCoolDowns.end(),
                                    [&](const auto& k) { return k.first.lock() == skill; });
      if (!kept) rescaleFast(phu.fastCoolDowns, skill);
    }
  }
}

// With fast attack off the list is empty, so the loop has nothing to do and the new table keeps
// its own cool-downs.
void VelkScr::takeOverFastCoolDowns(const SkillTableSwap& swap) {
  CodePhuState& phu = CodePhu::st();
  KeptCoolDowns kept;
  for (const auto& [weak, coolDown] : phu.fastCoolDowns) {
    const std::shared_ptr<Skill> was = weak.lock();
    const std::shared_ptr<Skill> now = swap.counterpart(was);
    if (!now) continue;
    // The same object lives on in the new table and is divided already. Sent through rescaleFast
    // again, a cool-down of 500, now 50, would drop to 5, and 50 would be kept as the value to
    // give back.
    if (now == was)
      kept.emplace_back(weak, coolDown);
    else
      rescaleFast(kept, now);
  }
  // Replaced after the loop, which still reads the old list. Entries without a counterpart, and
  // new skills at or over the limit, are no longer in it.
  phu.fastCoolDowns = std::move(kept);
}

}  // namespace qel
