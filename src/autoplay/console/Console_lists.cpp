// The list words of the trading and lucky-draw bots: the delivery bot's seller accounts, the
// shop's stock, the lucky-draw bot list and the lucky-draw stakes.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/Auto_GiaoDo.h"
#include "autoplay/Auto_SellPro.h"
#include "autoplay/Code.h"
#include "autoplay/VelkScr.h"
#include "autoplay/bots/Auto_ThueBot_VXMM.h"
#include "autoplay/bots/List_ThueBot_VXMM.h"
#include "autoplay/console/Console.h"
#include "autoplay/forms/FormThueBotVXMM.h"
#include "net/service/Service.h"
#include "platform/Text.h"
#include "screen/GameScr.h"
#include "ui/Command.h"
#include "world/Char.h"

namespace qel {

namespace console {

namespace {

// The trimmed fields after the first, empty ones skipped.
std::vector<std::string> names(const std::string& line) {
  std::vector<std::string> out;
  const std::vector<std::string> fields = Code::splitTextToArray(line, " ");
  // Starts at 1 to leave out the command itself. Doubled blanks produce empty fields, which the
  // trim test drops: "addb  x1 x2" gives "x1" and "x2".
  for (size_t i = 1; i < fields.size(); ++i)
    if (std::string f = trim(fields[i]); !f.empty()) out.push_back(std::move(f));
  return out;
}

std::string joined(const std::vector<std::string>& list) {
  std::string out;
  for (const std::string& s : list) out += (out.empty() ? "" : ", ") + s;
  return out;
}

// Returns the name by value, so the caller's copy holds even if the focus moves to another
// character afterwards.
std::optional<std::string> focusedName() {
  const std::shared_ptr<Char>& focus = Char::gI().charFocus;
  if (!focus) return std::nullopt;
  return focus->cName;
}

// Counts empty fields too, so a trailing blank already makes two: "rmb " is treated as a list of
// names that happens to be empty, not as a request for the focused character.
bool singleField(const std::string& line) {
  return Code::splitTextToArray(line, " ").size() < 2;
}

// Removes the bot of that name from both lists, its second by the index it had.
void dropBot(const std::string& name) {
  CodeState& code = Code::st();
  // The index must be looked up before the name is removed, since the look-up searches the very
  // list that loses it. The range test skips the second when that list is shorter.
  const int at = List_ThueBot_VXMM::findIndexByAccount(name);
  if (at >= 0 && at < code.vGiayDatVX.size()) code.vGiayDatVX.removeElementAt(at);
  code.vBotVXMMs.removeElement(name);
}

}  // namespace

// Without a blank in the line the focused character is added, and the accounts are saved only if
// addSellerAccount reports true. With names, all are added first and saved once. As the line is
// matched by prefix, "addbx" has a single field and also means the focused character. With no
// focus nothing happens, but the line still counts as handled.
bool addb(const ChatLine& line) {
  if (singleField(line.text)) {
    const std::optional<std::string> name = focusedName();
    if (!name) return true;
    if (Auto_GiaoDo::addSellerAccount(*name)) Auto_GiaoDo::saveSellerAccounts();
    bubble("Thêm " + *name + " vào d.s acc bán hàng");
    return true;
  }
  const std::vector<std::string> list = names(line.text);
  for (const std::string& n : list) Auto_GiaoDo::addSellerAccount(n);
  Auto_GiaoDo::saveSellerAccounts();
  bubble("Thêm " + joined(list) + " vào d.s acc bán hàng");
  return true;
}

// Collects only the names that removeSellerAccount confirms, so the bubble lists what really went.
// If none did, there is neither a save nor a bubble.
bool rmb(const ChatLine& line) {
  std::vector<std::string> removed;
  if (singleField(line.text)) {
    const std::optional<std::string> name = focusedName();
    if (name && Auto_GiaoDo::removeSellerAccount(*name)) removed.push_back(*name);
  } else {
    for (const std::string& n : names(line.text))
      if (Auto_GiaoDo::removeSellerAccount(n)) removed.push_back(n);
  }
  if (removed.empty()) return true;
  Auto_GiaoDo::saveSellerAccounts();
  bubble("Xóa " + joined(removed) + " khỏi d.s acc bán hàng");
  return true;
}

bool xdg(const ChatLine& line) {
  const std::vector<std::string> fields = Code::splitTextToArray(line.text, " ");
  if (fields.size() >= 2) {
    // Only the first field after the command is used; further ones are ignored. The bubble appears
    // only when removeStock hands back a name.
    if (std::optional<std::string> name = Auto_SellPro::removeStock(trim(fields[1])))
      bubble("Hủy bán: " + *name);
    return true;
  }
  // This only asks. The stock is not touched here; the answer travels on as the command number of
  // the chosen button.
  VelkScr::startYesNo("Bạn có chắc muốn hủy hết d.s item bán?",
                      std::make_shared<Command>("Đồng ý", kClearStockYes),
                      std::make_shared<Command>("Đặt lại", kClearStockNo));
  return true;
}

bool call(const ChatLine&) {
  Auto_SellPro::gI().resetTimer();
  return true;
}

bool cd(const ChatLine&) {
  FormThueBotVXMM::show();
  return true;
}

bool reset(const ChatLine&) {
  Auto_ThueBot_VXMM::resetTradeState();
  bubble("Reset dữ liệu auto đặt bot");
  return true;
}

// Adds the focused character with the typed second, or updates it if listed. The number must touch
// the word: "addx30" stores 30, while "addx 30" stores 0 because the blank ends the parse.
bool addx(const ChatLine& line) {
  const std::optional<std::string> name = focusedName();
  if (!name) {
    bubble("Hãy chỉ vào nvat cần thêm vào ds");
    return true;
  }
  CodeState& code = Code::st();
  if (!code.vBotVXMMs.contains(*name)) {
    bubble("Thêm nhân vật: " + *name + " vào ds");
  } else {
    // An update removes the old entry from both lists and lets the common code below append it
    // again, so an updated bot moves to the end.
    dropBot(*name);
    bubble("Cập nhật nhân vật: " + *name + " đặt bot ở giây thứ: " + std::to_string(line.number));
  }
  // The two appends belong together: a name added without its second would shift the pairing of
  // later entries and make the saved counts differ, which the loader rejects.
  code.vBotVXMMs.addElement(*name);
  code.vGiayDatVX.addElement(line.number);
  List_ThueBot_VXMM::saveAccountAndSeconds();
  return true;
}

bool rx(const ChatLine&) {
  const std::optional<std::string> name = focusedName();
  if (!name) {
    bubble("Hãy chỉ vào nvat cần xoá khỏi ds");
    return true;
  }
  if (!Code::st().vBotVXMMs.contains(*name)) {
    bubble("Nhân vật: " + *name + " chưa có tên trong ds");
  } else {
    bubble("Xoá nhân vật: " + *name + " khỏi ds");
    dropBot(*name);
  }
  // Both branches end here, so the records are written again even when the character was not
  // listed.
  List_ThueBot_VXMM::saveAccountAndSeconds();
  return true;
}

bool rxa(const ChatLine&) {
  CodeState& code = Code::st();
  code.vBotVXMMs.removeAllElements();
  code.vGiayDatVX.removeAllElements();
  // Saving the emptied lists writes two records with a count of 0, which load again as empty
  // lists, so the removed bots do not return at the next set-up.
  List_ThueBot_VXMM::saveAccountAndSeconds();
  bubble("Xoá toàn bộ bot khỏi ds");
  return true;
}

// Opens the draw window first and then sends two menu requests in a row; the third argument of the
// first request is the one thing that differs from luckyNormal, 0 here and 1 there.
bool luckyVip(const ChatLine&) {
  GameScr::gI().openLuckyDraw();
  Service::gI().menu(0, 0, 0, 0);
  Service::gI().menu(0, 0, 0, 0);
  return true;
}

bool luckyNormal(const ChatLine&) {
  GameScr::gI().openLuckyDraw();
  Service::gI().menu(0, 0, 1, 0);
  Service::gI().menu(0, 0, 0, 0);
  return true;
}

}  // namespace console

}  // namespace qel
