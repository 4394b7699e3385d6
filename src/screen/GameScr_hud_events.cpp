// The count-downs down the right edge and the status column: running effects, the map's
// count-down, the event counters and the party, their lines on translucent backings.
#include "host/GameCanvas.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/TarnuUtil.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "screen/HudText.h"
#include "ui/Info.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/CharCountDown.h"
#include "world/Effect.h"
#include "world/EffectTemplate.h"
#include "world/Party.h"
#include "world/Places.h"
#include "world/SmallImage.h"
#include "world/TileMap.h"

namespace qel {

// Paints the right side of the screen: the count-down entries, 18 pixels apart, and below them in
// this file the status column. The column is laid out from top to bottom, with a running y passed
// from the effect icons to the map's time, the event counters and then the party. A part that is
// not shown takes no height, so what follows moves up. Times are whole seconds of Clock::now(),
// compared with start times in the same unit.
void GameScr::paintCountDowns(mGraphics& g) {
  const auto& s = st();
  const int w = GameCanvas::st().w;
  for (int i = 0; i < s.vCountDown.size(); ++i)
    if (auto d = elementOrNull(s.vCountDown, i)) d->paint(g, w, s.countDownTop + 18 * i + 15);
}

void GameScr::paintStatusColumn(mGraphics& g) {
  const auto& s = st();
  const auto& c = GameCanvas::st();
  const auto& t = mResources::t();
  const Char& me = Char::gI();
  const int W = c.w;
  const int sec = static_cast<int>(Clock::now() / 1000);
  const int hI = Info::st().hI;
  const bool touch = c.isTouch && c.isTouchControl;
  const int b0 = touch ? hI + 45 : 5, b1 = touch ? hI + 70 : 30;
  // Five or more fight skills on the small touch screen start the column 25 pixels lower.
  const int B = c.isTouchControlSmallScreen && me.vSkillFight.size() >= 5 ? b1 : b0;
  resetTranslate(g);
  const mFont& white = mFont::tahoma_7_white();
  const mFont& grey = mFont::tahoma_7_grey();
  hud::Backings backings;
  auto right = [&](const std::string& text, int y) {
    backings.line(g, white, text, W - 2, y, mFont::kAlignRight);
  };
  // P is the first free y for the party. The large touch layout leaves it at B, since
  // paintCharInfo draws the effects and counters there.
  int P = B;
  if (!c.isTouchControlLargeScreen) {
    int shown = 0;
    for (int i = 0; i < me.vEff.size(); ++i) {
      auto e = elementOrNull(me.vEff, i);
      if (!e || !e->template_) return;
      ++shown;
      const int x = W - 26 * i - 13;
      SmallImage::drawSmallImage(g, e->template_->iconId, x, B + 14, 0, Graphics::kBottomCentre);
      // An effect started at 1000 for 30 seconds shows 20 at second 1010. Past its end the icon
      // stays without a number.
      const int left = e->timeStart + e->timeLenght - sec;
      if (left >= 0)
        white.drawString(g, TarnuUtil::formatDuration(left), x, B + 15, mFont::kAlignCentre, grey);
    }
    // The icon row with its times takes 27 pixels.
    int y = shown == 0 ? B : B + 27;
    const int T = timeLengthMap - (sec - timeStartMap);
    if (T >= 1) {
      right(t.timeLabel + ": " + TarnuUtil::formatDuration(T), y);
      y += 12;
    }
    const auto& map = TileMap::st();
    const auto& cs = Char::st();
    if (map.typeMap == 1) {
      right(t.achievementLabel + ": " + std::to_string(me.countKill), y);
      right(t.maxAchievementLabel + ": " + std::to_string(me.countKillMax), y + 12);
      P = y + 24;
    } else if (map.typeMap == 2 || isStaircaseCave(map.mapID)) {
      right(t.accumulatedLabel + ": " + std::to_string(cs.pointPB), y);
      P = y + 12;
    } else if (map.typeMap == 3) {
      right(t.accumulatedLabel + ": " + std::to_string(cs.pointChienTruong), y);
      right(rankTitle(cs.pointChienTruong), y + 12);
      P = y + 24;
    } else {
      P = y;
    }
  }
  if (s.vParty.size() < 1 || W < 129 || isPaintUI()) return;
  // The name goes at r + 18, so starting 18 higher puts the first one at P: with P at 100, r is 82
  // and the name is at 100.
  int r = P - 18;
  for (int i = 0; i < s.vParty.size(); ++i) {
    auto p = elementOrNull(s.vParty, i);
    if (!p) return;
    // A member without a character object gets a green name without level or HP bar, and a step of
    // 16 instead of 18.
    if (p->c) {
      backings.line(g, white, p->name + "(" + std::to_string(p->level) + ")", W - 14, r + 18,
                    mFont::kAlignRight);
      p->c->paintHpBar(g, W - 41, r + 30);
      SmallImage::drawSmallImage(g, p->iconId, W - 7, r + 27, 0, Graphics::kCentre);
      r += 18;
    } else {
      backings.line(g, mFont::tahoma_7_green(), p->name, W - 14, r + 21, mFont::kAlignRight);
      SmallImage::drawSmallImage(g, p->iconId, W - 7, r + 27, 0, Graphics::kCentre);
      r += 16;
    }
  }
}

}  // namespace qel
