// Single values of the own character (-30 / -123, -122, -121, -109, -81, -72, -71, -100), the
// wait box (-74, -89) and the scene flash (-57).
#include "autoplay/LockGame.h"
#include "handlers/Guards.h"
#include "handlers/SubCases.h"
#include "host/GameCanvas.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "render/mFont.h"
#include "screen/GameScr.h"
#include "ui/InfoDlg.h"
#include "ui/InfoMe.h"
#include "ui/TextCut.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Effect.h"
#include "world/EffectTemplate.h"

namespace qel {

namespace {

constexpr int kFlashFrames = 40;
constexpr int kMissEffect = 7;

// Releases the gate however the case ends.
struct Releases {
  void (*release)();
  ~Releases() { release(); }
};

}  // namespace

namespace sub {

void ownMoneyAndHealth(Message& m) {
  Releases gate{LockGame::releaseCaptcha};
  ByteReader& r = m.reader();
  Char& me = Char::gI();
  me.xu = r.readInt();
  me.yen = r.readInt();
  me.luong = r.readInt();
  me.cHP = r.readInt();
  me.cMP = r.readInt();
  // Flag 1 starts the server's key-entry check with an empty answer row; any other ends it.
  if (r.readUnsignedByte() == 1) {
    GameScr::gI().captchaKeys.fill(-1);
    me.isCaptcha = true;
  } else {
    me.isCaptcha = false;
  }
}

void ownHp(Message& m) {
  Char::gI().cHP = m.reader().readInt();
}

void ownMp(Message& m) {
  Char::gI().cMP = m.reader().readInt();
}

void ownStats(Message& m) {
  Releases gate{LockGame::releasePotential};
  ByteReader& r = m.reader();
  Char& me = Char::gI();
  readStatsAndHeal(me, m);
  me.pPoint = r.readShort();
  readPotential(me, r);
}

void ownPk(Message& m) {
  Char& me = Char::gI();
  me.cPk = static_cast<int8_t>(m.reader().readUnsignedByte());
  me.charFocus.reset();
}

void ownGold(Message& m) {
  Char::gI().luong = m.reader().readInt();
}

void ownGoldReceived(Message& m) {
  int amount = m.reader().readInt();
  Char& me = Char::gI();
  me.luong += amount;
  GameScr::startFlyText("+" + std::to_string(amount), me.cx, me.cy - me.ch - 10, 0, -2, 6);
  const auto& t = mResources::t();
  InfoMe::addInfo(t.youGotPrefix + " " + std::to_string(amount) + " " + t.goldBarsWord, 20,
                  mFont::tahoma_7_yellow());
}

void ownEffectRefresh(Message& m) {
  ByteReader& r = m.reader();
  const auto& templates = Effect::st().effTemplates;
  std::shared_ptr<EffectTemplate> next = at(templates, r.readByte());
  need(next, "effect template");
  Char& me = Char::gI();
  std::shared_ptr<Effect> found;
  for (const auto& e : me.vEff.snapshot()) {
    if (e && e->template_ && e->template_->type == next->type) {
      found = e;
      break;
    }
  }
  if (found) {
    int32_t elapsed = r.readInt();
    int32_t lengthMs = r.readInt();
    int16_t param = r.readShort();
    if (found->template_->type == kMissEffect)
      me.cMiss = static_cast<int16_t>(me.cMiss - found->param);
    found->template_ = next;
    found->timeStart = static_cast<int32_t>(Clock::now() / 1000 - elapsed);
    found->timeLenght = lengthMs / 1000;
    found->param = param;
    if (next->type == kMissEffect) me.cMiss = static_cast<int16_t>(me.cMiss + param);
  }
  if (!GameScr::st().isPaintInfoMe) GameScr::gI().resetButton();
}

void waitBox(Message& m) {
  // The box shows one line no wider than the screen: cut once here.
  std::string title = widestStart(mFont::tahoma_8b(), m.reader().readUTF(), GameCanvas::st().w);
  InfoDlgState& box = InfoDlg::st();
  box.isShow = true;
  box.isLock = true;
  box.title = title;
  box.subtitle.clear();
  box.delay = InfoDlg::kBusyDelay;
}

void waitBoxDone(Message& m) {
  GameCanvas::st().isLoading = false;
  quietly([&] { InfoMe::addInfo(m.reader().readUTF(), 20, mFont::tahoma_7_yellow()); });
  InfoDlg::hide();
  GameCanvas::endDlg();
}

void sceneFlash(Message&) {
  GameCanvasState& c = GameCanvas::st();
  c.timeBallEffect = kFlashFrames;
  c.isBallEffect = true;
}

}  // namespace sub
}  // namespace qel
