// The body-part table and the shared popup rectangle.
#include "host/GameCanvas.h"
#include "platform/ByteStream.h"
#include "platform/GameError.h"
#include "platform/RMS.h"
#include "screen/GameScr.h"
#include "world/Part.h"

namespace qel {

void GameScr::readPart() {
  guard("GameScr.readPart", [] {
    std::optional<Bytes> data = RMS::loadRMS("xq_part");
    if (!data) throw GameError("missing record xq_part");
    ByteReader r(*data);
    int n = r.readShort();
    // Every part takes at least its type byte.
    if (n < 0 || static_cast<size_t>(n) > r.available())
      throw GameError("xq_part: bad part count " + std::to_string(n));
    std::vector<std::shared_ptr<Part>> parts;
    parts.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      auto part = std::make_shared<Part>(r.readByte());
      for (auto& image : part->pi) {
        image = std::make_shared<PartImage>();
        image->id = r.readShort();
        image->dx = r.readByte();
        image->dy = r.readByte();
      }
      parts.push_back(std::move(part));
    }
    st().parts = std::move(parts);
  });
}

void GameScr::setPopupSize(int w, int h) {
  const auto& c = GameCanvas::st();
  auto& s = st();
  bool small = c.w == 128 || c.h < 209;
  s.popupW = small ? 126 : w;
  s.popupH = small ? 160 : h;
  s.popupX = c.hw - s.popupW / 2;
  s.popupY = c.hh - s.popupH / 2;
  if (c.h < 251) s.popupY -= 10;
  if (s.popupY < -10) s.popupY = -10;
  if (c.h >= 209 && s.popupY < 0) s.popupY = 0;
  if (c.h == 208 && s.popupY < 10) s.popupY = 10;
}

}  // namespace qel
