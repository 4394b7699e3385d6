/*
 * Builds and animates a lightning bolt that runs from a source through a chain of targets. create,
 * also reached through fromHits, adds the bolt to the effect list; update then rebuilds its random
 * shape on every second game tick through work and generate, and paint draws what generate left in
 * list. Each point names its parent by index within its own list, and a line joins the two.
 */
#include "world/Lightning.h"

#include <cstdlib>

#include "host/GameCanvas.h"
#include "platform/Clock.h"
#include "platform/GameError.h"
#include "platform/Res.h"
#include "render/mGraphics.h"
#include "world/Char.h"
#include "world/EffectPaint.h"
#include "world/Mob.h"

namespace qel {

namespace {

int norm(int a) {
  if (a >= 360) a -= 360;
  if (a < 0) a += 360;
  return a;
}

int rnd(int n) {
  return Res::r().nextInt(n);
}

std::shared_ptr<EPosition> point(int x, int y, int index, int follow) {
  auto p = std::make_shared<EPosition>(x, y);
  p->index = static_cast<int16_t>(index);
  p->follow = static_cast<int8_t>(follow);
  return p;
}

std::shared_ptr<EPosition> positionOf(const EffectPaint& e) {
  if (e.eMob) return std::make_shared<EPosition>(e.eMob->x, e.eMob->y);
  if (e.eChar) return std::make_shared<EPosition>(e.eChar->cx, e.eChar->cy);
  return nullptr;
}

}  // namespace

void Lightning::create(std::shared_ptr<PointList> targets, std::shared_ptr<EPosition> source,
                       int flag, int colour) {
  auto l = std::make_shared<Lightning>();
  l->color[1] = colour;
  const EPosition& s = need(source, "lightning without a source");
  PointList& t = need(targets, "lightning without targets");
  // Walks backwards so that a removal does not shift the elements still to be checked. Targets 100
  // or more away across, or 50 or more up or down, are dropped from the caller's own list.
  for (int i = t.size() - 1; i >= 0; --i) {
    auto p = elementOrNull(t, i);
    if (p && (std::abs(p->x - s.x) >= 100 || std::abs(p->y - s.y) >= 50)) t.removeElementAt(i);
  }
  // With no target left, generate returns before posangle is set, and the next update queues the
  // bolt for removal.
  guard("Lightning.create", [&] { l->generate(targets, source, true); });
  Effect2::st().vEffect2.addElement(l);
}

void Lightning::fromHits(const std::vector<std::shared_ptr<EffectPaint>>& hits, int colour) {
  if (hits.size() < 2 || !hits[0]) return;
  auto targets = std::make_shared<PointList>();
  for (size_t i = 1; i < hits.size() && i <= 6; ++i)
    if (hits[i])
      if (auto p = positionOf(*hits[i])) targets->addElement(p);
  auto source = positionOf(*hits[0]);
  create(targets, source ? source : std::make_shared<EPosition>(), 1, colour);
}

// Places each point afresh from s at k steps, so the angle jitter of -5 to +4 degrees does not add
// up, and stops about 20 short of t; generate adds the end itself. The parent p0 + k is the index
// just before the point's own; in an empty list p0 is -1, which makes the first point a root.
void Lightning::link(PointList& p, const EPosition& s, const EPosition& t) {
  const int p0 = p.size() - 1;
  const int theta = Res::angleOf(t.x - s.x, s.y - t.y);
  const int step = 10 + rnd(15);
  const int reach = Res::distance(s.x, s.y, t.x, t.y) - 20;
  for (int k = 0;; ++k) {
    const int a = k == 0 ? 0 : norm(theta - 5 + rnd(10));
    const int d = k * step;
    auto q =
        point(s.x + ((d * Res::cosine(a)) >> 10), s.y + ((-(Res::sine(a) * d)) >> 10), -1, p0 + k);
    p.addElement(q);
    if (Res::distance(s.x, s.y, q->x, q->y) >= reach) break;
  }
}

void Lightning::generate(std::shared_ptr<PointList> targets, std::shared_ptr<EPosition> source,
                         bool flag) {
  if (!targets || targets->isEmpty()) return;
  EPosition& s = need(source, "lightning without a source");
  isContinue = flag;
  listPos = targets;
  posangle = source;
  const int n = targets->size();
  list.assign(static_cast<size_t>(n), PointList());
  s.follow = -1;
  list[0].addElement(source);
  for (int i = 0; i < n; ++i) {
    const EPosition& from = i == 0 ? s : need(targets->elementAt(i - 1));
    link(list[static_cast<size_t>(i)], from, need(targets->elementAt(i)));
  }
  for (int m = 0; m < n; ++m) {
    PointList& p = list[static_cast<size_t>(m)];
    const int size = p.size();
    const EPosition& end = need(targets->elementAt(m));
    p.addElement(point(end.x, end.y, -1, size - 1));
    for (int j = 1; j <= size - 1; ++j) {
      if (rnd(2) != 1) continue;
      // Angles of 180 to 359 have a negative sine, which the sign change turns into downward on
      // the screen.
      const int b = 180 + rnd(180), len = 5 + rnd(10);
      const EPosition& pj = need(p.elementAt(j));
      p.addElement(point(pj.x + ((Res::cosine(b) * len) >> 10),
                         pj.y + ((-(Res::sine(b) * len)) >> 10), 0, j));
    }
  }
}

void Lightning::update() {
  if (!posangle) {
    Effect2::st().vRemoveEffect2.addElement(self());
    return;
  }
  if (imod(GameCanvas::st().gameTick, 2) != 1) return;
  guard("Lightning.update", [&] { work(); });
}

void Lightning::work() {
  const int64_t now10 = Clock::now() / 10;
  // More than 300 ms after the last move, the first target becomes the source; the final target
  // stays, as generate needs one.
  if (listPos->size() >= 2 && now10 - timeDel > 30) {
    timeDel = now10;
    posangle = listPos->elementAt(0);
    listPos->removeElementAt(0);
  }
  generate(listPos, posangle, isContinue);
  if (tick >= 4) {
    aa = 7;
    removeFromEffect2();
  }
  ++tick;
}

void Lightning::paint(mGraphics& g) {
  dem = 0;
  if (++cou >= 12) cou = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    const PointList& p = list[i];
    for (int k = 0; k < p.size(); ++k) {
      auto a = elementOrNull(p, k);
      if (!a || a->follow < 0 || a->follow >= p.size()) continue;
      auto b = elementOrNull(p, a->follow);
      if (b && GameCanvas::isPaint(a->x, a->y) && GameCanvas::isPaint(b->x, b->y)) {
        g.setColor(color[0]);
        g.drawLine(a->x, a->y, b->x, b->y);
        // Chain points carry -1 and get a three-pixel line; branch points carry 0 and keep the
        // single one.
        if (a->index == -1) {
          g.setColor(color[1]);
          g.drawLine(a->x - 1, a->y, b->x - 1, b->y);
          g.drawLine(a->x + 1, a->y, b->x + 1, b->y);
        }
      }
      // Stops after aa links and raises the limit by 7, so that the bolt grows from paint to
      // paint: 7 links, then 14. Links off the screen count too.
      if (++dem == aa) {
        aa += 7;
        return;
      }
    }
    if (auto t = elementOrNull(*listPos, static_cast<int>(i)))
      if (++t->cou >= 12) t->cou = 0;
  }
}

}  // namespace qel
