// The in-game frame's paint: the loading screen or the world with its objects and effects, the
// heads-up display, the windows and the overlays, in one fixed order; and the scene's own
// pieces (exit arrows, flying texts, the key-entry row, the task pointer, the bars).
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "autoplay/Code.h"
#include "host/GameCanvas.h"
#include "render/Image.h"
#include "render/MyImage.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "ui/ChatTextField.h"
#include "ui/Info.h"
#include "ui/InfoMe.h"
#include "ui/Paint.h"
#include "ui/mResources.h"
#include "world/AnimationPetAttack.h"
#include "world/Char.h"
#include "world/Effect2.h"
#include "world/ItemMap.h"
#include "world/ItemTemplate.h"
#include "world/ItemTree.h"
#include "world/Npc.h"
#include "world/NpcTemplate.h"
#include "world/Party.h"
#include "world/Places.h"
#include "world/Skill.h"
#include "world/SmallImage.h"
#include "world/TileMap.h"
#include "world/Waypoint.h"

namespace qel {

namespace {

void paintTrees(const MyVector<std::shared_ptr<ItemTree>>& list, mGraphics& g) {
  for (int i = 0; i < list.size(); ++i)
    if (auto t = elementOrNull(list, i)) t->paint(g);
}

// Ends the occluder of the scene when the frame's paint ends, however it ends.
struct OccluderScope {
  mGraphics& g;
  ~OccluderScope() { g.clearOccluder(); }
};

// value x num / den without overflow, clamped to the 64-bit range; den is positive.
int64_t mulDiv(int64_t value, int64_t num, int64_t den) {
  const __int128 r = static_cast<__int128>(value) * num / den;
  if (r > INT64_MAX) return INT64_MAX;
  if (r < INT64_MIN) return INT64_MIN;
  return static_cast<int64_t>(r);
}

// The experience the own level needs, or 0 when the table has no positive entry for it.
int64_t levelNeed() {
  const auto& exps = GameScr::st().exps;
  const int level = Char::gI().clevel;
  if (level < 0 || level >= static_cast<int>(exps.size())) return 0;
  return std::max<int64_t>(exps[static_cast<size_t>(level)], 0);
}

template <typename T>
T entryOr(const std::vector<T>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)] : T{};
}

void drawPercent(mGraphics& g, int x, int y) {
  mFont::tahoma_7_white().drawString(g, GameScr::expPercentText(), x, y, mFont::kAlignCentre);
}

// Whether pictures around (x, y) of the world, each less than kReach game pixels from it, may
// reach the screen: a crowd spread over the map costs only what is seen. The view is read once
// for a walk over every item of the map.
class NearView {
 public:
  NearView(const GameScrState& s, const GameCanvasState& c)
      : left_(s.cmx), top_(s.cmy), right_(s.cmx + c.w), bottom_(s.cmy + c.h) {}
  bool operator()(int x, int y) const {
    return x + kReach >= left_ && x - kReach <= right_ && y + kReach >= top_ &&
           y - kReach <= bottom_;
  }

 private:
  static constexpr int kReach = 160;
  int left_, top_, right_, bottom_;
};

}  // namespace

int GameScr::barWidth(int64_t value, int width, int64_t maximum, bool capped) {
  if (maximum <= 0) return 0;
  const int64_t w = mulDiv(value, width, maximum);
  if (w < 0 || (capped && w > width)) return 0;
  return static_cast<int>(std::min<int64_t>(w, INT_MAX));
}

std::string GameScr::expPercentText() {
  const Char& me = Char::gI();
  const int64_t need = levelNeed();
  const bool debt = me.cExpDown >= 1;
  int64_t v = 0;
  if (need > 0) v = std::max<int64_t>(mulDiv(debt ? me.cExpDown : me.cExpR, 10000, need), 0);
  const int64_t rest = v % 100;
  return std::string(debt ? "-" : "") + std::to_string(v / 100) + "." + (rest < 10 ? "0" : "") +
         std::to_string(rest) + "%";
}

