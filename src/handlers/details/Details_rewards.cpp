// Results that end an activity: the cave review, the clan battle result and the card flip
// (-28 / -83, -80, -72).
#include "autoplay/Auto_HD.h"
#include "autoplay/Auto_HD_9x.h"
#include "autoplay/Code.h"
#include "autoplay/LockGame.h"
#include "handlers/details/DetailsCases.h"
#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/TarnuUtil.h"
#include "screen/GameScr.h"
#include "ui/Command.h"
#include "ui/mResources.h"

namespace qel::details {

namespace {

constexpr int kCaveReward = 1000, kBattleReward = 2000, kCardContinue = 1506;
constexpr int kCards = 9;
constexpr int64_t kHandBackMs = 500;

// Whether the task is a cave task.
bool isCave(const std::shared_ptr<Auto>& task) {
  return std::dynamic_pointer_cast<Auto_HD>(task) || std::dynamic_pointer_cast<Auto_HD_9x>(task);
}

// The cave task hands back half a second on, on the slot's frame (the reader never waits):
// every reply gate released, the return task current; nothing when another task was made
// current meanwhile.
void scheduleHandBack(std::shared_ptr<Auto> cave) {
  GameCanvas::runLater(kHandBackMs, [cave = std::move(cave)] { Code::handBack(*cave, true); });
}

std::string piece(const std::string& text) {
  return text + "\n\n";
}

}  // namespace

void caveReview(Message& m) {
  ByteReader& r = m.reader();
  int accumulated = r.readShort();
  int seconds = r.readShort();
  int teamwork = r.readByte();
  int chests = r.readShort();
  const TextTable& t = mResources::t();
  GameScr& scr = GameScr::gI();
  std::shared_ptr<Auto> task = Code::st().auto_;
  const bool cave = isCave(task);
  if (accumulated == 0) {
    scr.openAlert(t.caveReviewTitle, std::string(10, ' ') + t.EMPTY_INFO, false);
    // The party cave never ends by itself.
    if (std::dynamic_pointer_cast<Auto_HD>(task)) scheduleHandBack(task);
    return;
  }
  std::string text = piece(t.accumulatedLabel + ": " + std::to_string(accumulated));
  text += piece(seconds != 0 ? t.finishTimeLabel + ": " + TarnuUtil::formatDuration(seconds)
                             : t.unfinishedText);
  text += piece(t.teamworkLabel + ": " + std::to_string(teamwork));
  text += piece(t.claimRewardCaption + ": " + std::to_string(chests) + " " + t.caveChestsWord);
  scr.openAlert(t.caveReviewTitle, text, false);
  if (chests >= 1)
    scr.left = std::make_shared<Command>(t.claimRewardCaption, kCaveReward);
  else if (cave)
    Service::gI().rewardPB();
}

void battleResult(Message& m) {
  ByteReader& r = m.reader();
  const TextTable& t = mResources::t();
  GameScr& scr = GameScr::gI();
  scr.openAlert(t.battleResultTitle, r.readUTF(), false);
  if (r.readUnsignedByte() != 0) {
    scr.left = std::make_shared<Command>(t.claimRewardCaption, kBattleReward);
    LockGame::releaseHomeOrReward();
  }
}

void cardFlip(Message& m) {
  ByteReader& r = m.reader();
  GameScrState& s = GameScr::st();
  s.textSprin.assign(kCards, "");
  s.arrItemSprin.assign(kCards, 0);
  if (s.indexSelect < 0 || s.indexSelect >= kCards) s.indexCard = s.indexSelect = 0;
  for (int i = 0; i < kCards; ++i) {
    s.arrItemSprin[static_cast<size_t>(i)] = r.readShort();
    s.textSprin[static_cast<size_t>(i)] =
        at(s.textSprinPool, TarnuUtil::randomz().nextInt(static_cast<int>(s.textSprinPool.size())));
  }
  GameScr::showCardValue();
  GameScr::gI().left = std::make_shared<Command>(mResources::t().continueCaption, kCardContinue);
  s.timeSprin = Clock::now();
  --s.numSprinLeft;
  GameCanvas::endDlg();
}

}  // namespace qel::details
