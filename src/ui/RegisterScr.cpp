/*
 * Runs a scrolling form of labelled text fields, whose texts are sent to the server by the left
 * soft key before the game screen is shown. The selected row, focus, is kept apart from each
 * field's isFocus, which decides who receives typed keys; updateKey brings the two together when
 * the up or down key moves the row. Field positions are in the list's unscrolled coordinates, so
 * hit tests subtract the scroll offset.
 */
#include "ui/RegisterScr.h"

#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "ui/Command.h"
#include "ui/Paint.h"
#include "ui/PreGameBackdrop.h"
#include "ui/ScrollResult.h"
#include "ui/TField.h"
#include "ui/mResources.h"

namespace qel {

const std::array<const char*, RegisterScr::kRows> RegisterScr::kLabels = {
    "Họ và tên",
    "Ngày-tháng-năm sinh",
    "Địa chỉ thường trú",
    "CMND",
    "Ngày cấp(dd-mm-yyyy)",
    "Nơi cấp",
    "Số điện thoại, địa chỉ thư điện tử (nếu có).",
    "* Dưới 18 tuổi chỉ có thể chơi 180p 1 ngày"};

std::shared_ptr<RegisterScr> RegisterScr::instance() {
  // Null when regScr is empty or holds another kind of screen.
  return std::dynamic_pointer_cast<RegisterScr>(GameCanvas::st().regScr);
}

RegisterScr::RegisterScr() {
  const auto& c = GameCanvas::st();
  for (size_t i = 0; i < kRows; ++i) menuName[i] = kLabels[i];
  xPanel = c.hw - 100;
  yPanel = 10;
  wPanel = 200;
  hPanel = c.h - 40;
  wC = 160;
  xT = c.hw - 80;
  for (size_t i = 0; i < kFields; ++i) {
    auto f = std::make_shared<TField>();
    f->name = menuName[i];
    f->x = xT;
    f->y = kRowHeight * static_cast<int>(i + 1);
    f->width = wC;
    f->height = mScreen::st().ITEM_HEIGHT + 2;
    f->inputType = TField::kLettersDigits;
    f->setText(menuInfo[i]);
    tf[i] = std::move(f);
  }
  tf[0]->isFocus = true;
  left = std::make_shared<Command>(mResources::t().registerCaption, self_.get(), kSend);
}

void RegisterScr::switchToMe() {
  mScreen::switchToMe();
  // A fresh Scroll starts at the top again; paint gives it its style on each frame.
  scroll = Scroll();
}

void RegisterScr::keyPress(int keyCode) {
  for (const auto& f : tf)
    if (f->isFocus) f->handleKey(keyCode);
}

void RegisterScr::update() {
  PreGameBackdrop::scroll();
  for (const auto& f : tf) f->update();
  ScrollResult r = scroll.updateKeyScrollUpDown();
  if (r.isDowning || r.isFinish) focus = r.selected;
  scroll.updatecm();
  // With no row selected, typed keys reach no field.
  if (focus == -1)
    for (const auto& f : tf) f->isFocus = false;
}

void RegisterScr::moveToFocus() {
  scroll.moveTo(focus * kRowHeight);
}

void RegisterScr::updateKey() {
  auto& c = GameCanvas::st();
  bool moved = false;
  if (c.keyPressedz[2]) {
    // Moving up from row 0 wraps to the last row, kRows - 1.
    if (--focus < 0) focus = kRows - 1;
    moveToFocus();
    moved = true;
  } else if (c.keyPressedz[8]) {
    if (++focus > kRows - 1) focus = 0;
    moveToFocus();
    moved = true;
  }
  // Using up the input here also skips the tap test below, so a tap in the same frame cannot
  // override the row just chosen.
  if (moved) {
    c.keyPressedz.fill(false);
    c.keyHold.fill(false);
    c.isPointerJustRelease = false;
    for (const auto& f : tf) f->isFocus = false;
    // Rows from kFields on are plain notes: they can be selected, but no field then has the focus.
    if (focus >= 0 && focus < kFields) tf[static_cast<size_t>(focus)]->isFocus = true;
    moveToFocus();
  }
  if (c.isPointerJustRelease && c.px >= xPanel && c.px <= xPanel + wPanel && c.py >= yPanel &&
      c.py <= yPanel + hPanel) {
    for (size_t i = 0; i < kFields; ++i) {
      const TField& f = *tf[i];
      // A field at y 100 with the list scrolled by 30 is tested from 70 down.
      int top = f.y - scroll.cmy;
      if (c.px >= f.x && c.px <= f.x + f.width && c.py >= top && c.py <= top + f.height)
        focus = static_cast<int>(i);
    }
  }
  mScreen::updateKey();
  // Cleared only after the base class has had its turn with the frame's input.
  c.keyPressedz.fill(false);
  c.keyHold.fill(false);
  c.isPointerJustRelease = false;
}

void RegisterScr::perform(int idAction, std::any) {
  if (idAction != kSend) return;
  // The arguments follow the order of kLabels, so moving a label there means moving its field here
  // too.
  Service::gI().info_Kiemduyet(tf[0]->text, tf[1]->text, tf[2]->text, tf[3]->text, tf[4]->text,
                               tf[5]->text, tf[6]->text);
  GameCanvas::st().isKiemduyet_info = false;
  GameScr::gI().switchToMe();
}

void RegisterScr::paint(mGraphics& g) {
  const auto& c = GameCanvas::st();
  PreGameBackdrop::paint(g);
  Paint::paintFrame(xPanel, yPanel, wPanel, hPanel, g);
  mFont::tahoma_7b_white().drawString(g, mResources::t().registerCaption, c.hw, yPanel + 10,
                                      mFont::kAlignCentre);
  scroll.setStyle(kRows, kRowHeight, xPanel, yPanel + 25, wPanel, hPanel - 25, true, 0);
  scroll.setClip(g);
  for (int row = 0; row < kRows; ++row) {
    const mFont& font = row < kFields ? mFont::tahoma_7_yellow() : mFont::tahoma_7_red();
    // Row r's label starts 13 pixels above the top of field r, which lies at kRowHeight * (r + 1).
    font.drawString(g, menuName[static_cast<size_t>(row)], c.hw, kRowHeight * (row + 1) - 13,
                    mFont::kAlignCentre);
  }
  for (const auto& f : tf) f->paintUnclipped(g);
  mScreen::paint(g);
}

}  // namespace qel