void GameScr::paint(mGraphics& g) {
  const SmallImage::PaintClock clock;
  auto& s = st();
  auto& c = GameCanvas::st();
  s.windowsPainted.clear();
  std::shared_ptr<Char> me = Char::gIPtr();
  // 1: the loading screen alone while the map is replaced.
  if (Char::st().ischangingMap) {
    g.setColor(0x000000);
    g.fillRect(0, 0, c.w, c.h);
    mFont::tahoma_7b_white().drawString(g, mResources::t().loadingText, c.hw, c.hh + 20,
                                        mFont::kAlignCentre);
    GameCanvas::paintShukiren(c.hw, c.hh, g);
    return;
  }
  // What the first window's opaque panel covers is not drawn until the window block.
  const OccluderScope occluded{g};
  if (s.occludeUnderWindows && !me->isCaptcha) {
    if (const auto cover = windowCover()) {
      auto [x, y, w, h] = *cover;
      // Within the clip the panel is filled under (resetTranslate's).
      const int64_t left = std::max(x, 0), top = std::max(y, 0);
      const int64_t right = std::min<int64_t>(int64_t{x} + w, c.w);
      const int64_t bottom = std::min<int64_t>(int64_t{y} + h, c.h);
      if (left < right && top < bottom)
        g.occlude(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                  static_cast<int>(bottom - top));
    }
  }
  // 2 to 6: background, then world coordinates: decorations behind, tiles, decorations between.
  GameCanvas::paintBGGameScr(g);
  g.translate(-s.cmx, -s.cmy);
  paintTrees(s.vItemTreeBehind, g);
  TileMap::paintBackLayer(g);
  paintTrees(s.vItemTreeBetwen, g);
  // 7: the pet attacks below their masters, finished ones dropped at once.
  auto& pets = s.animationPetAttacks;
  for (int i = pets.size() - 1; i >= 0; --i) {
    auto a = elementOrNull(pets, i);
    if (a && !a->onTop && !a->paint(g)) pets.removeElement(a);
  }
  me->paintEffAttack(g, 1);
  // 9 to 12: monsters, eggs, dummies, non-player characters; 13: the exit arrows.
  paintMonsters(g);
  paintExitArrows(g);
  // The auto-play status lines (screen coordinates) under the characters: their names and every
  // speech bubble read over them.
  if (!me->isCaptcha) paintAutoStatus(g);
  // 14: clip from the map's left edge and 200 pixels above the screen.
  g.setClip(0, -200, c.w - g.getTranslateX(), c.h + 200 - g.getTranslateY());
  GameCanvas::gI().paintDust(g);
  // 16: the other characters; on the map of four sides from the 21st on only the head line.
  // Elsewhere one out of the camera with no pose running and no pet attack draws and changes
  // nothing, so the walk takes only the others, in one operation.
  if (TileMap::st().mapID == kFourSidesMap) {
    for (int i = 0; i < s.vCharInMap.size(); ++i) {
      auto other = elementOrNull(s.vCharInMap, i);
      if (!other) continue;
      if (i >= 20)
        other->paintHeadTop(g);
      else
        other->paint(g);
      other->paintEffAttack(g, 0);
    }
  } else {
    const auto others = s.vCharInMap.snapshotIf([&s](const std::shared_ptr<Char>& c) {
      return c && (s.inCameraView(c->cx, c->cy) || c->skillPaint || !c->effectAttack.isEmpty());
    });
    for (const auto& other : others) {
      other->paint(g);
      other->paintEffAttack(g, 0);
    }
  }
  for (int i = 0; i < s.vParty.size(); ++i)
    if (auto row = elementOrNull(s.vParty, i); row && row->c && row->c != me)
      row->c->paintPartyName(g);
  paintFlyTexts(g);
  // 19: lanterns; 20: water splashes.
  for (int i = 0; i < s.vLanterns.size(); ++i)
    if (auto l = elementOrNull(s.vLanterns, i))
      SmallImage::drawSmallImage(g, c.gameTick % 10 >= 8 ? 1291 : 1292, l->x, l->y, 0,
                                 Graphics::kCentre);
  const size_t splashes = std::min({s.splashState.size(), s.splashX.size(), s.splashY.size(),
                                    s.splashF.size(), s.splashDir.size()});
  for (size_t k = 0; k < splashes; ++k) {
    if (s.splashState[k] == -1) continue;
    auto frame = entryOr(s.imgSplash, s.splashF[k]);
    if (!frame) continue;
    if (s.splashDir[k] == 1) {
      g.drawImage(frame, s.splashX[k], s.splashY[k], Graphics::kCentre);
    } else {
      g.drawRegion(frame, 0, 0, mGraphics::getWidth(frame), mGraphics::getHeight(frame), 2,
                   s.splashX[k], s.splashY[k], Graphics::kCentre);
    }
  }
  // 21, 22: the own character and, during the key-entry check, its row of arrows.
  me->paint(g);
  me->paintEffAttack(g, 0);
  if (me->isCaptcha) paintCaptchaRow(g);
  // 23: ground items, raised while they drop; the focus marker over the focused one. Items
  // wholly outside the screen are passed over.
  const NearView nearView(s, c);
  const auto items = s.vItemMap.snapshotIf([&nearView](const std::shared_ptr<ItemMap>& it) {
    return it && nearView(it->x, it->y + std::min<int>(it->status, 0));
  });
  for (const auto& it : items) {
    const int y = it->y + std::min<int>(it->status, 0);
    if (it->imgCaptcha && it->imgCaptcha->img) {
      g.drawImage(it->imgCaptcha->img, it->x, y, Graphics::kBottomCentre);
      continue;
    }
    if (it->template_)
      SmallImage::drawSmallImage(g, it->template_->iconID, it->x, y, 0, Graphics::kBottomCentre);
    if (me->itemFocus == it && it->status != 2)
      SmallImage::drawSmallImage(g, 988, it->x, it->y - 20, 0, Graphics::kCentre);
  }
  paintMobSouls(g);
  TileMap::paintFrontLayer(g);
  // 26: the auto-play ranges.
  const auto& code = Code::st();
  if (const int r = code.aAttackRangeValue; r >= 1) {
    g.setColor(0xFF0000);
    g.drawArc(code.PosX - r, code.PosY - r, 2 * r, 2 * r);
  }
  if (const int r = code.aPickUpRangeValue; r >= 1) {
    g.setColor(0x0000FF);
    g.drawArc(me->cx - r, me->cy - r, 2 * r, 2 * r);
  }
  // 27 to 29: speech bubbles, decorations in front, the animated decorations.
  Effect2::paintChatPopups(g);
  paintTrees(s.vItemTreeFront, g);
  if (!c.lowGraphic) Effect2::paintAnimateEffects(g);
  // 30, 31: screen coordinates from here on.
  paintTaskPointer(g);
  paintInfoBar(g);
  if (!me->isCaptcha) {
    paintCharInfo(g);
    resetTranslate(g);
    paintStatusColumn(g);
    resetTranslate(g);
    TileMap::paintMiniMap(g);
    g.translate(-g.getTranslateX(), -g.getTranslateY());
    if (c.isTouchControl)
      Paint::paintSoftKeyBand(g);
    else
      paintCmdBarSmall(g);
    s.isSkillBarCursor = true;
    resetTranslate(g);
    paintSkillBar(g);
    resetTranslate(g);
    g.setClip(0, 0, c.w, c.h);
    Effect2::paintOutside(g);
    resetTranslate(g);
    paintWindows(g);
    resetTranslate(g);
  }
  // 41 to 43: soft keys, touch controls and the overlays over the windows.
  mScreen::paint(g);
  if (c.isTouchControl) {
    paintTouchControls(g);
    s.isSkillBarCursor = true;
  }
  paintCountDowns(g);
  resetTranslate(g);
  paintAlert(g);
  resetTranslate(g);
  paintVXMM(g);
  resetTranslate(g);
  Info::paint(g);
  resetTranslate(g);
  ChatTextField::gI().paint(g);
  resetTranslate(g);
  InfoMe::paint(g);
}

