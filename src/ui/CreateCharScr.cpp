/*
 * Lets the player put together a new character and sends the choice to the server. The name field,
 * gender, hair style and focused row live in the per-slot state, and the keys, the pointer and the
 * two row buttons all change the same indexes there. updateKey and update change them,
 * paintContent reads them back for the preview and captions, and perform turns them into the
 * request. The box geometry is kept in the in-game screen's popup fields, so the constructor sizes
 * the popup before placing anything in it.
 */
#include "ui/CreateCharScr.h"

#include "host/GameCanvas.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "platform/Slot.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "ui/Command.h"
#include "ui/Paint.h"
#include "ui/PreGameBackdrop.h"
#include "ui/SelectCharScr.h"
#include "ui/TField.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Part.h"
#include "world/SmallImage.h"

namespace qel {

namespace {

// Maps any v into 0 to n - 1, also below zero, where % alone would give a negative index: wrap(-1,
// 4) is (-1 + 4) % 4 = 3. n must be positive.
int wrap(int v, int n) {
  return ((v % n) + n) % n;
}

// The arrow keys and the gender button step through as many genders as the text table names, while
// the part tables have two rows; the places that index those tables therefore wrap by 2 again.
int genders() {
  return static_cast<int>(mResources::t().genderNames.size());
}

}  // namespace

CreateCharScrState& CreateCharScr::st() {
  return Slot::current().state<CreateCharScrState>();
}

// The instance is stored only after the constructor has returned, so the constructor must work
// through st(); calling gI() from it would start building a second screen.
CreateCharScr& CreateCharScr::gI() {
  auto& s = st();
  if (!s.instance) s.instance = std::make_shared<CreateCharScr>();
  return *s.instance;
}

CreateCharScr::CreateCharScr() {
  const auto& c = GameCanvas::st();
  auto& gs = GameScr::st();
  if (c.w == 128) {
    GameScr::setPopupSize(128, 120);
    gs.popupX = (c.w - 128) / 2;
    gs.popupY = 0;
  } else {
    // The x centres the box, but the y is reckoned with a height of 220 rather than 190, which
    // leaves room below: on a canvas 320 high the box runs from 50 to 240.
    GameScr::setPopupSize(170, 190);
    gs.popupX = (c.w - 170) / 2;
    gs.popupY = (c.h - 220) / 2;
  }
  auto& s = st();
  const TextTable& t = mResources::t();
  auto field = std::make_shared<TField>();
  field->name = field->title_Null = t.charNameLabel;
  field->width = c.w == 128 ? 60 : 100;
  field->x = gs.popupX + gs.popupW / 2 - field->width / 2;
  field->y = gs.popupY + 62;
  field->height = 26;
  field->isFocus = true;
  field->inputType = TField::kAnyText;
  // The field is shared through the slot state because keyPress, updateKey, perform and the
  // painting all reach it there.
  s.tAddName = field;
  s.indexGender = 1;
  s.indexHair = 0;

  left = std::make_shared<Command>(t.closeCaption, self_.get(), kClose);
  center = std::make_shared<Command>(t.createCaption, self_.get(), kCreate);
  // The right soft key is the field's own clear command, so it acts on the field without passing
  // through perform here.
  right = field->cmdClear;
  const mScreenState& ms = mScreen::st();
  // Both row buttons get a non-zero place, since Command ignores the pointer while x or y is 0.
  // Their captions stay empty until paintContent fills them in.
  int bx = gs.popupX + gs.popupW / 2 - ms.cmdW / 2;
  cmdGender = std::make_shared<Command>("", self_.get(), kGender);
  cmdGender->x = bx;
  cmdGender->y = gs.popupY + 100;
  cmdHair = std::make_shared<Command>("", self_.get(), kHair);
  cmdHair->x = bx;
  cmdHair->y = gs.popupY + 140;
}

// Picks a starting look from the frame counter on each visit: tick 7 gives gender 1 and hair 3.
// This replaces the constructor's preset, while the name and the focused row are left alone.
void CreateCharScr::switchToMe() {
  auto& s = st();
  int tick = GameCanvas::st().gameTick;
  s.indexGender = tick % 2;
  s.indexHair = tick % 4;
  mScreen::switchToMe();
}

void CreateCharScr::keyPress(int keyCode) {
  if (std::shared_ptr<TField> f = st().tAddName) f->handleKey(keyCode);
}

void CreateCharScr::update() {
  PreGameBackdrop::scroll();
  // The hair button is tested with input() and performed by hand, so that the pointer state and
  // the focus can be cleared right after the action; otherwise it would still count as pressed.
  if (cmdHair->input()) {
    cmdHair->performAction();
    GameCanvas::st().isPointerDown = false;
    cmdHair->isFocus = false;
  }
  cmdGender->updatePointer();
}

void CreateCharScr::updateKey() {
  auto& c = GameCanvas::st();
  auto& s = st();
  const auto& gs = GameScr::st();
  std::shared_ptr<TField> field = s.tAddName;
  int rows = static_cast<int>(mResources::t().createCharLabels.size());
  // Keys 2 and 8 move the focus up and down and wrap at both ends: with three rows, up from row 0
  // goes to row 2.
  if (c.keyPressedz[2]) s.selected = s.selected <= 0 ? rows - 1 : s.selected - 1;
  if (c.keyPressedz[8]) s.selected = s.selected >= rows - 1 ? 0 : s.selected + 1;
  // Only the focused row takes part in a frame. The field is updated on row 0 alone, and keys 4
  // and 6 change the value on the other two.
  if (s.selected == 0) {
    if (field) {
      right = field->cmdClear;
      field->update();
    }
  } else if (s.selected == 1) {
    if (c.keyPressedz[4]) s.indexGender = wrap(s.indexGender - 1, genders());
    if (c.keyPressedz[6]) s.indexGender = wrap(s.indexGender + 1, genders());
    right.reset();
  } else if (s.selected == 2) {
    if (c.keyPressedz[4]) s.indexHair = wrap(s.indexHair - 1, 4);
    if (c.keyPressedz[6]) s.indexHair = wrap(s.indexHair + 1, 4);
  }
  // A release on the name row's strip focuses it; the other rows get the focus through their
  // buttons in perform.
  if (c.isPointerJustRelease && c.px >= gs.popupX + 5 && c.px <= gs.popupX + gs.popupW &&
      c.py >= gs.popupY + 65 && c.py <= gs.popupY + 65 + mScreen::st().ITEM_HEIGHT)
    s.selected = 0;
  // The base handles the soft keys and has to run before the keys and the release are cleared
  // below. Clearing them makes each press count for one frame only.
  mScreen::updateKey();
  c.keyHold.fill(false);
  c.keyPressedz.fill(false);
  c.isPointerJustRelease = false;
}

void CreateCharScr::perform(int idAction, std::any) {
  auto& s = st();
  switch (idAction) {
    case kCreate: {
      std::string name = s.tAddName ? s.tAddName->text : "";
      // The wrapped indexes keep the table access in range, and the server gets the part id
      // instead of the hair index: gender 1 with hair 2 sends hairID[1][2], which is 24.
      int gender = wrap(s.indexGender, 2);
      Service::gI().createChar(
          name, gender,
          hairID[static_cast<size_t>(gender)][static_cast<size_t>(wrap(s.indexHair, 4))]);
      break;
    }
    case kClose: {
      SelectCharScr& select = SelectCharScr::gI();
      // Closing leads back to the character list, or to the server selection when isNullChar is
      // set.
      if (select.isNullChar)
        need(GameCanvas::st().selectsvScr, "no server selection screen").switchToMe();
      else
        select.switchToMe();
      break;
    }
    // A tap on a row button also focuses its row. Gender steps backwards and hair forwards, both
    // wrapping round.
    case kGender:
      s.selected = 1;
      s.indexGender = wrap(s.indexGender - 1, genders());
      break;
    case kHair:
      s.selected = 2;
      s.indexHair = wrap(s.indexHair + 1, 4);
      break;
    default: break;
  }
}

// An exception during painting ends this frame's content and is logged here, so it does not reach
// the caller; the next frame tries again.
void CreateCharScr::paint(mGraphics& g) {
  try {
    paintContent(g);
  } catch (const std::exception& e) {
    printLine("CreateCharScr.paint(): 0");
    printBoundary("CreateCharScr.paint", e);
  }
}

void CreateCharScr::paintContent(mGraphics& g) {
  const auto& c = GameCanvas::st();
  const auto& gs = GameScr::st();
  auto& s = st();
  const TextTable& t = mResources::t();
  GameCanvas::paintBGGameScr(g);
  Paint::paintFrame(gs.popupX, gs.popupY, gs.popupW, gs.popupH, g);
  int dy = c.w == 128 ? 20 : 40;
  size_t gender = static_cast<size_t>(wrap(s.indexGender, 2));
  size_t hair = static_cast<size_t>(wrap(s.indexHair, 4));

  // The preview in the standing frame: leg, body, then hair.
  const auto& frame = Char::CharInfo[0];
  int x0 = c.w / 2, y0 = gs.popupY + 50;
  // Each pair is a part id and its entry in the standing frame. Later layers cover earlier ones,
  // so the order matters. Gender 0 with hair 1 draws leg 9, body 10 and hair 26.
  const std::array<std::pair<int, int>, 3> layers{
      {{defaultLeg[gender], 1}, {defaultBody[gender], 2}, {hairID[gender][hair], 0}}};
  for (const auto& [id, slot] : layers) {
    const std::shared_ptr<Part>& part = at(gs.parts, id);
    // The entry holds the index of the part's image, an x offset and a height above the base line,
    // which is why e[2] is subtracted.
    const auto& e = frame[static_cast<size_t>(slot)];
    const PartImage& p = need(at(need(part, "missing part").pi, e[0]), "missing part image");
    SmallImage::drawSmallImage(g, p.id, x0 + e[1] + p.dx, y0 - e[2] + p.dy, 0, Graphics::kTopLeft);
  }

  const std::string& genderName = textAt(t.genderNames, static_cast<long long>(gender));
  const std::string& hairName =
      textAt(t.hairStyleNames, static_cast<long long>(gender), static_cast<long long>(hair));
  if (!c.isTouch) {
    // The arrows shift outwards by a pixel in three of every seven ticks. With dy 40 they sit 76,
    // 111 and 151 below the popup's top for rows 0, 1 and 2.
    int d = c.gameTick % 7 >= 4 ? 1 : 0;
    int ay = gs.popupY + 76 + s.selected * dy - (s.selected >= 1 ? 5 : 0);
    SmallImage::drawSmallImage(g, kArrowIcon, gs.popupX + 10 + d, ay, 2, Graphics::kCentre);
    SmallImage::drawSmallImage(g, kArrowIcon, gs.popupX + gs.popupW - 15 - d, ay, 0,
                               Graphics::kCentre);
    const std::array<std::pair<std::shared_ptr<Command>, int>, 2> buttons{
        {{cmdGender, 1}, {cmdHair, 2}}};
    for (const auto& [b, row] : buttons) {
      Paint::paintFrameEdges(b->x, b->y, b->w, b->h, g);
      if (s.selected == row) {
        g.setColor(0x920032);
        g.fillRect(b->x, b->y, b->w, b->h);
        // The fill covers the whole button box, so the edges are drawn once more on top.
        Paint::paintFrameEdges(b->x, b->y, b->w, b->h, g);
      }
    }
    mFont::tahoma_7b_white().drawString(g, genderName, gs.popupX + 85, gs.popupY + dy + 66,
                                        mFont::kAlignCentre);
    mFont::tahoma_7b_white().drawString(g, hairName, gs.popupX + 85, gs.popupY + 2 * dy + 66,
                                        mFont::kAlignCentre);
  } else {
    // Captions are set before each paint, because Command::paint draws nothing for an empty one.
    cmdGender->caption = genderName;
    cmdGender->paint(g);
    cmdHair->caption = hairName;
    cmdHair->paint(g);
  }

  if (std::shared_ptr<TField> field = s.tAddName) {
    // Placed anew in each frame, so the field follows the popup's current geometry and the current
    // label text.
    field->x = gs.popupX + gs.popupW / 2 - field->width / 2;
    field->y = gs.popupY + 62;
    field->title_Null = t.charNameLabel;
    field->paint(g);
  }
  mScreen::paint(g);
  g.setColor(0x000000);
}

}  // namespace qel
