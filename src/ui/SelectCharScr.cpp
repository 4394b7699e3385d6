/*
 * Shows an account's three places, tracks which one is selected by key or tap, and turns a choice
 * into a request to play or into character creation. updateKey moves indexSelect and starts a
 * short countdown; update runs it out and calls chooseSelected, which the select command reaches
 * through perform. The per-place arrays share one index, and the name decides whether a place is
 * occupied, so the list has to be filled before switchToMe, or the first showing leads away to
 * creation.
 */
#include "ui/SelectCharScr.h"

#include "host/GameCanvas.h"
#include "net/Session_ME.h"
#include "net/service/Service.h"
#include "platform/GameError.h"
#include "platform/Slot.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "ui/Command.h"
#include "ui/CreateCharScr.h"
#include "ui/Paint.h"
#include "ui/PreGameBackdrop.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Part.h"
#include "world/SmallImage.h"
#include "world/TileMap.h"

namespace qel {

namespace {

// The part set of an id, or none for an id outside the table or naming no set.
std::shared_ptr<Part> partOf(int id) {
  const auto& parts = GameScr::st().parts;
  if (id < 0 || id >= static_cast<int>(parts.size())) return nullptr;
  return parts[static_cast<size_t>(id)];
}

void showCreation() {
  CreateCharScr::gI().switchToMe();
}

}  // namespace

SelectCharScrState& SelectCharScr::st() {
  return Slot::current().state<SelectCharScrState>();
}

// The layout is worked out in the constructor, so it stays that of the canvas at the first call
// for as long as the object is kept.
SelectCharScr& SelectCharScr::gI() {
  auto& s = st();
  if (!s.instance) s.instance = std::make_shared<SelectCharScr>();
  return *s.instance;
}

SelectCharScr::SelectCharScr() {
  const auto& c = GameCanvas::st();
  // Halving rounds towards minus infinity, as a shift does.
  auto half = [](int v) { return v >> 1; };
  // The step from place to place is w1char + padchar. At width 320 with touch that is 99, and x =
  // 49 - 20 = 29, so the places start at 29, 128 and 227.
  if (c.w < 160) {
    w1char = 32, h1char = 85, padchar = 7, x = half(c.w - 96) - 5, y = c.hh - 32;
  } else if (!c.isTouch || c.w < 201) {
    w1char = 48, h1char = 85, padchar = 7, x = half(c.w - 144) - 5, y = c.hh - 32;
  } else if (c.w < 320) {
    w1char = 74, h1char = 110, padchar = 6, x = half(c.w - 222) - 6, y = c.hh - 55;
  } else {
    w1char = 74, h1char = 110, padchar = 25, x = half(c.w - 222) - 20, y = c.hh - 55;
  }
  const TextTable& t = mResources::t();
  cmdSelect = std::make_shared<Command>(t.SELECT, self_.get(), kSelect);
  auto exit = std::make_shared<Command>(t.exitCaption, self_.get(), kExit);
  if (!c.isTouch) {
    left = cmdSelect;
    center = std::make_shared<Command>("", self_.get(), kSelect);
  } else if (c.w >= 320) {
    exit->x = c.w / 2 + 88;
    exit->y = c.h - 26;
  }
  right = exit;
}

void SelectCharScr::clearList() {
  name = {};
  phai = {};
  gender = {};
  level = {};
  parthead = {};
  partleg = {};
  partbody = {};
  partWp = {};
}

bool SelectCharScr::hasCharacter() const {
  for (const auto& n : name)
    if (n) return true;
  return false;
}

// The base switch comes first, so that creation, when it is opened, is the later of the two. Once
// a list with a character has been shown, isNullChar is false and an empty list no longer leads to
// creation.
void SelectCharScr::switchToMe() {
  TileMap::st().imgTileMap.reset();
  mScreen::switchToMe();
  if (hasCharacter()) {
    isNullChar = false;
    return;
  }
  if (isNullChar) showCreation();
}

void SelectCharScr::chooseSelected() {
  if (indexSelect < 0 || indexSelect >= kSlots) return;
  const std::optional<std::string>& n = name[static_cast<size_t>(indexSelect)];
  if (!n) {
    showCreation();
    return;
  }
  Service::gI().selectCharToPlay(*n);
  GameCanvas::startWaitDlg(mResources::t().PLEASEWAIT);
  GameCanvas::st().isLoading = true;
}

void SelectCharScr::perform(int idAction, std::any) {
  if (idAction == kSelect) {
    chooseSelected();
  } else if (idAction == kExit) {
    Session_ME::gI().close();
    auto& c = GameCanvas::st();
    // chooseSelected raises this flag, so leaving has to lower it again.
    c.isLoading = false;
    c.resetToLoginScrz = true;
  }
}

void SelectCharScr::update() {
  PreGameBackdrop::scroll();
  // A tap sets 5, so the choice falls on the fifth update after it. A release outside the places
  // sets indexSelect to -1 and so cancels a choice still counting down.
  if (waitToPerform >= 1 && --waitToPerform == 0 && indexSelect >= 0) chooseSelected();
}

void SelectCharScr::updateKey() {
  auto& c = GameCanvas::st();
  mScreen::updateKey();
  if (c.keyPressedz[6] && ++indexSelect >= kSlots) indexSelect = 0;
  if (c.keyPressedz[4] && --indexSelect < 0) indexSelect = kSlots - 1;
  int step = w1char + padchar;
  bool inStrip = c.px >= x && c.px <= x + kSlots * step && c.py >= y && c.py <= y + h1char;
  // A gap counts with the place on its left. With x = 29 and step 99, px = 140 gives place 1; px =
  // 326, the last column accepted, gives 3 and is brought back to 2.
  if (c.isPointerDown && inStrip) indexSelect = std::min((c.px - x) / step, kSlots - 1);
  if (c.isPointerJustRelease) {
    if (inStrip)
      waitToPerform = kTapDelayFrames;
    else
      indexSelect = -1;
  }
  // Cleared last, because the base class and the code above both read this input.
  c.keyHold.fill(false);
  c.keyPressedz.fill(false);
  c.isPointerJustRelease = false;
}

int SelectCharScr::headToDraw(int i) const {
  size_t k = static_cast<size_t>(i);
  int id = parthead[k];
  if (std::shared_ptr<Part> head = partOf(id); head && head->pi.size() >= 8) {
    bool ready = true;
    for (const auto& image : head->pi) {
      // Every image is asked for, so that a missing one starts loading at once.
      if (!image || !SmallImage::isExitsImage(image->id)) ready = false;
    }
    if (ready) return id;
  }
  return gender[k] == 0 ? kDefaultHeadGender0 : kDefaultHeadOther;
}

void SelectCharScr::paintCharacter(mGraphics& g, int i, int cx, int baseLine) {
  size_t k = static_cast<size_t>(i);
  const auto& frame = Char::CharInfo[0];
  // Weapon, leg, body, head, each from its slot of frame 0.
  const std::array<std::pair<int, int>, 4> layers{
      {{partWp[k], 3}, {partleg[k], 1}, {partbody[k], 2}, {headToDraw(i), 0}}};
  for (const auto& [id, slot] : layers) {
    std::shared_ptr<Part> part = partOf(id);
    if (!part) continue;
    const auto& e = frame[static_cast<size_t>(slot)];
    if (e[0] < 0 || e[0] >= static_cast<int>(part->pi.size())) continue;
    const std::shared_ptr<PartImage>& p = part->pi[static_cast<size_t>(e[0])];
    if (!p) continue;
    SmallImage::drawSmallImage(g, p->id, cx + e[1] + p->dx, baseLine - e[2] + p->dy, 0,
                               Graphics::kTopLeft);
  }
}

void SelectCharScr::paint(mGraphics& g) {
  const auto& c = GameCanvas::st();
  GameCanvas::paintBGGameScr(g);
  int step = w1char + padchar;
  for (int i = 0; i < kSlots; ++i) {
    int xi = x + i * step;
    if (i == indexSelect)
      Paint::fillSecondRect(xi, y, w1char, h1char, g);
    else
      Paint::fillPanelRect(xi, y, w1char, h1char, g);
    Paint::paintFrameEdges(xi, y, w1char, h1char, g);
  }
  const TextTable& t = mResources::t();
  for (int i = 0; i < kSlots; ++i) {
    size_t k = static_cast<size_t>(i);
    if (!name[k]) continue;
    int cx = x + i * step + w1char / 2;
    int cy = y + h1char / 2;
    // With touch and h1char 110 the figure's base line is y + 50, its name y + 60, the level y +
    // 77 and the class y + 89, all inside the place.
    paintCharacter(g, i, cx, c.isTouch ? cy - 5 : cy + 16);
    std::string levelText = textAt(t.selectCharLabels, 1) + ": " + std::to_string(level[k]);
    if (!c.isTouch) {
      if (i != indexSelect) continue;
      mFont::tahoma_8b().drawString(g, textAt(t.selectCharLabels, 0) + ": " + *name[k], c.hw,
                                    y - 45, mFont::kAlignCentre);
      mFont::tahoma_7b_white().drawString(g, levelText, c.hw, y - 28, mFont::kAlignCentre,
                                          mFont::tahoma_7b_blue());
      mFont::tahoma_7b_white().drawString(g, phai[k], c.hw, y - 16, mFont::kAlignCentre,
                                          mFont::tahoma_7b_blue());
    } else {
      mFont::tahoma_8b().drawString(g, *name[k], cx, cy + 5, mFont::kAlignCentre);
      mFont::tahoma_7b_white().drawString(g, levelText, cx, cy + 22, mFont::kAlignCentre);
      if (c.w >= 201)
        mFont::tahoma_7b_white().drawString(g, phai[k], cx, cy + 34, mFont::kAlignCentre);
    }
  }
  mScreen::paint(g);
}

}  // namespace qel