void GameScr::paintExitArrows(mGraphics& g) const {
  const auto& map = TileMap::st();
  const int bob = tickBob;
  for (int i = 0; i < map.vGo.size(); ++i) {
    auto w = elementOrNull(map.vGo, i);
    if (!w) continue;
    const int cx = w->minX + (w->maxX - w->minX) / 2;
    if (w->minY == 0 || w->maxY >= map.pxh - 24) {
      if (w->maxY <= map.pxh / 2)
        SmallImage::drawSmallImage(g, 1213, cx, 2 * w->maxY - w->minY + bob + 10, 6,
                                   Graphics::kCentre);
      else if (w->minY >= map.pxh / 2)
        SmallImage::drawSmallImage(g, 1213, cx, w->minY - bob - 12, 4, Graphics::kCentre);
    } else if (w->maxX <= map.pxw / 2) {
      SmallImage::drawSmallImage(g, 1213, w->maxX + bob + 12, w->maxY - 32, 2, Graphics::kCentre);
    } else if (w->minX >= map.pxw / 2) {
      SmallImage::drawSmallImage(g, 1213, w->minX - bob - 12, w->maxY - 32, 0, Graphics::kCentre);
    }
  }
}

void GameScr::paintFlyTexts(mGraphics& g) {
  const auto& s = st();
  for (size_t k = 0; k < GameScrState::kFlySlots; ++k) {
    if (s.flyTextAge[k] == -1) continue;
    const int x = s.flyTextX[k], y = s.flyTextY[k];
    if (!GameCanvas::isPaint(x, y)) continue;
    const std::string& t = s.flyText[k];
    switch (s.flyTextStyle[k]) {
      case 0: mFont::number_red().drawString(g, t, x, y, mFont::kAlignCentre); break;
      case 1: mFont::number_yellow().drawString(g, t, x, y, mFont::kAlignCentre); break;
      case 2: mFont::number_green().drawString(g, t, x, y, mFont::kAlignCentre); break;
      case 3:
        mFont::tahoma_7b_yellow().drawString(g, t, x, y, mFont::kAlignCentre,
                                             mFont::tahoma_7b_blue());
        break;
      case 4: SmallImage::drawSmallImage(g, 1062, x, y, 0, Graphics::kCentre); break;
      case 5: mFont::number_orange().drawString(g, t, x, y, mFont::kAlignCentre); break;
      case 6:
        mFont::tahoma_7_yellow().drawString(g, t, x, y, mFont::kAlignCentre, mFont::tahoma_7_red());
        break;
      case 7: SmallImage::drawSmallImage(g, 655, x, y, 0, Graphics::kCentre); break;
      case 8:
        mFont::tahoma_7b_white().drawString(g, t, x, y, mFont::kAlignCentre,
                                            mFont::tahoma_7b_blue());
        break;
      default: break;
    }
  }
}

