// The mini-map panel: its camera easing towards the own character, and its paint with the
// bosses, party members, patrol positions and the own dot over the map picture.
#include <algorithm>
#include <string>

#include "autoplay/Auto.h"
#include "autoplay/Code.h"
#include "host/GameCanvas.h"
#include "host/QEL.h"
#include "render/Image.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "ui/Command.h"
#include "world/Char.h"
#include "world/Mob.h"
#include "world/Party.h"
#include "world/TileMap.h"

namespace qel {

namespace {

constexpr int kScale = 12;  // map pixels per mini-map pixel

// One axis of the camera step: a quarter of the distance per frame, in sixteenths.
void ease(int target, int& position, int& remainder, int& speed) {
  if (target == position) return;
  speed = (target - position) << 2;
  remainder += speed;
  position += remainder >> 4;
  remainder &= 15;
}

// The drawing context back at the screen's origin, clipped to the whole screen.
void resetContext(mGraphics& g) {
  g.translate(-g.getTranslateX(), -g.getTranslateY());
  const auto& c = GameCanvas::st();
  g.setClip(0, 0, c.w, c.h);
}

// The left edge of the buttons and the panel on the mini-map's row at the top right: the frame,
// and the chat and menu buttons when the layout puts them on that row.
int rowLeft() {
  const auto& s = TileMap::st();
  const auto& scr = GameScr::st();
  int left = s.posMiniMapX - 1;
  const int top = s.posMiniMapY, bottom = top + s.hMiniMap;
  auto take = [&](int x, int y, int w, int h) {
    if (w > 0 && h > 0 && y < bottom && y + h > top) left = std::min(left, x);
  };
  if (const auto& chat = scr.imgChat)
    take(scr.xC, scr.yC, mGraphics::getWidth(chat), mGraphics::getHeight(chat));
  if (scr.instance && scr.instance->menu) {
    const Command& m = *scr.instance->menu;
    take(m.x, m.y, m.w, m.h);
  }
  return left;
}

void dot(mGraphics& g, int x, int y, int rgb) {
  g.setColor(0xFFFFFF);
  g.fillRect(x - 2, y - 2, 5, 5);
  g.setColor(rgb);
  g.fillRect(x - 1, y - 1, 3, 3);
}

}  // namespace

void TileMap::aimMiniMap() {
  auto& s = st();
  const Char& me = Char::gI();
  const int px = me.cx / kScale, py = me.cy / kScale;
  const int W = s.tmw * s.sizeMiniMap, w = s.wMiniMap;
  if (px > W - w / 2)
    s.cmtoXMini = W - w;
  else if (px < w / 2)
    s.cmtoXMini = 0;
  else
    s.cmtoXMini = px - w / 2;
  const int H = s.tmh * s.sizeMiniMap, h = s.hMiniMap;
  s.cmtoYmini = py < h / 2 ? 0 : py - h / 2;
  if (s.cmtoYmini > H - h) s.cmtoYmini = H - h;
}

void TileMap::easeMiniMap() {
  auto& s = st();
  if (s.tmw * s.sizeMiniMap < s.wMiniMap && s.tmh * s.sizeMiniMap < s.hMiniMap) return;
  ease(s.cmtoXMini, s.cmxMini, s.cmdxMini, s.cmvxMini);
  ease(s.cmtoYmini, s.cmyMini, s.cmdyMini, s.cmvyMini);
}

void TileMap::paintMiniMap(mGraphics& g) {
  const auto& c = GameCanvas::st();
  if (c.w < 177) return;
  auto& s = st();
  const int w = s.wMiniMap, h = s.hMiniMap;
  resetContext(g);
  g.translate(s.posMiniMapX + 1, s.posMiniMapY + 2);
  g.setColor(0x000000);
  g.fillRect(-2, -2, w + 2, h);
  g.setClip(-2, -2, w + 4, h + 4);
  g.setColor(s.colorMini[0]);
  g.drawRect(-2, -2, w + 2, h);
  g.setColor(s.colorMini[1]);
  g.drawRect(-1, -1, w, h - 2);
  g.setClip(0, 0, w - 2, h - 3);
  if (const std::shared_ptr<Image> picture = s.imgMiniMap) {
    if (picture->getWidth() > w || picture->getHeight() > h) g.translate(-s.cmxMini, -s.cmyMini);
    g.drawImage(picture, 0, 0, Graphics::kTopLeft);
  }
  auto clampX = [&](int x) { return std::clamp(x / kScale, s.cmxMini, s.cmxMini + w); };
  auto clampY = [&](int y) { return std::clamp(y / kScale, s.cmyMini, s.cmyMini + h); };
  const bool blinkOn = c.gameTick % 10 < 8;
  if (blinkOn) {
    const auto& bosses = Auto::st().vMob;
    for (int i = 0;; ++i) {
      std::shared_ptr<Mob> m = elementOrNull(bosses, i);
      if (!m) break;
      const int rgb = m->levelBoss == 1 ? 0x0000FF : m->levelBoss == 2 ? 0xFF00FF : 0x00FFFF;
      dot(g, clampX(m->x), clampY(m->y), rgb);
    }
  }
  const Char& me = Char::gI();
  dot(g, me.cx / kScale, me.cy / kScale, 0xFF0000);
  auto& code = Code::st();
  if (code.isADanhCVT) {
    for (int i = 0;; ++i) {
      auto lx = code.slayPosX.lock();
      auto ly = code.slayPosY.lock();
      if (i >= code.slayPosX.size() || i >= code.slayPosY.size()) break;
      const int x = code.slayPosX.elementAt(i) / kScale, y = code.slayPosY.elementAt(i) / kScale;
      g.setColor(0xFFFFFF);
      if (i == code.indexCVT) g.fillRect(x - 2, y - 2, 5, 5);
      g.fillRect(x - 1, y - 1, 3, 3);
    }
  }
  if (blinkOn) {
    const auto& party = GameScr::st().vParty;
    for (int i = 0;; ++i) {
      std::shared_ptr<Party> p = elementOrNull(party, i);
      if (!p) break;
      if (!p->c || p->c.get() == &me) continue;
      dot(g, clampX(p->c->cx), clampY(p->c->cy), 0x00FF00);
    }
  }
  resetContext(g);
  if (c.isTouch) {
    const auto& frame = GameScr::st().imgMapBorder;
    if (frame) g.drawImage(frame, s.posMiniMapX - 1, s.posMiniMapY, Graphics::kTopLeft);
    // The frame rate beside the row, right-aligned, so that it covers neither map nor buttons.
    mFont::tahoma_7_white().drawString(g, "FPS : " + std::to_string(QEL::framesPerSecond.load()),
                                       rowLeft() - 3, s.posMiniMapY + 1, mFont::kAlignRight);
  }
}

}  // namespace qel
