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
    std::optional<Bytes> data = RMS::loadRMS("xq_part", RMS::Kind::data);
    if (!data) throw GameError("missing record xq_part");
    ByteReader r(*data);
    int n = r.readShort();
    if (n < 0) throw GameError("xq_part: negative part count " + std::to_string(n));
    // The new table replaces the old one at once and fills in record order, so a failure
    // leaves it filled up to the failing part.
    auto& parts = st().parts;
    parts.assign(static_cast<size_t>(n), nullptr);
    for (auto& slot : parts) {
      const int kind = r.readByte();
      auto& part = *(slot = std::make_shared<Part>(kind));
      if (kind < 0 || kind > 3) throw GameError("xq_part: part kind " + std::to_string(kind));
      for (auto& image : part.pi) {
        image = std::make_shared<PartImage>();
        image->id = r.readShort();
        image->dx = r.readByte();
        image->dy = r.readByte();
      }
    }
  });
}

namespace {

// The windows that keep the asked width on a large touch canvas.
bool keepsNarrow(const GameScrState& s) {
  if (s.isPaintInfoMe &&
      ((s.indexMenu >= 1 && s.indexMenu <= 4) || (s.indexMenu == 6 && s.biJuuPage != 0)))
    return true;
  if (s.isPaintAuto || s.isPaintZone) return true;
  if (s.isPaintClan &&
      (s.indexMenu == 0 || s.indexMenu == 1 || s.indexMenu == 3 || s.indexMenu == 4))
    return true;
  return s.isPaintCharInMap || s.isPaintParty || s.isPaintFindParty || s.isPaintFriend ||
         s.isPaintDunList || s.isPaintEnemies || s.isPaintTask || s.isPaintMessage ||
         s.isPaintAlert || s.isPaintVXMM;
}

}  // namespace

void GameScr::setPopupSize(int w, int h) {
  const auto& c = GameCanvas::st();
  auto& s = st();
  bool small = c.w == 128 || c.h < 209;
  s.popupW = small ? 126 : w;
  s.popupH = small ? 160 : h;
  s.popupX = s.gW2 - s.popupW / 2;
  s.popupY = s.gH2 - s.popupH / 2;
  if (c.h < 251) s.popupY -= 10;
  if (c.isTouchControlLargeScreen && !s.isPaintRankedList && !keepsNarrow(s) && isCurrent()) {
    s.popupW = 310;
    s.popupX = s.gW / 2 - 155;
  }
  if (s.popupY < -10) s.popupY = -10;
  if (c.h >= 209 && s.popupY < 0) s.popupY = 0;
  if (c.h == 208 && s.popupY < 10) s.popupY = 10;
}

}  // namespace qel
