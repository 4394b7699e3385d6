/*
 * Draws a map's non-player characters and runs the quest guide's effect over them. frameStep asks
 * guideEffect for an effect while none is held and starts it at frame 0; paint then shows that
 * frame and moves it on, so the animation advances with painting, not with updates. paintParts
 * checks the whole figure before drawing, and its result decides whether the effect and the name
 * follow. stopGuideEffects clears the held effects, so that the next frameStep chooses anew.
 */
#include "world/Npc.h"

#include <array>
#include <string>

#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "platform/Slot.h"
#include "render/Graphics.h"
#include "render/mFont.h"
#include "screen/GameScr.h"
#include "world/EffectCharPaint.h"
#include "world/NClass.h"
#include "world/Part.h"
#include "world/SmallImage.h"
#include "world/Task.h"
#include "world/TileMap.h"

namespace qel {

namespace {

constexpr int kFocusArrow = 988;

// Whether the own character's main quest is on its last step.
bool onLastStep(const Char& me) {
  // With five sub-steps the last is index 4, as 4 + 1 == 5; without a main quest the answer is
  // false.
  return me.taskMaint &&
         static_cast<size_t>(me.taskMaint->index) + 1 == me.taskMaint->subNames.size();
}

}  // namespace

NpcState& Npc::st() {
  return Slot::current().state<NpcState>();
}

Npc::Npc(int, int status, int x, int y, int templateId) {
  cx = x;
  cy = y;
  statusMe = status;
  template_ = at(st().arrNpcTemplate, templateId);
}

void Npc::stopGuideEffects() {
  auto& list = GameScr::st().vNpc;
  for (int i = 0; i < list.size(); ++i) {
    if (auto npc = elementOrNull(list, i)) {
      npc->effTask.reset();
      npc->indexEffTask = -1;
    }
  }
}

int Npc::guideEffect() const {
  const Char& me = Char::gI();
  if (!template_) return -1;
  const int t = template_->npcTemplateId;
  const int classId = me.nClass ? me.nClass->classId : 0;
  // The class teachers during quests 9 and 10; a class id outside 0 to 6 takes the general rule.
  static constexpr std::array<int, 7> kTeachers{-1, 9, 9, 10, 10, 11, 11};
  // Class 3 maps to template 10, for example. For that teacher these quests override the general
  // rule: 57 without a main quest, 62 on its last step, otherwise nothing; other templates fall
  // through to questStepNpc.
  if ((me.ctaskId == 9 || me.ctaskId == 10) && classId >= 1 && classId <= 6 &&
      t == kTeachers[static_cast<size_t>(classId)]) {
    if (!me.taskMaint) return 57;
    return onLastStep(me) ? 62 : -1;
  }
  if (t != GameScr::questStepNpc()) return -1;
  return onLastStep(me) ? 62 : 57;
}

void Npc::frameStep(const FrameStates& at) {
  // A held effect is not chosen again: a change from 57 to 62 shows only after stopGuideEffects
  // has cleared the old one.
  if (!effTask) {
    const int chosen = guideEffect();
    if (chosen >= 0) {
      effTask = GameScr::efsAt(chosen);
      indexEffTask = 0;
    }
  }
  Char::frameStep(at);
}

// Reads template_ unchecked, so paint tests it first.
bool Npc::paintParts(mGraphics& g) const {
  const auto& parts = GameScr::st().parts;
  auto part = [&](int id) -> const Part* {
    if (id < 0 || id >= static_cast<int>(parts.size())) return nullptr;
    return parts[static_cast<size_t>(id)].get();
  };
  // This order must match the rows of a CharInfo entry, and it is also the drawing order: the body
  // goes over the leg and the head.
  const std::array<const Part*, 3> set{part(template_->headId), part(template_->legId),
                                       part(template_->bodyId)};
  if (cf < 0 || cf >= static_cast<int>(CharInfo.size())) return false;
  const auto& entry = CharInfo[static_cast<size_t>(cf)];
  std::array<const PartImage*, 3> pictures{};
  for (size_t k = 0; k < set.size(); ++k) {
    const int index = entry[k][0];
    if (!set[k] || index < 0 || index >= static_cast<int>(set[k]->pi.size()) ||
        !set[k]->pi[static_cast<size_t>(index)])
      return false;
    pictures[k] = set[k]->pi[static_cast<size_t>(index)].get();
  }
  // cdir 1 adds the x offsets and anchors the left edge; otherwise they are subtracted and the
  // right edge is anchored: with cx 100, dx 5 and p.dx 2 the edge lies at 107 or 93.
  for (size_t k = 0; k < set.size(); ++k) {
    const PartImage& p = *pictures[k];
    const int dx = entry[k][1], dy = entry[k][2];
    if (cdir == 1)
      SmallImage::drawSmallImage(g, p.id, cx + dx + p.dx, cy - dy + p.dy, 0, Graphics::kTopLeft);
    else
      SmallImage::drawSmallImage(g, p.id, cx - dx - p.dx, cy - dy + p.dy, 2, Graphics::kTopRight);
  }
  return true;
}

void Npc::paint(mGraphics& g) {
  if (!isInCamera() || statusMe == 15) return;
  if (cTypePk != 0) {
    Char::paint(g);
    return;
  }
  if (!template_) return;
  const bool focused = Char::gI().npcFocus.get() == this;
  const int id = template_->npcTemplateId;
  if (id == 13 || id == 27 || id == 31) {
    if (focused)
      SmallImage::drawSmallImage(g, kFocusArrow, cx, cy - ch - 1, 0, Graphics::kBottomCentre);
    SmallImage::drawSmallImage(g,
                               id == 13   ? 1060
                               : id == 27 ? 1224
                                          : 1291,
                               cx, cy, 0, Graphics::kBottomCentre);
    if (id == 13)
      mFont::tahoma_7_white().drawString(g, std::to_string(TileMap::st().zoneID), cx,
                                         cy - 12 - mFont::tahoma_7().fontHeight,
                                         mFont::kAlignCentre);
    return;
  }
  if (!paintParts(g)) return;
  if (indexEffTask >= 0 && effTask) {
    const auto& frames = effTask->arrEfInfo;
    if (indexEffTask < static_cast<int>(frames.size())) {
      if (const auto& f = frames[static_cast<size_t>(indexEffTask)])
        SmallImage::drawSmallImage(g, f->idImg, cx + f->dx, cy + f->dy, 0, Graphics::kCentre);
    }
    // Moves on at even ticks only, wrapping after the last frame: three frames run 0, 1, 2, 0.
    if (GameCanvas::st().gameTick % 2 == 0 && ++indexEffTask >= static_cast<int>(frames.size()))
      indexEffTask = 0;
  }
  const int line = mFont::tahoma_7().fontHeight;
  const mFont& name = mFont::tahoma_7_yellow();
  if (focused) {
    name.drawString(g, template_->name, cx, cy - ch - line - 7, mFont::kAlignCentre,
                    mFont::tahoma_7_grey());
    SmallImage::drawSmallImage(g, kFocusArrow, cx, cy - ch - 2, 0, Graphics::kBottomCentre);
  } else {
    name.drawString(g, template_->name, cx, cy - ch - line - 3, mFont::kAlignCentre,
                    mFont::tahoma_7_grey());
  }
}

}  // namespace qel
