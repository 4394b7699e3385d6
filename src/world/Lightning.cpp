#include "world/Lightning.h"

namespace qel {

void Lightning::gameAA(std::shared_ptr<PointList> targets, std::shared_ptr<EPosition> source,
                       int, int colour) {
  auto l = std::make_shared<Lightning>();
  l->color[1] = colour;
  if (targets) l->listPos = std::move(targets);
  l->posangle = std::move(source);
  Effect2::st().vEffect2.addElement(l);
}

}  // namespace qel
