// The skill bar and the touch controls of the heads-up display, and whether the controls are
// hidden this frame.
#include "host/GameCanvas.h"
#include "render/Image.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "ui/ChatPopup.h"
#include "ui/ChatTextField.h"
#include "ui/Dialog.h"
#include "ui/Info.h"
#include "ui/InfoDlg.h"
#include "ui/Menu.h"
#include "world/Char.h"
#include "world/Skill.h"

namespace qel {

namespace {

// Draws the skill bar and the touch buttons from positions and pictures kept in the shared GameScr
// state, and decides when they are hidden. Both painters first ask covered(), which includes this
// menu test, and isPaintPopup(). The touch painter then applies the stricter
// isNotPaintTouchControl() before anything but the chat button. Missing pictures are skipped by
// the small draw helpers, so a control can be drawn in part.
bool menuShown() {
  const auto& menu = GameCanvas::st().menu;
  return menu && menu->showMenu;
}

// A dialog, a multi-page speech bubble or the popup menu covers the controls.
bool covered() {
  return GameCanvas::st().currentDialog || ChatPopup::st().currentMultilineChatPopup || menuShown();
}

int widthOf(const std::shared_ptr<Image>& img) {
  return img ? mGraphics::getWidth(img) : 0;
}
int heightOf(const std::shared_ptr<Image>& img) {
  return img ? mGraphics::getHeight(img) : 0;
}

void draw(mGraphics& g, const std::shared_ptr<Image>& img, int x, int y, int anchor) {
  if (img) g.drawImage(img, x, y, anchor);
}

}  // namespace

// True when the controls must stay away. It repeats the covered() and popup tests of
// paintTouchControls, so it can also be asked on its own.
bool GameScr::isNotPaintTouchControl() {
  const auto& s = st();
  const auto& c = GameCanvas::st();
  if (!c.isTouch || Char::st().ischangingMap || s.isPaintZone || s.isPaintAuto) return true;
  if (ChatTextField::gI().isShow) return true;
  // The null check matters: without it an unset center would equal an unset cmdDead and hide the
  // controls.
  if (center && center == cmdDead && c.isTouchControlLargeScreen) return true;
  if (covered()) return true;
  return isPaintPopup();
}

void GameScr::paintTouchControls(mGraphics& g) {
  const auto& s = st();
  const auto& c = GameCanvas::st();
  if (!c.isTouch || covered() || isPaintPopup()) return;
  resetTranslate(g);
  // Drawn before the stricter test below, so the chat button stays while the zone or auto window
  // is open or the map is changing.
  if (!ChatTextField::gI().isShow) draw(g, s.imgChat, s.xC + 17, s.yC + 17, Graphics::kCentre);
  if (isNotPaintTouchControl()) return;
  const int touched = mScreen::st().keyTouch;
  if (c.isAnalog) {
    // A held pad gives its own centre and knob. Otherwise both pictures rest at x 50, 50 above the
    // bottom edge: y 190 on a canvas 240 high.
    const bool held = s.pad && s.pad->active;
    const int cx = held ? s.pad->centerX : 50, cy = held ? s.pad->centerY : c.h - 50;
    const int kx = held ? s.pad->knobX : 50, ky = held ? s.pad->knobY : c.h - 50;
    draw(g, s.imgAnalog1, cx, cy, Graphics::kCentre);
    draw(g, s.imgAnalog2, kx, ky, Graphics::kCentre);
  } else {
    // ax and ay place the arrow's centre inside the button; code is the keyTouch value that marks
    // the button as pressed.
    struct Button {
      int x, y, transform, ax, ay, code;
    };
    const Button buttons[] = {{s.leftBtnX, s.leftBtnY, 3, 15, 16, 4},
                              {s.rightBtnX, s.rightBtnY, 0, 17, 16, 6},
                              {s.upBtnX, s.upBtnY, 7, 17, 14, 3}};
    // The arrow's region is as large as the normal arrow, in the pressed form too.
    const int aw = widthOf(s.imgArrow), ah = heightOf(s.imgArrow);
    auto arrow = [&](const std::shared_ptr<Image>& img, const Button& b) {
      if (img && aw > 0 && ah > 0)
        g.drawRegion(img, 0, 0, aw, ah, b.transform, b.x + b.ax, b.y + b.ay, Graphics::kCentre);
    };
    // The pressed pictures go over the normal ones, so the order within a button matters.
    for (const Button& b : buttons) {
      draw(g, s.imgButton, b.x, b.y, Graphics::kTopLeft);
      arrow(s.imgArrow, b);
      if (touched != b.code) continue;
      draw(g, s.imgButton2, b.x, b.y, Graphics::kTopLeft);
      arrow(s.imgArrow2, b);
    }
  }
  // These three buttons wait until ctaskId reaches 2; the fire button below does not.
  if (Char::gI().ctaskId >= 2) {
    struct Button {
      int x, y, code;
      const std::shared_ptr<Image>& symbol;
      int sx, sy, count;
    };
    // The -1 is a filler: code 13 is left out where the counts are drawn.
    const Button buttons[] = {{s.hpBtnX, s.hpBtnY, 10, s.imgHpp, 16, 15, s.hpPotion},
                              {s.mpBtnX, s.mpBtnY, 11, s.imgMpp, 16, 15, s.mpPotion},
                              {s.focusBtnX, s.focusBtnY, 13, s.imgFocus, 16, 16, -1}};
    for (const Button& b : buttons) {
      draw(g, s.imgButton, b.x, b.y, Graphics::kTopLeft);
      if (touched == b.code) draw(g, s.imgButton2, b.x, b.y, Graphics::kTopLeft);
      draw(g, b.symbol, b.x + b.sx, b.y + b.sy, Graphics::kCentre);
      if (b.code != 13)
        mFont::number_white().drawString(g, std::to_string(b.count), b.x + 22, b.y + 20,
                                         mFont::kAlignRight);
    }
  }
  draw(g, s.imgRight, s.fireBtnX, s.fireBtnY, Graphics::kTopLeft);
  if (touched == 5) draw(g, s.imgRight2, s.fireBtnX, s.fireBtnY, Graphics::kTopLeft);
}

void GameScr::paintSkillBar(mGraphics& g) {
  const auto& s = st();
  const auto& c = GameCanvas::st();
  if (covered() || isPaintPopup() || (center && center == cmdDead)) return;
  const Char& me = Char::gI();
  // Fewer than two skills leave nothing to choose between, so no bar is drawn.
  if (me.vSkill.size() < 2 || !s.isSkillBarCursor) return;
  const bool window = isPaintUI();
  for (size_t i = 0; i < s.onScreenSkill.size(); ++i) {
    // The position lists may be shorter than the skill list; slots without a position are left
    // out.
    if (i >= s.skillSlotDx.size() || i >= s.skillSlotY.size()) break;
    const int x = s.skillBarX + s.skillSlotDx[i], y = s.skillSlotY[i];
    if (c.isTouchControl) {
      draw(g, s.imgSkill, x - 1, y - 1, Graphics::kTopLeft);
    } else {
      g.setColor(0xFFCC88);
      g.drawRect(x - 1, y - 1, 25, 25);
    }
    // The cursor blinks, lit for four ticks of ten (6 to 9), and is filled before the icon so that
    // the icon stays on top.
    if (static_cast<int>(i) == skillBarSlot && !window && c.gameTick % 10 >= 6) {
      g.setColor(0xFFFFFF);
      g.fillRect(x + 1, y + 1, 22, 22);
    }
    const auto& skill = s.onScreenSkill[i];
    if (!skill) continue;
    // This compares pointers, so the red frame marks the very object held in myskill, not an equal
    // skill.
    if (skill == me.myskill) {
      g.setColor(0xFF0000);
      g.drawRect(x - 1, y - 1, 25, 25);
    }
    skill->paintIcon(x + 12, y + 12, g);
  }
}

}  // namespace qel