void GameScr::paintCaptchaRow(mGraphics& g) const {
  const Char& me = Char::gI();
  const int n = static_cast<int>(captchaKeys.size());
  for (int i = 0; i < n; ++i) {
    const int v = captchaKeys[static_cast<size_t>(i)];
    if (v == -1) continue;
    const int transform = v == 0 ? 2 : v == 1 ? 6 : 0;
    SmallImage::drawSmallImage(g, 989, me.cx + 10 * i - ((n - 1) * 10) / 2, me.cy - 40, transform,
                               Graphics::kCentre);
  }
}

void GameScr::paintTaskPointer(mGraphics& g) {
  const int t = questStepNpc();
  if (t == -1) return;
  const auto& s = st();
  const Char& me = Char::gI();
  std::shared_ptr<Npc> near;
  for (int i = 0; i < s.vNpc.size(); ++i) {
    auto n = elementOrNull(s.vNpc, i);
    if (!n || !n->template_ || n->template_->npcTemplateId != t) continue;
    if (!near || std::abs(n->cx - me.cx) < std::abs(near->cx - me.cx)) near = n;
  }
  if (!near || near->statusMe == 15) return;
  if (near->cx > s.cmx && near->cx < s.cmx + s.gW && near->cy > s.cmy && near->cy < s.cmy + s.gH)
    return;
  if (GameCanvas::st().gameTick % 10 < 5) return;
  const int dx = near->cx - me.cx, dy = near->cy - me.cy;
  int x, y, transform;
  if (std::abs(dx) >= std::abs(dy) && dx != 0) {
    x = dx > 0 ? s.gW - 10 : 10;
    y = s.gH / 2 + 10;
    transform = dx > 0 ? 0 : 3;
  } else {
    x = s.gW / 2;
    y = dy >= 0 ? s.gH - 10 : 10;
    transform = dy >= 0 ? 5 : 6;
  }
  resetTranslate(g);
  SmallImage::drawSmallImage(g, 992, x, y, transform, Graphics::kCentre);
}

