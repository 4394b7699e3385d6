// The clan window's beasts tab: the chosen beast large in its box (stars, experience and lines
// once hatched, the time left of an egg) over a row of every beast; and the window upkeep that
// asks for the clan's items again while the chosen egg is due.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "platform/MyVector.h"
#include "platform/Res.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "screen/GameScr_paint_kit.h"
#include "world/Clan_ThanThu.h"
#include "world/SmallImage.h"

namespace qel {

namespace kit = paintkit;

namespace {

constexpr int kBoxLine = 0xCF9F38;
constexpr int kCell = 18, kPitch = 23;
constexpr int kAskEvery = 100;

// The box of the chosen beast: outlined, the clip on it, filled. The clip stays.
void beastBox(mGraphics& g, int x, int y, int w, int h) {
  g.setColor(kBoxLine);
  g.drawRect(x - 1, y - 1, w + 1, h + 1);
  g.setClip(x, y, w, h);
  g.setColor(kit::kBackdrop);
  g.fillRect(x, y, w, h);
}

// Whether the chosen beast is an egg whose time is up.
bool eggDue(const Clan_ThanThu& beast) {
  return beast.time_aptrung >= 0 &&
         Res::formatTimeLeft(beast.timeStartThanThu, beast.time_aptrung).empty();
}

}  // namespace

void GameScr::askDueEgg() {
  auto& s = st();
  const auto beast = s.isPaintClan && s.indexMenu == 4 ? elementOrNull(s.vClanThanThu, indexThanThu)
                                                       : std::shared_ptr<Clan_ThanThu>();
  if (!beast || !eggDue(*beast)) {
    // The next due egg is asked for at once.
    timeRequestThanThu = 0;
    return;
  }
  if (--timeRequestThanThu >= 1) return;
  Service::gI().requestClanItem();
  timeRequestThanThu = kAskEvery;
}

void GameScr::paintThanThu_Clan(mGraphics& g) {
  try {
    paintBeasts(g);
    petFailure.clear();
  } catch (const std::exception& e) {
    // Printed once, not at every frame it repeats.
    if (petFailure != e.what()) std::cout << "e:" << e.what() << std::endl;
    petFailure = e.what();
    resetTranslate(g);
  }
}

void GameScr::paintBeasts(mGraphics& g) {
  auto& s = st();
  const auto& c = GameCanvas::st();
  const int X = s.popupX, Y = s.popupY, W = s.popupW, H = s.popupH, hw = c.hw;
  const int n = s.vClanThanThu.size();
  s.indexRowMax = 1;
  const int bx = X + 25, by = Y + 60, bw = W - 50, bh = 70;
  const int barW = W - 49, barH = 10, barX = hw - barW / 2, barY = Y + 120;
  sizeThanThu = kCell;
  xThanThu = static_cast<int>(std::clamp<int64_t>(hw - int64_t{n - 1} * 11, INT32_MIN, INT32_MAX));
  yThanThu = Y + H - 14;
  const auto beast = indexThanThu < n ? elementOrNull(s.vClanThanThu, indexThanThu) : nullptr;
  if (!beast) return beastBox(g, bx, by, bw, bh);
  mFont::tahoma_7b_white().drawString(g, kit::line(beast->name), hw, Y + 35, mFont::kAlignCentre);
  beastBox(g, bx, by, bw, bh);
  SmallImage::drawSmallImage(g, beast->idIconItem, bx + bw / 2, by + 25, 0, Graphics::kCentre);
  resetTranslate(g);
  if (beast->time_aptrung < 0) {
    kit::starRow(g, beast->stars, X + 95, Y + 50);
    g.setColor(0x263E06);
    g.fillRect(barX, barY, barW, barH);
    if (beast->maxExp != 0) {
      const int64_t fill = int64_t{beast->curExp} * barW / beast->maxExp;
      g.setColor(0x05AD0D);
      g.fillRect(barX, barY, static_cast<int>(std::clamp<int64_t>(fill, 0, barW)), barH);
    }
    g.setColor(kBoxLine);
    g.drawRect(barX, barY, barW, barH);
    mFont::tahoma_7_white().drawString(
        g, std::to_string(beast->curExp) + "/" + std::to_string(beast->maxExp), barX + barW / 2,
        barY, mFont::kAlignCentre);
    // The lines that reach below the window are not drawn.
    const auto& lines = beast->vecInfo;
    const mFont& yellow = mFont::tahoma_7_yellow();
    for (size_t k = 0; k < lines.size(); ++k) {
      const int64_t y = barY + 15 + 10 * static_cast<int64_t>(k);
      if (y >= int64_t{Y} + H) break;
      yellow.drawString(g, kit::line(lines[k]), bx + bw / 2, static_cast<int>(y),
                        mFont::kAlignCentre);
    }
  } else {
    // Once the time is up the text is empty; the window upkeep asks for the news.
    const std::string left = Res::formatTimeLeft(beast->timeStartThanThu, beast->time_aptrung);
    if (!left.empty())
      mFont::tahoma_7_yellow().drawString(g, kit::line(beast->str_trungno + " " + left), X + 25,
                                          barY + 15, mFont::kAlignLeft);
  }
  // Only the cells on the screen are drawn.
  const int64_t x0 = xThanThu;
  const int64_t first = std::max<int64_t>(0, (-kCell - x0) / kPitch);
  const int64_t last = std::min<int64_t>(n - 1, (int64_t{c.w} + kCell - x0) / kPitch);
  for (int64_t j = first; j <= last; ++j) {
    const auto each = elementOrNull(s.vClanThanThu, static_cast<int>(j));
    if (!each) throw GameError("no clan beast " + std::to_string(j));
    const int cx = static_cast<int>(x0 + kPitch * j), cy = yThanThu;
    g.setColor(0x000000);
    g.fillRect(cx - 9, cy - 9, kCell, kCell);
    SmallImage::drawSmallImage(g, kit::kSlotFrame, cx, cy, 0, Graphics::kCentre);
    g.setColor(kit::kLineColor);
    g.drawRect(cx - 9, cy - 9, kCell, kCell);
    SmallImage::drawSmallImage(g, each->idThanThu, cx, cy, 0, Graphics::kCentre);
  }
  g.setColor(kit::kSelected);
  g.drawRect(static_cast<int>(x0 + kPitch * int64_t{indexThanThu}) - 9, yThanThu - 9, kCell, kCell);
}

}  // namespace qel
