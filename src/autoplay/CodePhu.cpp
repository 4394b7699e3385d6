/*
 * Builds a slot's auto-play settings from stored records and changes them while the game runs.
 * CodePhu::st() fetches the state of the current slot, so a switch, the painter or the colour
 * dialog acts on whichever slot is current when it is called. The dialog works in two passes
 * through perform: action 3 opens the input with a command that comes back as action 4, which
 * checks and stores the colour. The painter reads that same field at its next call.
 */
#include "autoplay/CodePhu.h"

#include <exception>
#include <optional>

#include "autoplay/VelkScr.h"
#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/RMS.h"
#include "platform/Slot.h"
#include "platform/Text.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "ui/Command.h"
#include "ui/InputDlg.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Char.h"

namespace qel {

namespace {

constexpr int kMaxColour = 16777216;
constexpr int kDigits = 1;  // the input type of a number field

// A marker record is on when its first byte is 1 or 2.
bool markerOn(const std::string& key) {
  const int first = RMS::loadRMSByte(key);
  return first == 1 || first == 2;
}

// Turns a failed parse into an empty result, so bad text leaves the caller's present value in
// place and no exception gets out of the state's constructor.
std::optional<int> decimal(const std::string& text) {
  try {
    return parseInt(text);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

// A background text that does not parse keeps the header's default, while speedNextMapOf picks its
// own fallback for a bad "nextmap".
CodePhuState::CodePhuState() {
  if (markerOn("locdo")) isLocDo = true;
  isAHSLuong = VelkScr::switchOn("vemoHsl");
  if (std::optional<std::string> text = RMS::loadRMSString("nextmap", RMS::Kind::value))
    aSpeedNextMap = CodePhu::speedNextMapOf(*text);
  if (std::optional<std::string> text = RMS::loadRMSString("background", RMS::Kind::value))
    if (std::optional<int> colour = decimal(*text)) aBackgroundColor = *colour;
}

void CodePhu::flipItemFilter() {
  bool& on = st().isLocDo;
  on = !on;
  GameScr::showOwnBubble(on ? "Bật Lọc Đồ" : "Tắt Lọc Đồ");
  Char::st().saveAutoSettings();
}

void CodePhu::flipGoldRevive() {
  bool& on = st().isAHSLuong;
  on = !on;
  VelkScr::storeSwitch("vemoHsl", on);
  GameScr::showOwnBubble(on ? "Bật hồi sinh bằng lượng" : "Tắt hồi sinh bằng lượng");
}

// Examples: " 25 " gives 25, "5000" gives 100, "-7" gives 0, "12a" and a lone "-" give 1.
int CodePhu::speedNextMapOf(const std::string& text) {
  // A record cannot stall travel for days: the pause is at most 10 s.
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i >= text.size()) return 1;
  long long v = 0;
  for (; i < text.size(); ++i) {
    char ch = text[i];
    if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') break;
    if (ch < '0' || ch > '9') return 1;
    // Digits stop being added once v reaches 1000, so v never passes 9999 and a very long number
    // cannot overflow. The later characters are still checked.
    if (v < 1000) v = v * 10 + (ch - '0');
  }
  // Only blanks may follow the number: "12 3" gives 1.
  for (; i < text.size(); ++i)
    if (text[i] != ' ' && text[i] != '\t' && text[i] != '\r' && text[i] != '\n') return 1;
  if (negative) return 0;
  return v > 100 ? 100 : static_cast<int>(v);
}

CodePhuState& CodePhu::st() {
  return Slot::current().state<CodePhuState>();
}

bool CodePhu::paintPlainBackground(mGraphics& g) {
  int colour = st().aBackgroundColor;
  if (colour == -1) return false;
  const GameCanvasState& c = GameCanvas::st();
  g.setColor(colour);
  g.fillRect(0, 0, c.w, c.h);
  return true;
}

void CodePhu::befriendFromNotice(const std::string& notice) {
  if (!endsWith(notice, mResources::t().addedYouSuffix)) return;
  // With no blank in the notice, find gives npos and the whole notice is taken as the name.
  Service::gI().addFriend(notice.substr(0, notice.find(' ')));
}

std::shared_ptr<BackgroundColorDialog> BackgroundColorDialog::gI() {
  std::shared_ptr<BackgroundColorDialog>& d = CodePhu::st().backgroundDialog;
  if (!d) d = std::make_shared<BackgroundColorDialog>();
  return d;
}

void BackgroundColorDialog::perform(int idAction, std::any) {
  const std::shared_ptr<InputDlg>& dlg = GameCanvas::st().inputDlg;
  if (idAction == 3) {
    if (!dlg) return;
    dlg->show("Màu nền Background", std::make_shared<Command>("Đặt", gI(), 4, std::any()), kDigits);
    dlg->tfInput->setText(std::to_string(CodePhu::st().aBackgroundColor));
  } else if (idAction == 4) {
    CodePhuState& s = CodePhu::st();
    std::optional<int> v;
    if (dlg && dlg->tfInput) v = decimal(dlg->tfInput->text);
    // Text that is not a number falls back to the present colour, which is stored again. An
    // out-of-range number such as -2 changes nothing and shows the message; the dialog closes
    // either way.
    const int colour = v.value_or(s.aBackgroundColor);
    if (colour >= -1 && colour <= kMaxColour) {
      s.aBackgroundColor = colour;
      RMS::saveRMSString("background", std::to_string(colour));
    } else {
      GameScr::chatMod("Màu nền từ -1 đến 16777216");
    }
    GameCanvas::endDlg();
  }
}

}  // namespace qel