void GameScr::paintInfoBar(mGraphics& g) {
  resetTranslate(g);
  loadInforBar();
  const auto& s = st();
  const Char& me = Char::gI();
  const int hpW = barWidth(me.cHP, s.hpBarW, me.cMaxHP, true);
  const int mpW = barWidth(me.cMP, s.mpBarW, me.cMaxMP, false);
  const int expW = barWidth(me.cExpR, s.expBarW, levelNeed(), false);
  const int top = s.hpBarY - 10;
  g.setColor(0x5E007B);
  g.fillRect(0, top, s.expBarW, 3);
  g.setColor(0x6000E5);
  g.fillRect(0, top, expW, 3);
  g.setColor(0x6B0020);
  g.fillRect(0, top, s.expBarW, 1);
  g.fillRect(0, s.hpBarY - 7, s.expBarW, 1);
  g.fillRect(-1, top, 1, 3);
  for (int k = 1; k <= 9; ++k) g.fillRect(s.expBarW * k / 10 - 1, top, 1, 3);
  g.setColor(0xE51400);
  if (s.imgTransparent) g.drawImage(s.imgTransparent, s.hpBarX - 1, s.hpBarY, Graphics::kTopLeft);
  g.fillRect(s.hpBarX, s.hpBarY, hpW, 9);
  g.setColor(0x00E555);
  if (s.imgTransparent)
    g.drawImage(s.imgTransparent, s.hpBarX - 28, s.hpBarY + 13, Graphics::kTopLeft);
  g.fillRect(s.hpBarX, s.hpBarY + 16, mpW, 7);
  if (s.imgTopBar) g.drawImage(s.imgTopBar, 0, s.hpBarY - 7, Graphics::kTopLeft);
  const int textX = s.hpBarX + s.hpBarW / 2 - 30;
  mFont::number_white().drawString(g, std::to_string(me.cHP), textX, s.hpBarY + 1,
                                   mFont::kAlignLeft);
  mFont::number_white().drawString(g, std::to_string(me.cMP), textX, s.hpBarY + 15,
                                   mFont::kAlignLeft);
  mFont::tahoma_8b().drawString(g, std::to_string(me.clevel), s.hpBarX - 27, s.hpBarY + 1,
                                mFont::kAlignCentre);
  drawPercent(g, s.hpBarX - 27, s.hpBarY + 13);
}

