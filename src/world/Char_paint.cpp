// The character's paint: the camera test, the layer stack of one character and the end of a
// pose that is not painted.
#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "render/Graphics.h"
#include "screen/GameScr.h"
#include "world/Arrow.h"
#include "world/Arrowpaint.h"
#include "world/Char.h"
#include "world/Domsang.h"
#include "world/EffectCharPaint.h"
#include "world/EffectInfoPaint.h"
#include "world/EffectPaint.h"
#include "world/Mob.h"
#include "world/SkillInfoPaint.h"
#include "world/SkillPaint.h"
#include "world/SmallImage.h"

namespace qel {

namespace {

const std::vector<std::shared_ptr<SkillInfoPaint>>& poseSteps(const SkillPaint& sp, int sType) {
  return sType == 0 ? sp.skillStand : sp.skillfly;
}

// One skill effect of a pose step: its template, frame index and offsets.
struct SkillEffect {
  std::shared_ptr<EffectCharPaint>& e;
  int& index;
  int& dx;
  int& dy;
};

}  // namespace

bool Char::isInCamera() const {
  return GameScr::st().inCameraView(cx, cy);
}

void Char::endPoseOffCamera() {
  if (auto sp = skillPaint) {
    indexSkill = static_cast<int>(poseSteps(*sp, sType).size());
    skillPaint.reset();
    skillPaintByTask = false;
    hitPaints.clear();
    effOneShot.reset();
    effTask.reset();
    indexEffOneShot = -1;
    indexEffTask = -1;
  }
}

void Char::hiddenFrame() {
  // The own pose steps on as its paint would step it, so the update still strikes at the pose's
  // hit step behind another slot's tab; only what the paint draws is left out.
  const auto sp = me ? skillPaint : nullptr;
  if (sp && indexSkill < static_cast<int>(poseSteps(*sp, sType).size())) {
    ++indexSkill;
  } else {
    endPoseOffCamera();
  }
  effectAttack.removeAllElements();
}

void Char::paint(mGraphics& g) {
  const int tick = GameCanvas::st().gameTick;
  try {
    if (!isInCamera()) {
      endPoseOffCamera();
      return;
    }
    MainObject::paintEffectsBack(g, cx, cy - seatHeight(), -headTopHeight);
    if (statusMe == 15) return;
    if (moveFast && (*moveFast)[0] >= 1) return;
    const auto sp = skillPaint;
    const auto* steps = sp ? &poseSteps(*sp, sType) : nullptr;
    if (steps && static_cast<int>(steps->size()) > indexSkill) {
      const SkillInfoPaint& s = need(at(*steps, indexSkill), "pose step");
      cf = s.status;
      SkillEffect fx[3] = {{effSkill0, indexEffSkill0, dx0, dy0},
                           {effSkill1, indexEffSkill1, dx1, dy1},
                           {effSkill2, indexEffSkill2, dx2, dy2}};
      const int ids[3] = {s.effS0Id, s.effS1Id, s.effS2Id};
      const int sdx[3] = {s.e0dx, s.e1dx, s.e2dx};
      const int sdy[3] = {s.e0dy, s.e1dy, s.e2dy};
      for (int k = 0; k < 3; ++k) {
        if (ids[k] == 0) continue;
        fx[k].e = at(GameScr::st().efs, static_cast<long long>(ids[k]) - 1);
        need(fx[k].e, "effect");
        fx[k].index = fx[k].dx = fx[k].dy = 0;
      }
      if (s.arrowId != 0) {
        auto ap = at(GameScr::st().arrowPaints, static_cast<long long>(s.arrowId) - 1);
        need(ap, "arrow");
        auto a = std::make_shared<Arrow>(shared_from_this(), ap);
        a->life = 10;
        a->ax = cx + s.adx;
        a->ay = cy + s.ady;
        arr = a;
      }
      tryPaintBody(g);
      for (int k = 0; k < 3; ++k) {
        auto e = fx[k].e;
        if (!e) continue;
        if (fx[k].dx == 0) fx[k].dx = sdx[k];
        if (fx[k].dy == 0) fx[k].dy = sdy[k];
        const EffectInfoPaint& f = need(at(e->arrEfInfo, fx[k].index), "effect frame");
        if (cdir == 1)
          SmallImage::drawSmallImage(g, f.idImg, cx + fx[k].dx + f.dx, cy + fx[k].dy + f.dy, 0,
                                     Graphics::kCentre);
        else
          SmallImage::drawSmallImage(g, f.idImg, cx - fx[k].dx - f.dx, cy + fx[k].dy + f.dy, 2,
                                     Graphics::kCentre);
        if (++fx[k].index >= static_cast<int>(e->arrEfInfo.size())) {
          fx[k].e.reset();
          fx[k].index = fx[k].dx = fx[k].dy = 0;
        }
      }
      ++indexSkill;
    } else {
      tryPaintBody(g);
    }
    // The head-top block over the body: no part picture (a raised weapon) hides the name.
    paintHeadTop(g);
    paintFailedLine = false;
  } catch (const std::exception&) {
    // Printed once until a paint of this character succeeds again.
    if (!paintFailedLine) printLine("loi paint charskill");
    paintFailedLine = true;
  }
  if (auto a = arr) a->paint(g);
  for (auto& slot : hitPaints) {
    auto e = slot;
    if (!e) continue;
    auto ecp = e->effCharPaint;
    // A hit without this frame (an effect of no frames) ends here; the rest of the scene paints.
    const auto index = static_cast<size_t>(e->index);
    if (!ecp || e->index < 0 || index >= ecp->arrEfInfo.size() || !ecp->arrEfInfo[index]) {
      slot.reset();
      continue;
    }
    const EffectInfoPaint& f = *ecp->arrEfInfo[index];
    if (auto m = e->eMob) {
      if (!e->isFly) {
        if (m->hp >= 1) {
          m->status = 7;
          m->hurtTimer = 4;
        }
        m->injureBy = shared_from_this();
        if (m->templateId != 98 && m->templateId != 99)
          GameScr::startSplash(m->x, m->y - m->h / 2, cdir);
        e->isFly = true;
      }
      SmallImage::drawSmallImage(g, f.idImg, m->x, m->y, 0, Graphics::kBottomCentre);
    } else if (auto t = e->eChar) {
      if (!e->isFly) {
        if (t->charID >= 0) {
          t->attackPoseTimer = 4;
          t->indexEffOneShot = 0;
          t->effOneShot = GameScr::efsAt(49);
        }
        GameScr::startSplash(t->cx, t->cy - t->ch / 2, cdir);
        e->isFly = true;
      }
      SmallImage::drawSmallImage(g, f.idImg, t->cx, t->cy, 0, Graphics::kBottomCentre);
    }
    if (++e->index >= static_cast<int>(ecp->arrEfInfo.size())) slot.reset();
  }
  auto oneShot = [&](std::shared_ptr<EffectCharPaint>& e, int& index) {
    auto ef = e;
    if (index < 0 || !ef) return;
    // An effect without this frame (one of no frames) ends here, as after its last frame.
    const auto at = static_cast<size_t>(index);
    if (at >= ef->arrEfInfo.size() || !ef->arrEfInfo[at]) {
      index = -1;
      e.reset();
      return;
    }
    const EffectInfoPaint& f = *ef->arrEfInfo[at];
    SmallImage::drawSmallImage(g, f.idImg, cx + f.dx, cy + f.dy, 0, Graphics::kCentre);
    if (tick % 2 == 0 && ++index >= static_cast<int>(ef->arrEfInfo.size())) {
      index = -1;
      e.reset();
    }
  };
  oneShot(effOneShot, indexEffOneShot);
  oneShot(effTask, indexEffTask);
  if (stunnedThisFrame) {
    const int id = count < 2       ? 1366
                   : count < 4     ? 1367
                   : count < 8     ? 1368
                   : tick % 2 == 0 ? 1369
                                   : 1370;
    SmallImage::drawSmallImage(g, id, cx, cy - chh, 0, Graphics::kCentre);
  }
  if (auto m = mobMe) {
    try {
      m->paint(g);
    } catch (const std::exception& e) {
      printBoundary("Char.paint mobMe", e);
    }
  }
  if (auto m = mobVithu) m->paint(g);
  if (statusMe != 1 && statusMe != 6)
    for (int i = 0; i < vDomsang.size(); ++i)
      if (auto d = elementOrNull(vDomsang, i)) d->paint(g);
  MainObject::paintEffectsFront(g, cx, cy - seatHeight(), -headTopHeight);
}

}  // namespace qel
