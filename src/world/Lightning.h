#pragma once
// A chain of lightning from a source through up to six targets: a zigzag line with side spurs
// per link, regenerated every other frame, the source hopping forward along the chain, revealed
// seven segments per paint, gone after its fifth working update. Created, updated and painted
// on the window thread.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/MyVector.h"
#include "world/EPosition.h"
#include "world/Effect2.h"

namespace qel {

class EffectPaint;

using PointList = MyVector<std::shared_ptr<EPosition>>;

// A chain of lightning from a source through its targets.
class Lightning : public Effect2 {
 public:
  // The creator: targets farther than 99 px across or 49 px up or down from the source are
  // removed from the caller's list; the bolt is generated and the lightning appended to vEffect2.
  // The flag is not read (callers pass 1); colour is the edges' 0xRRGGBB.
  static void create(std::shared_ptr<PointList> targets, std::shared_ptr<EPosition> source,
                     int flag, int colour);
  // The chain of an attack's hit entries: source at entry 0's monster, else its character, else
  // (0, 0); targets at entries 1 to 6 (entries with neither skipped). Nothing with fewer than two
  // entries or an empty entry 0.
  static void fromHits(const std::vector<std::shared_ptr<EffectPaint>>& hits, int colour);

  // Generation: rebuilds every point list from scratch (nothing when there are no targets).
  void generate(std::shared_ptr<PointList> targets, std::shared_ptr<EPosition> source,
                bool isContinue);

  void paint(mGraphics& g) override;
  void update() override;

  std::array<int, 2> color{0xFCFCFD, 0xAAB7FC};  // core, edges
  int tick = 0;                                  // working updates done
  int64_t timeDel = 0;                           // last hop, in units of 10 ms
  int cou = 0;                                   // paint counter, 0 to 11
  int dem = 0;                                   // segments counted by the current paint
  int aa = 7;                                    // reveal limit
  bool isContinue = false;
  bool isRemove = true;
  std::shared_ptr<PointList> listPos = std::make_shared<PointList>();  // the targets
  std::vector<PointList> list;  // point lists, one per target; empty before the first generation
  std::shared_ptr<EPosition> posangle;  // the source; none before the first generation

 private:
  // Appends one main line from s towards t to p (p0 the index before its first point).
  static void link(PointList& p, const EPosition& s, const EPosition& t);
  void work();
};

}  // namespace qel
