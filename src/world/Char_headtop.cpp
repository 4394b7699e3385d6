// The block above a character's head: health bar, name or auto caption, escort caption, clan
// line and status icon; and the names layer of the party.
#include "platform/GameError.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/DataSkillEff.h"
#include "world/SmallImage.h"

namespace qel {

namespace {

// The height of a small image in game pixels, 0 when the atlas does not list it.
int iconHeight(int id) {
  auto table = SmallImage::st().smallImg;
  if (table && id >= 0 && id < static_cast<int>(table->size()))
    return (*table)[static_cast<size_t>(id)][4];
  // A loaded image is measured in screen pixels, so its height is divided by the zoom level to
  // match the table's game pixels.
  if (auto icon = SmallImage::st().imgNew.get(id); icon && icon->img)
    return idiv(icon->img->height, mGraphics::zoomLevel());
  return 0;
}

int statusIcon(const Char& c) {
  // The values 30 and 60 fall in none of the three ranges, so on those frames the blink gives way
  // to the usual icon, or to none.
  const int n = c.blinkCountdown;
  if (n >= 1 && n <= 29) return 1117;
  if (n >= 31 && n <= 59) return 1126;
  if (n >= 61 && n <= 89) return 1118;
  if (c.charID < 0) return -1;
  if (c.killCharId >= 0) return 1122;
  static constexpr int kPk[7] = {1123, 1124, 1121, 1240, 1241, 1123, 3410};
  if (c.cTypePk >= 1 && c.cTypePk <= 7) return kPk[c.cTypePk - 1];
  if (c.testCharId >= 1) return 1116;
  return -1;
}

}  // namespace

// Builds the block from the bottom up. headTopHeight is the distance from the feet to the top of
// what is drawn so far: each part adds its own height, draws at cy - headTopHeight, then adds a
// gap of 1. A new part must do the same or it will overlap its neighbours.
void Char::paintHeadTop(mGraphics& g) {
  headTopHeight = ch + 5;
  if (isWolf || isMoto || isNewMount) headTopHeight += 15;
  if (ID_HORSE >= 0)
    if (auto e = getPartEffect(ID_HORSE, true); e && e->isLoadData) headTopHeight += e->riderDy0;
  Char& own = gI();
  // The return comes after the base height is set, so headTopHeight is also fresh for an invisible
  // character.
  if (isInvisible && !me) return;
  const int line = mFont::tahoma_7().fontHeight;
  const mFont& shadow = mFont::tahoma_7_grey();
  // A name style outside the table takes the first font.
  const int style = specialForm >= 0 && specialForm <= 3 ? specialForm : 0;
  auto drawName = [&] {
    headTopHeight += line;
    const mFont& f =
        isNhanban ? st().nameFonts[static_cast<size_t>(style)]() : mFont::tahoma_7_blue1();
    f.drawString(g, cName, cx, cy - headTopHeight, mFont::kAlignCentre, shadow);
    headTopHeight += 1;
  };
  bool named = false;
  if (me) {
    if (GameScr::st().auto_ == 1) {
      headTopHeight += line;
      const auto& t = mResources::t();
      mFont::tahoma_7_yellow().drawString(
          g, GameScr::gI().standFireToggle ? t.autoStandLabel : t.autoFightLabel, cx,
          cy - headTopHeight, mFont::kAlignCentre, shadow);
      headTopHeight += 1;
    } else if (specialForm >= 1 || !(npcFocus || charFocus || mobFocus || itemFocus)) {
      drawName();
      named = true;
    }
  } else if (own.charFocus.get() == this) {
    headTopHeight += 5;
    // The bar is 26 wide, so starting at cx - 13 centres it over the character.
    paintHpBar(g, cx - 13, cy - headTopHeight);
    drawName();
    named = true;
  } else if (paintName) {
    drawName();
    named = true;
  }
  // Id 0 is no character's (the own one before its id arrives).
  if (own.charID != 0 && charID == -static_cast<int64_t>(own.charID)) {
    const mFont& f = st().nameFonts[static_cast<size_t>(style)]();
    headTopHeight += f.fontHeight;
    const auto& t = mResources::t();
    f.drawString(g, t.escortedByPrefix + " " + own.cName + " " + t.escortedBySuffix, cx,
                 cy - headTopHeight, mFont::kAlignCentre, shadow);
    headTopHeight += 1;
  }
  if (named && !cClanName.empty()) {
    headTopHeight += line - 1;
    // The name moves 5 to the right to make room for the icon on its left. For a name 40 wide, the
    // text runs from cx - 15 to cx + 25 and the icon is centred at cx - 22.
    const int dx = ctypeClan >= 1 ? 5 : 0;
    const mFont& white = mFont::tahoma_7_white();
    white.drawString(g, cClanName, cx + dx, cy - headTopHeight, mFont::kAlignCentre,
                     mFont::tahoma_7_blue());
    const int icon = ctypeClan == 3 ? 1215 : ctypeClan == 2 ? 1217 : ctypeClan == 4 ? 1216 : -1;
    if (icon >= 0)
      SmallImage::drawSmallImage(g, icon, cx - (7 - dx) - white.getWidth(cClanName) / 2,
                                 cy - headTopHeight + 1, 0, Graphics::kTopCentre);
    headTopHeight += 1;
  }
  if (const int icon = statusIcon(*this); icon >= 0) {
    headTopHeight += iconHeight(icon);
    SmallImage::drawSmallImage(g, icon, cx, cy - headTopHeight, 0, Graphics::kTopCentre);
    headTopHeight += 1;
  }
}

// The fill is the share of 26 units: 500 of 1000 gives 13. A very low value such as 10 of 1000
// would give 0 and is raised to 2, so a living character shows some colour. In states 5 and 14 the
// bar is empty.
void Char::paintHpBar(mGraphics& g, int x, int y) {
  // 64 bits: 26 x cHP overflows beyond 82 million; no maximum shows an empty fill.
  int64_t w = cMaxHP > 0 ? 26LL * cHP / cMaxHP : 0;
  if (statusMe == 5 || statusMe == 14 || cMaxHP <= 0)
    w = 0;
  else if (w < 2)
    w = 2;
  const int fill = w < 27 ? static_cast<int>(w) : 0;
  // mGraphics scales game pixels by the zoom level.
  g.setColor(0xFFFFFF);
  g.fillRect(x, y, 26, 4);
  g.setColor(classColor());
  g.fillRect(x, y, fill, 4);
  g.setColor(0x000000);
  g.drawRect(x, y, 26, 4);
}

void Char::paintPartyName(mGraphics& g) {
  if (!isInCamera()) return;
  // The focused character's name goes 5 higher, the same amount that paintHeadTop adds for the
  // health bar.
  const int lift = gI().charFocus.get() == this ? 10 : 5;
  mFont::tahoma_7_yellow().drawString(g, cName, cx,
                                      cy - ch - mFont::tahoma_7_green().fontHeight - lift,
                                      mFont::kAlignCentre, mFont::tahoma_7_grey());
}

}  // namespace qel
