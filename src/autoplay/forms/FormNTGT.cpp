/*
 * Shows the ring-order bot's live settings in a form and writes them back as one checked set.
 * setupFields reads the shared Auto_NTGTState, and saveSettings builds a full copy, encodes it to
 * record bytes, and only then changes the live state and stores the bytes. A bad number or a text
 * that cannot be encoded therefore stops the Save before the bot sees any of it.
 */
#include "autoplay/forms/FormNTGT.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "autoplay/Auto_NTGT.h"
#include "autoplay/console/Console.h"
#include "platform/ByteStream.h"
#include "platform/Text.h"
#include "world/Char.h"
#include "world/TileMap.h"

namespace qel {

// Opens with "Clan [name] " for a clan member and "Bot " otherwise. The "/n/" splits the text into
// two messages, the same separator the form's advert label describes.
std::string FormNTGT::defaultAutoMsg() {
  const std::string& clan = Char::gI().cClanName;
  return (clan.empty() ? std::string("Bot ") : "Clan [" + clan + "] ") +
         "bán NTGT tự động tại: " + TileMap::st().mapName + " khu " +
         std::to_string(TileMap::st().zoneID) + "/n/Số lượng có hạn, ae nhanh đến mua kẻo hết";
}

void FormNTGT::setupFields() {
  Auto_NTGTState& s = Auto_NTGT::st();
  // Fills in the default only when no message has ever been set, and does so in the bot's live
  // state, so it stays there even if the form is closed without a Save.
  if (!s.noiDungAutoMsg) s.noiDungAutoMsg = defaultAutoMsg();
  auto choice = [this](std::vector<std::string> options, bool on, const char* label) {
    // The first option stands for true, so each option list must name its "on" meaning first;
    // saveSettings reads the choice back with isOn.
    return addChoiceField(std::move(options), on ? 0 : 1, label);
  };
  caiDatBanField =
      choice({"Chỉ bán cho thành viên", "Bán cho tất cả"}, s.chiBanThanhVien, "Cài đặt bán");
  banMaxField = addTextField(std::to_string(s.banMax), "Bán cho người ngoài max?", false);
  trucXuatField = choice({"Trục xuất", "Giữ lại"}, s.trucXuat, "Auto trục xuất?");
  for (size_t i = 0; i < giaNTGTFields.size(); ++i)
    giaNTGTFields[i] =
        addTextField(std::to_string(s.giaNTGT[i]), "Giá NTGT " + std::to_string(i + 1), false);
  chiaTienField = addTextField(std::to_string(s.chiaTien), "Chia tiền lời cho GT (%)", false);
  tuGopXuField = addTextField(std::to_string(s.tuGopXu), "Tự góp xu mỗi ngày?", false);
  autoChatField = choice({"Bật", "Tắt"}, s.autoChat, "Auto chat");
  autoMsgField = choice({"Bật", "Tắt"}, s.autoMsg, "Auto msg");
  ghiLichSuField = choice({"Bật", "Tắt"}, s.ghiLichSu, "Ghi lại lịch sử GD");
  noiDungMsgHDField = addTextField(s.noiDungMsgHD, "Nội dung msg hướng dẫn", true);
  noiDungAutoMsgField = addTextField(*s.noiDungAutoMsg, "Nội dung auto msg", true);
  noiDungAutoChatField = addTextField(
      s.noiDungAutoChat,
      "Nội dung auto chat (Mỗi nội dung msg hoặc chat cách nhau bằng ký hiệu /n/)", true);
  quangNghiChatField = addTextField(std::to_string(s.quangNghiChat), "Quãng nghỉ chat (ms)", false);
}

void FormNTGT::saveSettings() {
  // Everything is read and checked first: a failure changes nothing.
  Auto_NTGTState next = Auto_NTGT::st();
  std::vector<int32_t> n;
  // The position in this list decides the index in n: 0 is banMax, 1 to 5 the prices, 6 chiaTien,
  // 7 quangNghiChat and 8 tuGopXu. This differs from the order on screen, so a new number field
  // must be matched with the indexes below.
  std::vector<std::shared_ptr<CustomTextField>> numbers = {banMaxField};
  numbers.insert(numbers.end(), giaNTGTFields.begin(), giaNTGTFields.end());
  for (const auto& f : {chiaTienField, quangNghiChatField, tuGopXuField}) numbers.push_back(f);
  for (const auto& f : numbers) {
    int32_t v = 0;
    if (!console::readInt(f->text, v)) return GameCanvas::startOKDlg(kFailed);
    n.push_back(v);
  }
  next.banMax = n[0];
  for (size_t i = 0; i < next.giaNTGT.size(); ++i) next.giaNTGT[i] = n[1 + i];
  next.chiaTien = n[6];
  // A shorter pause is raised to the minimum without a message: 500 becomes 6000, while 8000
  // stays.
  next.quangNghiChat = std::max<int64_t>(n[7], kMinPauseMs);
  next.tuGopXu = n[8];
  next.chiBanThanhVien = isOn(*caiDatBanField);
  next.trucXuat = isOn(*trucXuatField);
  next.autoChat = isOn(*autoChatField);
  next.autoMsg = isOn(*autoMsgField);
  next.ghiLichSu = isOn(*ghiLichSuField);
  // A blank field stores an empty text, which still counts as set, so the next opening does not
  // put the default back while this state lives.
  next.noiDungAutoMsg = trim(noiDungAutoMsgField->text);
  next.noiDungMsgHD = trim(noiDungMsgHDField->text);
  next.noiDungAutoChat = trim(noiDungAutoChatField->text);
  Bytes record;
  try {
    // Encoding comes before the live state is touched, because it can throw; the same bytes are
    // stored at the end.
    record = Auto_NTGT::recordBytes(next);
  } catch (const std::exception&) {
    return GameCanvas::startOKDlg(kFailed);
  }
  Auto_NTGTState& s = Auto_NTGT::st();
  // Copies back only what the form edits. Assigning the whole struct would also return any other
  // member to its value at the time of the copy.
  s.banMax = next.banMax;
  s.giaNTGT = next.giaNTGT;
  s.chiaTien = next.chiaTien;
  s.quangNghiChat = next.quangNghiChat;
  s.tuGopXu = next.tuGopXu;
  s.chiBanThanhVien = next.chiBanThanhVien;
  s.trucXuat = next.trucXuat;
  s.autoChat = next.autoChat;
  s.autoMsg = next.autoMsg;
  s.ghiLichSu = next.ghiLichSu;
  s.noiDungAutoMsg = next.noiDungAutoMsg;
  s.noiDungMsgHD = next.noiDungMsgHD;
  s.noiDungAutoChat = next.noiDungAutoChat;
  endSave(storeRecord(Auto_NTGT::kRecord, record, "FormNTGT.saveSettings"), {.notice = kSaved});
}

}  // namespace qel
