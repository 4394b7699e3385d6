#pragma once
// The cave task: the daily cave of the own level bracket. Below level 90 it travels to the
// bracket's cave and hunts there; from level 90 on it clears the three stages of the level-90
// cave (maps 157, 158, 159: boss templates 199, 200, 198), picking up the yen each boss drops,
// and ends itself at the hours of the cave settings.
//
// Hours are the slot clock's time of day in UTC+7, counted from the cave hour modulo 24, so a
// cave hour of 22 or 23 still reaches its ends after midnight. Runs on the auto-play worker.
#include <cstdint>
#include <string>

#include "autoplay/Auto.h"

namespace qel {

// The task's class-level flags, one set per slot.
struct Auto_HDState {
  bool isStage1Done = false, isStage2Done = false, isStage3Done = false;
  bool isStage1Loot = false, isStage2Loot = false, isStage3Loot = false;  // yen seen there
  bool isFirstHourRun = false;   // the level-90 run started at the cave hour
  bool isSecondHourRun = false;  // the level-90 run started one hour later
  bool isTokenEntry = false;     // the server confirmed one more entry after the token
  int64_t lastOutPartyTime = 0;  // the last leave-party request (wall clock, ms)
};

// The cave task.
class Auto_HD : public Auto {
 public:
  static constexpr int kNoCave = -1;
  static constexpr int kHourCode = 11, kMinuteCode = 12;
  static constexpr int64_t kOutPartyGapMs = 2001;
  static constexpr int64_t kDoneNoticeGapMs = 30'000;
  static constexpr int64_t kStagePauseMs = 250;
  static constexpr int kStage3Count = 61;  // accumulation that makes the stage-3 window done

  static Auto_HDState& st();

  // "Auto hang động " and the bracket's label.
  std::string toString() const override;
  void update() override;
  // Arms the task: the base reset, home at the bracket's cave (any zone), stage and loot flags
  // and the token entry cleared.
  void armTask();
  // The cave map of the own level bracket (-1 below level 30) and its label ("" then).
  static int bracketCave();
  static std::string bracketLabel();
  // The hour of day (code 11) or minute (code 12) in UTC+7; -1 for other codes.
  static int clockField(int field);
  // The integer distance (Newton's integer square root of the squared distance).
  static int integerDistance(int x1, int y1, int x2, int y2);
  // Whether yen (template type 19) lies on the ground.
  static bool isYenOnGround();
  // Asks twice for the nearest eligible ground item strictly below 115 px.
  static void pickNearestItem();
  // One step of the level-90 run.
  void level90Step();
  // The ends of a finished level-90 run: at minute 1 of the hour after the cave hour (first-hour
  // run), or at once with a forced reconnect (second-hour run).
  void endFirstHourRun();
  void endSecondHourRun();

  // Arms the slot's cave task and makes it current, linked to the current task.
  static void start();

  int64_t lastDoneTime = 0;  // the last "Xong 3 boss" notice (wall clock, ms)

 private:
  void stageStep(int map, int mobTemplate, bool& done, bool& loot);
  void stage3Step();
  void finishStep();
  static void pauseStage();
};

}  // namespace qel
