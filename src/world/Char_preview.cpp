// The costume previews of the equipment and mount windows: one costume at a given point,
// unmirrored (the mount mirrored), each with its own set counter.
#include "host/GameCanvas.h"
#include "world/Char.h"
#include "world/DataSkillEff.h"

namespace qel {

namespace {

enum Layers { kBottom = 1, kTop = 2, kTopFirst = 4 };

// Advances counter c on ticks that are multiples of `every`: (c + 1) mod sets, in 8 bits.
template <class T>
void advance(T& c, const DataSkillEff& e, int every) {
  if (GameCanvas::st().gameTick % every != 0) return;
  const int sets = std::max(1, e.Frame.size() / 30);
  c = static_cast<T>(static_cast<int8_t>((c + 1) % sets));
}

template <class T>
void preview(mGraphics& g, int16_t id, T& set, int every, int layers, int x, int y, int f) {
  auto e = Char::getPartEffect(id, false);
  if (!e) return;
  if (every > 0) advance(set, *e, every);
  const int frame = set * 30 + f;
  if (layers & kTopFirst) {
    e->paintPartFront(g, x, y, 0, frame);
    e->paintPartBack(g, x, y, 0, frame);
    return;
  }
  if (layers & kBottom) e->paintPartBack(g, x, y, 0, frame);
  if (layers & kTop) e->paintPartFront(g, x, y, 0, frame);
}

}  // namespace

void Char::paintBodyUI(mGraphics& g, int x, int y, int f) {
  preview(g, ID_Body, bodyPreviewSet, 6, kBottom | kTop, x, y, f);
}
void Char::paintHeadUI(mGraphics& g, int x, int y, int f) {
  preview(g, ID_HAIR, hairPreviewSet, 6, kBottom | kTop, x, y, f);
}
void Char::paintLegUI(mGraphics& g, int x, int y, int f) {
  preview(g, ID_LEG, legPreviewSet, 6, kBottom | kTop, x, y, f);
}
void Char::paintMatNaUI(mGraphics& g, int x, int y, int f) {
  preview(g, ID_MAT_NA, maskPreviewSet, 6, kTopFirst, x, y, f);
}
void Char::paintPPUIBot(mGraphics& g, int x, int y, int f) {
  preview(g, ID_PP, capePreviewSet, 0, kBottom, x, y, f);
}
void Char::paintPPUITop(mGraphics& g, int x, int y, int f) {
  preview(g, ID_PP, capePreviewSet, 10, kTop, x, y, f);
}
void Char::paintWeaponUIBot(mGraphics& g, int x, int y, int f) {
  preview(g, ID_WEA_PONE, weaponPreviewSet, 6, kBottom, x, y, f);
}
void Char::paintWeaponUITop(mGraphics& g, int x, int y, int f) {
  preview(g, ID_WEA_PONE, weaponPreviewSet, 6, kTop, x, y, f);
}

void Char::paintHorseUI(mGraphics& g, int x, int y) {
  auto e = getPartEffect(ID_HORSE, true);
  if (!e || !e->isLoadData) return;
  if (GameCanvas::st().gameTick % 10 == 0) {
    // An empty frame sequence counts as one frame per set.
    const int perSet =
        e->sequence && !e->sequence->empty() ? static_cast<int>(e->sequence->size()) : 1;
    const int sets = std::max(1, e->Frame.size() / perSet);
    horsePreviewSet = static_cast<int8_t>((horsePreviewSet + 1) % sets);
  }
  // An empty stand sequence, or a place outside it, draws nothing.
  if (!e->standFrames || horseStandIndex < 0 ||
      horseStandIndex >= static_cast<int>(e->standFrames->size()))
    return;
  const int frame = horsePreviewSet * 30 + (*e->standFrames)[static_cast<size_t>(horseStandIndex)];
  e->paintPartBack(g, x, y, 2, frame);
  e->paintPartFront(g, x, y, 2, frame);
}

}  // namespace qel
