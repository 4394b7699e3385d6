// The card flip's choice of a card, and the wait for its answer, which closes itself when the
// server does not answer.
#include <string>

#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "screen/GameScr.h"
#include "ui/Command.h"
#include "ui/MsgDlg.h"
#include "ui/mResources.h"

namespace qel {

namespace {

constexpr int64_t kCardWaitMs = 10'000;

// The wait shown after a card choice: the message dialog with its spinner and no command.
bool cardWaitShown() {
  const GameCanvasState& c = GameCanvas::st();
  const auto& dlg = c.msgdlg;
  return dlg && c.currentDialog == dlg && dlg->isWait && !dlg->left && !dlg->center && !dlg->right;
}

}  // namespace

void GameScr::luckyCardChoice() {
  auto& s = st();
  if (!s.arrItemSprin.empty()) {
    s.cardValue = 0;
    s.isPaintItemInfo = false;
    s.indexCard = -1;
    s.arrItemSprin.clear();
    left = std::make_shared<Command>(mResources::t().SELECT, 1506);
  } else {
    s.indexCard = s.indexSelect;
    s.cardValue = 0;  // the yen change that follows is the value won
    Service::gI().selectCard(s.indexSelect);
    GameCanvas::startWaitDlgWithoutCancel(mResources::t().PLEASEWAIT);
    s.cardWaitUntil = Clock::now() + kCardWaitMs;
  }
}

void GameScr::showCardValue() {
  auto& s = st();
  if (s.cardValue < 1 || s.arrItemSprin.empty() || s.indexCard < 0 ||
      s.indexCard >= static_cast<int>(s.textSprin.size()))
    return;
  s.textSprin[static_cast<size_t>(s.indexCard)] = std::to_string(s.cardValue);
}

void GameScr::closeCardWait() {
  auto& s = st();
  if (!s.cardWaitUntil) return;
  // The answer closed it first: nothing more to wait for.
  if (!cardWaitShown()) {
    s.cardWaitUntil.reset();
    return;
  }
  if (Clock::now() < *s.cardWaitUntil) return;
  s.cardWaitUntil.reset();
  GameCanvas::endDlg();
}

}  // namespace qel
