// The switch to the in-game screen and its per-frame update: the world, the count-downs, the
// camera, the notices and the idle caches advance in every started slot whose current screen
// this is, shown or not.
#include <algorithm>

#include "autoplay/Auto.h"
#include "autoplay/Code.h"
#include "autoplay/CodePhu.h"
#include "autoplay/tasks/AutoLatHinh.h"
#include "host/GameCanvas.h"
#include "host/QEL.h"
#include "net/Session_ME.h"
#include "net/service/Service.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/Slot.h"
#include "render/mFont.h"
#include "screen/GameScr.h"
#include "ui/ChatPopup.h"
#include "ui/ChatTextField.h"
#include "ui/Info.h"
#include "ui/InfoMe.h"
#include "ui/RegisterScr.h"
#include "ui/Scroll.h"
#include "ui/TField.h"
#include "world/Char.h"
#include "world/CharCountDown.h"
#include "world/Effect2.h"
#include "world/EffectAuto.h"
#include "world/EggMonters.h"
#include "world/Item.h"
#include "world/Npc.h"
#include "world/SkillPaint.h"
#include "world/SmallImage.h"
#include "world/TileMap.h"

namespace qel {

namespace {

constexpr int64_t kInfoRequestGapMs = 10'001;

}  // namespace

std::shared_ptr<SkillPaint> GameScr::sksAt(int id) {
  const auto& sks = st().sks;
  return id >= 0 && id < static_cast<int>(sks.size()) ? sks[static_cast<size_t>(id)] : nullptr;
}

void GameScr::switchToMe() {
  // Wakes the re-login runner (which ends on finding the flag clear).
  Session_ME::gI().endReLogin();
  TileMap::st().isGoMap = false;
  Code::st().instance->startWorker();
  if (Slot::onWindowThread() || Slot::windowThread() == std::thread::id{}) {
    mScreen::switchToMe();
    return;
  }
  // Asked on the reader or a travel thread: the window thread makes the switch.
  std::weak_ptr<mScreen> self = weak_from_this();
  Slot::current().post([self] {
    if (auto me = self.lock()) me->mScreen::switchToMe();
  });
}

void GameScr::updateChars() {
  auto& s = st();
  // The slot's states that every character's frame reads, looked up once for the walk.
  const Char::FrameStates at(GameCanvas::st());
  const bool gprs = at.canvas.isGPRS;
  const int64_t now = gprs ? Clock::now() : 0;
  MyVector<std::shared_ptr<Char>> batch;
  walkOnce(s.vCharInMap, [&](const std::shared_ptr<Char>& c) {
    // One broken character does not stop the others.
    guard("Char.pxw", [&] { c->frameStep(at); });
    if (!gprs) return;
    if (!s.inCameraView(c->cx, c->cy)) {
      c->isOutOfView = true;
      c->lastUpdateTime = now;
    } else if (c->isOutOfView && now - c->lastUpdateTime >= kInfoRequestGapMs &&
               now - gI().timeInfoRequest >= kInfoRequestGapMs) {
      c->isOutOfView = false;
      c->lastUpdateTime = now;
      batch.addElement(c);
    }
  });
  if (!batch.isEmpty()) {
    Service::gI().requestPlayerInfo(batch);
    gI().timeInfoRequest = now;
  }
  auto me = Char::gIPtr();
  guard("Char.pxw", [&] { me->pxw(); });
}

void GameScr::updateCountDowns() {
  walkOnce(st().vCountDown, [](const std::shared_ptr<CharCountDown>& e) {
    e->update();
    return e->WantDestroy;
  });
}

void GameScr::updateFlyTexts() {
  auto& s = st();
  for (size_t k = 0; k < GameScrState::kFlySlots; ++k) {
    if (s.flyTextAge[k] == -1) continue;
    s.flyTextAge[k] += std::abs(s.flyTextDy[k]);
    if (s.flyTextAge[k] >= 31) s.flyTextAge[k] = -1;
    s.flyTextX[k] += s.flyTextDx[k];
    s.flyTextY[k] += s.flyTextDy[k];
  }
}

void GameScr::updateLanterns() {
  walkOnce(st().vLanterns, [](const std::shared_ptr<Lanterns>& l) {
    l->y -= l->dy;
    if (l->yStart - l->y >= 151) l->isEnd = true;
    return l->isEnd;
  });
}

void GameScr::updateSplashes() {
  auto& s = st();
  const size_t n = std::min({s.splashState.size(), s.splashX.size(), s.splashY.size(),
                             s.splashF.size(), s.splashDir.size()});
  for (size_t k = 0; k < n; ++k) {
    if (s.splashState[k] == -1) continue;
    ++s.splashState[k];
    s.splashX[k] += s.splashDir[k] * 4;
    --s.splashY[k];
    if (s.splashState[k] >= 6)
      s.splashState[k] = -1;
    else
      s.splashF[k] = (s.splashState[k] / 2) % 3;
  }
}

void GameScr::updatePendingFocus() {
  if (cLastFocusID < 0) return;
  auto& list = st().vCharInMap;
  Char& me = Char::gI();
  if (list.isEmpty()) {
    cLastFocusID = -1;
    return;
  }
  const int i = Char::getIndexChar(cLastFocusID);
  std::shared_ptr<Char> c = i >= 0 ? elementOrNull(list, i) : nullptr;
  if (!c) {
    cLastFocusID = -1;
    me.charFocus.reset();
    return;
  }
  if (!c->isShownInView() || c->untargetable) return;
  me.mobFocus.reset();
  if (auto npc = me.npcFocus) {
    npc->chatPopup.reset();
    me.npcFocus.reset();
  }
  me.itemFocus.reset();
  Char::st().isManualFocus = true;
  me.charFocus = c;
}

void GameScr::updateOpenWindows() {
  auto& s = st();
  updateUpEffect();
  // The gem service and socketing windows show their item's price from its options, asked for
  // while missing from the moment the item is in the cell, whichever tab is shown.
  if ((s.isPaintGemRoast || s.isPaintGemExtract || s.isPaintSocket) && s.itemSplit) {
    const std::shared_ptr<Item> item = s.itemSplit;
    askItemDetails(item, item->typeUI, item->indexUI, !item->options);
  }
  askDueEgg();
  closeCardWait();
  if (s.isPaintVXMM && !isWaitVXMM) updateLuckyDraw();
  // The card-flip task flips once the card window is open and laid out, shown or not.
  if (s.isPaintLatHinh && s.popupW > 0)
    if (const auto& flipper = Code::st().aLatHinh) flipper->doneLoad = true;
}

void GameScr::updateLuckyDraw() {
  constexpr int64_t kEndRefreshGapMs = 5000;
  if (numPlayer >= 2) timeLeftVXMM = timeLeftText(timeReceiveVXMM, timeVXMM);
  const int64_t now = Clock::now();
  // An ended count-down asks again, but not faster than the gap, whatever the answers say.
  if (timeLeftVXMM.empty() && (!endRefreshVXMM || now - *endRefreshVXMM >= kEndRefreshGapMs)) {
    endRefreshVXMM = now;
    refreshLuckyDraw();
  }
  // Every fifth second from 10 on, once per seconds value even if an answer brings it back.
  const int64_t left = secondsLeft(timeReceiveVXMM, timeVXMM);
  if (!isWaitVXMM && left >= 9 && left % 5 == 0 && left != refreshedAtVXMM) {
    refreshedAtVXMM = left;
    refreshLuckyDraw();
  }
  if (left < 11) center.reset();
  timeLeftFont = left >= 21 ? &mFont::tahoma_7b_yellow : &mFont::tahoma_7b_red;
}

void GameScr::update() {
  auto& s = st();
  auto& canvas = GameCanvas::st();
  CodePhu::tickInvitation();
  updateCountDowns();
  if (s.indexMenu == 4 && canvas.isTouch && cmdTrangbi2 && mScreen::isCommandClicked(cmdTrangbi2)) {
    canvas.isPointerJustRelease = false;
    canvas.keyPressedz[5] = false;
    mScreen::st().keyTouch = -1;
    cmdTrangbi2->performAction();
  }
  Char::updatePartEffectCache();
  updateCamera();
  s.scrMain->updatecm();
  s.scrInfo->updatecm();
  ChatTextField::gI().update();
  if (s.timeChatHold >= 0) --s.timeChatHold;
  TileMap::easeMiniMap();
  TileMap::update();
  if (canvas.isBallEffect && --canvas.timeBallEffect < 0) canvas.isBallEffect = false;
  updateChars();
  // A dead own character lets the threads waiting for a map change run on.
  if (Char::gI().cHP < 1 && TileMap::st().isWaitingMapChange && !Auto::st().isReviving)
    TileMap::signalMapChange();
  updateMonsters();
  if (canvas.instance) canvas.instance->updateDust();
  updateFlyTexts();
  updateLanterns();
  updateSplashes();
  GameCanvas::updateBG();
  updateItemMaps();
  updateMobSouls();
  auto& map = TileMap::st();
  if (map.tmw * map.sizeMiniMap >= map.wMiniMap || map.tmh * map.sizeMiniMap >= map.hMiniMap)
    TileMap::aimMiniMap();
  Effect2::updateLists();
  EggMonters::updateAll();
  SmallImage::releaseIdleIcons();
  updatePendingFocus();
  Info::tick();
  InfoMe::tick();
  if (const auto& viewed = s.currentCharViewInfo; viewed && viewed->charID != Char::gI().charID)
    guard("Char.pxw", [&] { viewed->pxw(); });
  if (++tickBob == 4) tickBob = 0;
  s.indexSize = s.isPaintRankedList ? 40 : 28;
  updateOpenWindows();
  EffectAuto::evictImages();
  EffectAuto::evictTemplates();
  // The bar layout before the key update, so a slot just shown takes its first pointer events
  // over the boxes it is about to draw.
  loadInforBar();
  // Only the shown slot paints: while another one is shown these characters are off camera, so
  // their poses end here and their pet attacks, which only a paint plays, are dropped.
  if (const int shown = QEL::shownSlot(); shown != 0 && shown != Slot::current().number()) {
    Char::gI().hiddenFrame();
    auto& chars = s.vCharInMap;
    for (int i = 0; i < chars.size(); ++i)
      if (auto c = elementOrNull(chars, i)) c->hiddenFrame();
    s.animationPetAttacks.removeAllElements();
  }
  if (canvas.isKiemduyet_info) need(RegisterScr::instance(), "no verification form").switchToMe();
}

}  // namespace qel
