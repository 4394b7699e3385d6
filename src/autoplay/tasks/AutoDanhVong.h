#pragma once
// The reputation task: takes a quest from NPC 2, does the kinds the auto-play layer can do (the
// monster kinds through the massacre task, the card flip here), cancels the kinds switched off,
// turns finished quests in and ends when no quest is held and none is left for the day. Its
// settings form fills the switches; "adv" and the form make it current. After a take, turn-in,
// cancel or card choice it sends nothing more until the next reputation quest message, or for
// 2,000 ms without one.
#include <cstdint>
#include <optional>
#include <string>

#include "autoplay/Auto.h"
#include "autoplay/LockGame.h"

namespace qel {

// The reputation task.
class AutoDanhVong : public Auto {
 public:
  static constexpr int kNpc = 2, kStepMs = 100;
  static constexpr int64_t kAnswerMs = 2000;      // the longest wait for a quest message
  static constexpr int64_t kDeadRepeatMs = 2000;  // between two returns to town from the dead

  AutoDanhVong();
  std::string toString() const override;
  void update() override;

  int64_t delay = 0;  // slot clock, ms: the earliest acting pass
  int mapDanhQuai = -1, khuDanhQuai = -1;
  bool huyNVDanhQuai = false, huyNVDanhTA = false, huyNVDanhTL = false, huyNVLatHinh = false,
       huyNVVXMM = true, huyNVLoiDai = true, huyNVLuyenDa = false, huyNVCuuSat = true;
  // Kept by the settings record only: the hour and minute, the opponent, the arena's and the
  // bellicosity quest's map and zone.
  int hourAuto = -1, minuteAuto = -1;
  std::string tenDoiThu;
  int mapLoiDai = -1, khuLoiDai = 0, mapCuuSat = -1, khuCuuSat = 0;

 private:
  // Take (0), turn in (1) or cancel (2) at the quest NPC.
  void questMenu(int choice);
  // The ticket of a request armed before it is sent.
  void asking();
  // A request still unanswered and under kAnswerMs old.
  bool awaitingAnswer(int64_t now);
  // The action in a school; travel to map 1 from a village or the token's map, else back to
  // the village.
  void viaQuestMap(int choice);
  // A monster kind: its switch on first (one pass), then the massacre on the quest's map.
  void monsters(bool& on);
  void cardFlip(int left);

  std::optional<GateTicket> asked_;
  int64_t askedAt_ = 0;
};

}  // namespace qel
