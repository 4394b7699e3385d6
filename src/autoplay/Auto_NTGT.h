#pragma once
// The ring-order bot, a task that sells clan rings to other players.
//
// Minimal form for the dispatcher: the shared instance, its switch and the two hooks the
// handlers call, which only note the call until the bot lands.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "autoplay/Auto.h"
#include "autoplay/TradeMarks.h"
#include "platform/Text.h"

namespace qel {

class Auto_NTGT;

struct Auto_NTGTState {
  // The defaults, then the record "AUTO-NTGT" (ntgtAR).
  Auto_NTGTState();
  std::shared_ptr<Auto_NTGT> instance;
  bool isOn = false;  // the bot's switch
  // The settings (the bot's form edits them; "AUTO-NTGT" stores them).
  bool chiBanThanhVien = false;  // sell to own clan members only
  int32_t banMax = 5;            // rings a day to outsiders
  bool trucXuat = true;          // expel the buyer after the hand-over
  std::array<int32_t, 5> giaNTGT{50000, 100000, 150000, 250000, 350000};  // price per level
  int32_t chiaTien = 0;          // percent of a sale's profit given to the clan
  int32_t tuGopXu = 0;           // daily coins given to the clan
  bool autoChat = true, autoMsg = false, ghiLichSu = false;
  std::string noiDungMsgHD =
      "Chat nX hoặc ntX, ntgtX (X là LV nhẫn muốn mua). Vd: n5, nt5, ntgt5/n/Nếu đã đưa xu cho "
      "Bot mà chưa nhận dc nhẫn, giao dịch với Bot để nhận lại";
  std::optional<std::string> noiDungAutoMsg;  // none: built from the map at the next use
  std::string noiDungAutoChat =
      "ban ntgt 1-2-3-4-5/n/chat nx de mua, x là lv nhan/n/hoac chat bat ky de xem hd";
  int64_t quangNghiChat = 6000;  // ms between two advert lines
};

class Auto_NTGT : public Auto {
 public:
  static Auto_NTGTState& st();
  std::string toString() const override { return "Auto NTGT"; }
  // The slot's shared instance, made on first use.
  static Auto_NTGT& gI();

  // The parser of server and clan texts.
  void ntgtAE(const std::string& text);
  // Queues a buyer dialogue for the named character.
  void ntgtAG(const std::string& name);
  static constexpr const char* kRecord = "AUTO-NTGT";
  // The settings as record "AUTO-NTGT"; GameError when a text is too long for it.
  static Bytes recordBytes(const Auto_NTGTState& s);
  // Writes the record from the settings; a failure stores nothing and is printed.
  static void ntgtAO();
  // Reads the record into the settings, each as read; a damaged one is deleted.
  static void ntgtAR(Auto_NTGTState& s);
  static void readRecord(const Bytes& record, Auto_NTGTState& s);
  // A private line while the bot is current: a ring order, or the guide dialogue.
  void ringOrder(const std::string& name, const std::string& text);

  TradeMarks trade;  // written by the trade messages, read by the bot's update
};

}  // namespace qel