void GameScr::paintCmdBarSmall(mGraphics& g) {
  const auto& s = st();
  const auto& c = GameCanvas::st();
  const Char& me = Char::gI();
  const int y0 = s.cmdBarY;
  g.setClip(0, y0 - 4, c.w, 100);
  g.setColor(0x371E1E);
  g.fillRect(s.hpBarX - 44, s.hpBarY, 19, 19);
  struct Stripe {
    int color;
    std::initializer_list<std::pair<int, int>> rows;  // row, height
  };
  static const Stripe kStripes[] = {
      {0x04040C,
       {{35, 1},
        {33, 1},
        {30, 1},
        {28, 1},
        {26, 1},
        {12, 1},
        {24, 1},
        {18, 1},
        {16, 1},
        {2, 1},
        {4, 1},
        {6, 1},
        {14, 1}}},
      {0xBF62AE, {{5, 1}, {17, 1}, {34, 1}, {29, 1}}},
      {0xDF9FCD, {{3, 1}, {15, 1}, {27, 1}}},
      {0x333333, {{7, 5}, {19, 5}, {31, 2}}},
      {0xBB1166, {{25, 1}, {13, 1}}},
  };
  for (const Stripe& st : kStripes) {
    g.setColor(st.color);
    for (auto [k, h] : st.rows) g.fillRect(s.cmdBarLeftW, y0 + k, s.cmdBarMiddleW, h);
  }
  if (auto a = entryOr(s.imgCmdBar, 0)) g.drawImage(a, 0, y0 + 2, Graphics::kTopLeft);
  if (auto b = entryOr(s.imgCmdBar, 1)) g.drawImage(b, s.cmdBarRightX, y0 - 4, Graphics::kTopRight);
  const int hpW = barWidth(me.cHP, s.hpBarW, me.cMaxHP, true);
  const int mpW = barWidth(me.cMP, s.hpBarW, me.cMaxMP, true);
  const int expW = barWidth(me.cExpR, s.expBarW, levelNeed(), false);
  g.setColor(0x770000);
  g.fillRect(s.hpBarX, s.hpBarY, hpW, 2);
  g.setColor(0xCC0000);
  g.fillRect(s.hpBarX, s.hpBarY + 1, hpW, 4);
  g.setColor(0x008811);
  g.fillRect(s.hpBarX, s.hpBarY + 12, mpW, 2);
  g.setColor(0x00DD11);
  g.fillRect(s.hpBarX, s.hpBarY + 14, mpW, s.hpBarH - 2);
  g.setColor(0x01A570);
  g.fillRect(46, y0 + 31, expW, 1);
  g.setColor(0x00FFFF);
  g.fillRect(46, y0 + 32, expW, 1);
  mFont::number_yellow().drawString(g, std::to_string(me.clevel), 28, y0 + 9, mFont::kAlignCentre);
  drawPercent(g, 24, y0 + 23);
  mFont::number_green().drawString(g, std::to_string(s.hpPotion), s.cmdBarRightX - 11, y0 + 6,
                                   mFont::kAlignCentre);
  mFont::number_green().drawString(g, std::to_string(s.mpPotion), s.cmdBarRightX - 11, y0 + 18,
                                   mFont::kAlignCentre);
  const int hpX = s.hpBarX + s.hpBarW / 2;
  mFont::number_white().drawString(g, std::to_string(me.cHP), hpX, y0 + 6, mFont::kAlignCentre);
  mFont::number_white().drawString(g, std::to_string(me.cMP), hpX, y0 + 18, mFont::kAlignCentre);
  if (!me.vSkillFight.isEmpty() && me.myskill)
    me.myskill->paintIcon(s.cmdBarLeftW - 28, s.hpBarY + 7, g);
  g.setColor(0x903B65);
  g.fillRect(0, y0 + 35, c.w, 1);
}

}  // namespace qel
