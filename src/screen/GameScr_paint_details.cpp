// The item details panel: its place (centred in the game view, or beside the open window on a
// large touch screen) and frame, the header of the shown item (name by level, picture, stars),
// its detail lines and option list, and on the clan window's first tab the terms of opening the
// clan's next item level. The wraps of the shown item's texts are kept between frames, and so are
// the rows of its option list: a frame checks each option's template, value and state against
// them (no text is made) and paints the options in view alone, so an item of thousands of options
// costs a frame the rows in view.
#include <algorithm>
#include <array>
#include <climits>
#include <optional>

#include "host/GameCanvas.h"
#include "platform/GameError.h"
#include "platform/TarnuUtil.h"
#include "platform/Text.h"
#include "render/Image.h"
#include "render/SysTemFont.h"
#include "render/mFont.h"
#include "render/mGraphics.h"
#include "screen/GameScr.h"
#include "screen/GameScr_paint_kit.h"
#include "ui/Paint.h"
#include "ui/Scroll.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Clan.h"
#include "world/Item.h"
#include "world/ItemOption.h"
#include "world/ItemTemplate.h"
#include "world/NClass.h"
#include "world/SmallImage.h"

namespace qel {

namespace kit = paintkit;

namespace {

constexpr int kRow = 12;
constexpr int kOuter = 0x000000, kBorder = 0xCF9F38, kInner = 0x642200;
// The panel's place beside the window on a large touch screen, from the popup's corner; its
// width the popup's less kBesideInset.
constexpr int kBesideX = 175, kBesideY = 33, kBesideInset = 179, kBesideH = 138;
constexpr int kRowMarker = 942, kMountStar = 633;
constexpr int kGold = 0xFFD700;
constexpr int kEngineItem = 485, kExperienceOption = 65, kVitalityOption = 66;
constexpr int kCardItem = 12;

// The texts of the panel whose wraps are kept, by slot.
enum TextSlot { kName, kNameBlink, kNote, kLevel, kExpiry, kDescription, kHidden, kTextSlots };

}  // namespace

struct GameScr::DetailsWraps {
  struct Wrap {
    std::string text;
    const mFont* font = nullptr;
    int width = 0;
    std::vector<std::string> lines;
  };
  // An option's shown lines, kept while its template, value, form, font and width stay, and the
  // length of its plain text, which widens the panel.
  struct Option {
    std::shared_ptr<ItemOptionTemplate> tpl;
    int param = 0;
    bool shop = false, engine = false;
    const TextTable* language = nullptr;
    const mFont* font = nullptr;
    int width = 0;
    std::vector<std::string> lines;
    std::shared_ptr<ItemOptionTemplate> plainTpl;
    int plainParam = 0, plainUnits = 0;
  };
  // What an option's rows were laid out from (no template: it shows nothing).
  struct OptionKey {
    std::shared_ptr<ItemOptionTemplate> tpl;
    int param = 0;
    bool active = false;
  };
  // What every option's form, font and width depend on besides the option.
  struct ListStyle {
    const TextTable* language = nullptr;
    int width = 0, panelW = 0, upgrade = 0, typeUI = 0, sys = 0, type = 0, templateId = 0;
    bool byView = false, large = false, destiny = false;
    std::array<const mFont*, 7> fonts{};
    bool operator==(const ListStyle&) const = default;
  };
  // An option's block of rows in the list (its headers, then its lines) and its font.
  struct OptionRows {
    int64_t first = 0, rows = 0;
    const mFont* font = nullptr;
  };
  std::array<Wrap, kTextSlots> texts;
  std::vector<Option> options;
  std::vector<OptionKey> keys;  // one per option
  int64_t longest = 0;          // the longest plain text of an option, in UTF-16 units
  // The option list laid out in that style (none: not since the options changed).
  std::optional<ListStyle> laidOut;
  std::vector<OptionRows> rows;  // one per option
  int64_t listRows = 0;
  int hiddenAt = -1, levelAt = -1;  // the options the two headers come before (-1: none)
  int hiddenWidth = 0;              // the panel width the hidden options' header asks for
  // The name's width in the bold white font.
  std::string measured;
  const mFont* measuredFont = nullptr;
  int measuredWidth = 0;
};

namespace {

GameScr::DetailsWraps& wrapsOf(GameScr& scr) {
  if (!scr.detailsWraps) scr.detailsWraps = std::make_shared<GameScr::DetailsWraps>();
  return *scr.detailsWraps;
}

// The lines of a text of the panel wrapped at width, wrapped again only when it changed.
const std::vector<std::string>& wrapOf(GameScr::DetailsWraps& wraps, int slot, const mFont& font,
                                       std::string_view text, int width) {
  GameScr::DetailsWraps::Wrap& w = wraps.texts[static_cast<size_t>(slot)];
  const std::string_view bounded = kit::wrapped(text);
  if (w.font != &font || w.width != width || w.text != bounded) {
    w.text = std::string(bounded);
    w.font = &font;
    w.width = width;
    w.lines = font.wrapText(bounded, width);
  }
  return w.lines;
}

// The drawing colour of a system font, which every later user of the font draws in.
const mFont& tinted(mFont& font, uint32_t rgb) {
  if (font.f) {
    font.f->cl = SysTemFont::setColor(static_cast<int>(rgb & 0xFFFFFF));
    font.f->font.setColor(font.f->cl);
  }
  return font;
}

// The name's font by the item's level: a mount part's by its stars, any other item's by its
// upgrade; from zoom level 2 the highest levels share tahoma_7b_red2, its colour set at each use.
const mFont& nameFont(const Item& item, const GameScr& scr) {
  const int type = item.template_->type;
  if (ItemTemplate::isMountItem(type)) {
    const int v = item.sys;
    if (v <= 0) return mFont::tahoma_7b_white();
    if (v <= 3) return mFont::tahoma_7b_blue();
    if (v <= 7) return mFont::tahoma_7b_green();
    if (v <= 11) return mFont::tahoma_7b_yellow();
    if (v <= 14) return mFont::tahoma_7b_purple();
    return mFont::tahoma_7b_red3();
  }
  const int u = item.upgrade;
  if (u >= 1 && u <= 3) return mFont::tahoma_7b_blue();
  if (u >= 4 && u <= 7) return mFont::tahoma_7b_green();
  if (u >= 8 && u <= 11) return mFont::tahoma_7b_yellow();
  if (u >= 12 && u <= 14) return mFont::tahoma_7b_purple();
  const bool pictures = mGraphics::zoomLevel() < 2;
  if (u == 15 || u == 16) return pictures ? mFont::tahoma_7b_red() : mFont::tahoma_7b_red3();
  const auto& tints = scr.itemTextColors;
  if (pictures) {
    if (u == 17) return mFont::tahoma_7b_yellow();
    if (u == 18) return mFont::tahoma_7b_green();
    if (u == 19) return mFont::tahoma_7b_red();
    return mFont::tahoma_7b_white();
  }
  if (u == 17) return tinted(mFont::tahoma_7b_red2(), kGold);
  if (u == 18) return tinted(mFont::tahoma_7b_red2(), tints[1]);
  if (u == 19) return tinted(mFont::tahoma_7b_red2(), tints[2]);
  return tinted(mFont::tahoma_7b_red2(), tints[3]);
}

// The name line: a mount part's name and its stars, another item's name after its upgrade.
std::string nameLine(const Item& item) {
  const std::string_view name = kit::wrapped(item.template_->name);
  if (ItemTemplate::isMountItem(item.template_->type))
    return std::string(name) + " + " + std::to_string(int64_t{item.sys} + 1);
  if (item.upgrade >= 1) return "[+" + std::to_string(item.upgrade) + "] " + std::string(name);
  return std::string(name);
}

// The star row of an upgrade: the icon of the row (the first of two while the blink phase is
// set) and the extra half-step icon after it, -1 for none.
struct Stars {
  int row, extra;
};
Stars starsOf(int u, bool phase) {
  auto pick = [phase](int a, int b) { return phase ? a : b; };
  const bool odd = u % 2 != 0;
  if (u <= 0) return {633, -1};
  if (u <= 3) return {625, u == 3 ? 635 : -1};
  if (u <= 7) return {626, odd ? 636 : -1};
  if (u <= 11) return {pick(627, 628), odd ? pick(637, 638) : -1};
  if (u <= 14) return {pick(629, 630), odd ? pick(639, 640) : -1};
  if (u <= 16) return {pick(631, 632), odd ? pick(641, 642) : -1};
  if (u == 17) return {pick(628, 632), pick(638, 642)};
  if (u == 18) return {pick(626, 632), -1};
  if (u == 19) return {pick(631, 632), pick(641, 642)};
  return {pick(632, 633), odd ? pick(642, 634) : -1};
}

// A row of icons from (x + 12, y) 10 apart, as many as fit inside a panel w wide.
int64_t iconsInside(int64_t count, int w) {
  if (count <= 0 || w <= 12) return 0;
  return std::min<int64_t>(count, (static_cast<int64_t>(w) - 12 + 9) / 10);
}

// The class whose items a template id is (1 to 6), 0 for none.
int classOf(int id) {
  static constexpr int kExtra[6][5] = {{311, 375, 397, 552, 558}, {312, 376, 398, 553, 559},
                                       {313, 377, 399, 554, 560}, {314, 378, 400, 555, 561},
                                       {315, 379, 401, 556, 562}, {316, 380, 402, 557, 563}};
  for (int k = 1; k <= 6; ++k) {
    const int first = 40 + 9 * (k - 1);
    if (id >= first && id <= first + 8) return k;
    for (int e : kExtra[k - 1])
      if (id == e) return k;
  }
  return 0;
}

// The partner parts of the hidden options of an item type, as part-name indexes.
std::vector<int> partnersOf(int type) {
  switch (type) {
    case 0: return {6, 5};
    case 1: return {1};
    case 2: return {8, 7};
    case 3: return {4, 9};
    case 4: return {3, 9};
    case 5: return {6};
    case 6: return {5};
    case 7: return {2, 8};
    case 8: return {2, 7};
    case 9: return {4, 3};
    default: return {};
  }
}

// An entry of a text list, empty outside it.
const std::string& entry(const TextList& list, int64_t i) {
  static const std::string none;
  return i >= 0 && i < static_cast<int64_t>(list.size()) ? list[static_cast<size_t>(i)] : none;
}

// The font and the form (shop form or plain) of an option line.
struct OptionStyle {
  const mFont* font;
  bool shop;
};
OptionStyle optionStyle(const ItemOption& o, const Item& item) {
  const ItemOptionTemplate& t = *o.optionTemplate;
  const bool byView = item.isTypeUIShopView();
  const int u = item.upgrade;
  auto lit = [byView](bool on) {
    return OptionStyle{on ? &mFont::tahoma_7_green() : &mFont::tahoma_7_grey(), byView};
  };
  if (t.id == kExperienceOption) return {&mFont::tahoma_7_blue(), false};
  if (t.id == kVitalityOption) return {&mFont::tahoma_7_blue1(), false};
  switch (t.type) {
    case 0: return {&mFont::tahoma_7_blue1(), byView};
    case 1: return {&mFont::tahoma_7_green(), byView};
    case 2: return lit(item.typeUI == Item::kBodyUI && o.active);
    case 3: return lit(u >= 4);
    case 4: return lit(u >= 8);
    case 5: return lit(u >= 12);
    case 6: return lit(u >= 14);
    case 7: return lit(u >= 16);
    case 10: return lit(u >= 20);
    case 8:
      if (t.id == 85) return {&mFont::tahoma_7_yellow(), byView};
      return {&mFont::tahoma_7b_blue(), true};
    case 11: return lit(item.typeUI == Item::kDestinyUI && Char::gI().activeMenhCach);
    default: return {&mFont::tahoma_7_grey(), byView};
  }
}

// The shown lines of an option, wrapped again only when what they show changed.
const std::vector<std::string>& optionLines(GameScr::DetailsWraps::Option& e, const ItemOption& o,
                                            const OptionStyle& style, bool engine, int width) {
  const TextTable& t = mResources::t();
  if (e.tpl == o.optionTemplate && e.param == o.param && e.shop == style.shop &&
      e.engine == engine && e.language == &t && e.font == style.font && e.width == width)
    return e.lines;
  std::string text = style.shop ? o.getOptionShopString() : o.getOptionString();
  if (engine && o.optionTemplate->id == kExperienceOption)
    text = TarnuUtil::replace(text, t.EXP, t.MACHINE);
  if (engine && o.optionTemplate->id == kVitalityOption)
    text = TarnuUtil::replace(text, t.VITALITY, t.POWER);
  e.tpl = o.optionTemplate;
  e.param = o.param;
  e.shop = style.shop;
  e.engine = engine;
  e.language = &t;
  e.font = style.font;
  e.width = width;
  e.lines = style.font->wrapText(kit::wrapped(text), width);
  return e.lines;
}

// The length of an option's plain text in UTF-16 units, within the text bounds.
int plainUnits(GameScr::DetailsWraps::Option& e, const ItemOption& o) {
  if (e.plainTpl != o.optionTemplate || e.plainParam != o.param) {
    e.plainTpl = o.optionTemplate;
    e.plainParam = o.param;
    e.plainUnits = u16len(kit::wrapped(o.getOptionString()));
  }
  return e.plainUnits;
}

bool sameOption(const GameScr::DetailsWraps::OptionKey& k, const ItemOption* o) {
  if (!o || !o->optionTemplate) return !k.tpl;
  return k.tpl == o->optionTemplate && k.param == o->param && k.active == o->active;
}

// Takes the options anew (their keys and the longest plain text), dropping the layout of their
// rows, unless every option is the one the keys were taken from: a walk that makes no text.
void checkOptions(GameScr::DetailsWraps& wraps, const ItemOptions& options) {
  const bool same = options.withItems([&](const std::vector<std::shared_ptr<ItemOption>>& items) {
    if (items.size() != wraps.keys.size()) return false;
    for (size_t i = 0; i < items.size(); ++i)
      if (!sameOption(wraps.keys[i], items[i].get())) return false;
    return true;
  });
  if (same) return;
  const std::vector<std::shared_ptr<ItemOption>> items = options.snapshot();
  wraps.keys.assign(items.size(), {});
  wraps.options.resize(items.size());
  wraps.longest = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    const ItemOption* o = items[i].get();
    if (!o || !o->optionTemplate) continue;
    wraps.keys[i] = {o->optionTemplate, o->param, o->active};
    wraps.longest = std::max<int64_t>(wraps.longest, plainUnits(wraps.options[i], *o));
  }
  wraps.laidOut.reset();
}

// The header of the hidden options: their partner parts with the item's element.
std::string hiddenHeader(const Item& item) {
  const TextTable& t = mResources::t();
  std::string header = entry(t.hiddenOptionLabels, 0) + ": ";
  const std::string& element = entry(t.elementNames, item.sys);
  bool first = true;
  for (int part : partnersOf(item.template_->type)) {
    if (!first) header += ", ";
    header += entry(t.equipPartNames, part) + "(" + element + ")";
    first = false;
  }
  return header;
}

// Rows a wrapped text takes: its first line's and one more for each line after it.
int64_t rowsOf(const std::vector<std::string>& lines) {
  return std::max<int64_t>(1, static_cast<int64_t>(lines.size()));
}

// Lays the option list out in the style: each option's lines (wrapped again where what they show
// changed), its block of rows and font, and the two headers' places.
void layOutOptions(GameScr::DetailsWraps& wraps, Item& item,
                   const GameScr::DetailsWraps::ListStyle& style) {
  using DetailsWraps = GameScr::DetailsWraps;
  const mFont& white = mFont::tahoma_7_white();
  const std::vector<std::shared_ptr<ItemOption>> options = item.options->snapshot();
  const bool engine = item.template_->id == kEngineItem;
  wraps.keys.assign(options.size(), {});
  wraps.options.resize(options.size());
  wraps.rows.assign(options.size(), {});
  wraps.hiddenAt = wraps.levelAt = -1;
  wraps.hiddenWidth = 0;
  // The options after the hidden options' header wrap at the width it widens the panel to.
  int width = style.width;
  int64_t row = 0;
  for (size_t i = 0; i < options.size(); ++i) {
    DetailsWraps::OptionRows& r = wraps.rows[i];
    r.first = row;
    const ItemOption* o = options[i].get();
    if (!o || !o->optionTemplate) continue;
    wraps.keys[i] = {o->optionTemplate, o->param, o->active};
    const int kind = o->optionTemplate->type;
    if (wraps.hiddenAt < 0 && kind == 2) {
      const std::string header = hiddenHeader(item);
      row += rowsOf(wrapOf(wraps, kHidden, white, header, width));
      wraps.hiddenAt = static_cast<int>(i);
      wraps.hiddenWidth = static_cast<int>(
          std::min<int64_t>(INT_MAX, int64_t{white.getWidth(kit::line(header))} + 15));
      if (!style.large)
        width = std::max(style.panelW, wraps.hiddenWidth) - (style.panelW - style.width);
    }
    if (wraps.levelAt < 0 && kind >= 3 && kind <= 7) {
      ++row;
      wraps.levelAt = static_cast<int>(i);
    }
    const OptionStyle look = optionStyle(*o, item);
    const bool renamed = engine && (o->optionTemplate->id == kExperienceOption ||
                                    o->optionTemplate->id == kVitalityOption);
    row += rowsOf(optionLines(wraps.options[i], *o, look, renamed, width));
    r.rows = row - r.first;
    r.font = look.font;
  }
  wraps.listRows = row;
  wraps.laidOut = style;
}

// The price line of an item, and whether it is in clan coins.
std::optional<std::string> priceLine(const Item& it, bool& clanCoins) {
  const TextTable& t = mResources::t();
  const int ui = it.typeUI;
  auto priced = [](const std::string& pattern, int amount) {
    return TarnuUtil::replace(pattern, "#", kit::money(amount));
  };
  clanCoins = false;
  if (ui == Item::kBagUI || ui == Item::kBoxUI || ui == Item::kBodyUI || ui == Item::kStandUI ||
      ui == Item::kClanStoreUI)
    return priced(t.salePriceKinLine, it.saleCoinLock);
  const bool shop = it.isTypeUIShop() || ui == 7 || ui == 9 || ui == 14 || ui == 15 || ui == 32 ||
                    ui == Item::kClanShopUI;
  if (!shop) return std::nullopt;
  if (it.buyCoin >= 1) {
    clanCoins = ui == Item::kClanShopUI;
    return priced(clanCoins ? t.buyPriceClanCoinsLine : t.buyPriceCoinsLine, it.buyCoin);
  }
  if (it.buyCoinLock >= 1) return priced(t.buyPriceKinLine, it.buyCoinLock);
  if (it.buyGold >= 1) return priced(t.buyPriceGoldLine, it.buyGold);
  return std::nullopt;
}

// The end of the panel's paint: the marker of the selected row (not in touch mode on a canvas 320
// or more wide), and the scroll over the rows counted.
void endPanel(mGraphics& g, Scroll& scr, int x, int y, int w, int h) {
  const auto& s = GameScr::st();
  const auto& c = GameCanvas::st();
  if (s.indexRow >= 0 && (!c.isTouch || c.w < 320))
    SmallImage::drawSmallImage(g, kRowMarker, x + 1,
                               static_cast<int>(y + int64_t{kRow} * s.indexRow + 5), 0,
                               Graphics::kTopLeft);
  scr.setStyle(s.indexRowMax, kRow, x, y + 2, w, h - 4, true, 1);
}

// Whether every drawn line of the hint lies inside the inner fill of the box (x, y, w, h), its
// lines centred from (x + w / 2, top) down.
bool hintInside(const mFont& font, const std::vector<std::string>& lines,
                const std::array<int, 4>& box, int top, const GameScr::TextView& view) {
  const auto [x, y, w, h] = box;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int64_t at = top + int64_t{kRow} * static_cast<int64_t>(i);
    if (!view.shows(at)) continue;
    const int64_t width = font.getWidth(kit::line(lines[i]));
    if (width + 6 > w || at < y + 2 || at + 2 * int64_t{font.fontHeight} > int64_t{y} + h)
      return false;
  }
  return true;
}

}  // namespace

void GameScr::placeInfoPanel() {
  auto& s = st();
  if (!GameCanvas::st().isTouchControlLargeScreen) return;
  if (s.isPaintClan && s.indexMenu == 0) return;
  s.inforX = s.popupX + kBesideX;
  s.inforY = s.popupY + kBesideY;
  s.inforW = s.popupW - kBesideInset;
  s.inforH = kBesideH;
  if (s.isPaintTrade && s.indexMenu == 0) {
    s.inforX = s.popupX + 3 * s.indexSize + 6;
    s.inforW = s.popupW - 6 * s.indexSize - 11;
  }
  if (s.isPaintInfoMe) {
    if (s.indexMenu == 4) {
      s.inforX = s.popupX + 33;
      s.inforY = s.popupY + 87;
      s.inforW = s.popupW - 67;
      s.inforH = 75;
    } else if (s.indexMenu >= 5) {
      s.inforH = 161;
    }
  }
}

std::optional<std::array<int, 4>> GameScr::detailsCover() {
  const auto& s = st();
  // paintItemInfo paints the frame at the place placeInfoPanel gives, as the placeholder or
  // the open panel, when no other window's painter can end the block before it.
  if (!s.occludeUnderWindows || !GameCanvas::st().isTouchControlLargeScreen || isSmallUI() ||
      !isOpenUI() || s.isPaintInfoMe || s.isPaintTrade || s.isPaintClan || windowsOpen() != 1)
    return std::nullopt;
  const int x = s.popupX + kBesideX, y = s.popupY + kBesideY, w = s.popupW - kBesideInset;
  const int h = kBesideH;
  if (w < 0) return std::nullopt;
  return std::array<int, 4>{x - 2, y - 2, w + 5, h + 5};
}

void GameScr::paintInfoFrame(mGraphics& g) {
  resetTranslate(g);
  const auto& s = st();
  const int x = s.inforX, y = s.inforY, w = s.inforW, h = s.inforH;
  g.setColor(kOuter);
  Paint::fillAround(g, x - 2, y - 2, w + 5, h + 5, x, y, w, h);  // the inner fill covers the rest
  g.setColor(kBorder);
  g.drawRect(x - 1, y - 1, w + 2, h + 2);
  g.setColor(kInner);
  g.fillRect(x, y, w, h);
}

void GameScr::wrappedLine(mGraphics& g, int slot, const mFont& font, std::string_view text, int x,
                          const TextView& view) {
  paintWrapped(g, font, wrapOf(wrapsOf(*this), slot, font, text, wrapWidth()), x, textY,
               mFont::kAlignLeft, view);
}

void GameScr::paintItemInfo(mGraphics& g) {
  auto& s = st();
  const auto& c = GameCanvas::st();
  if (s.isPaintItemInfo) kit::note("paintItemInfo");
  // The placeholder box: its frame and the hint inside.
  const bool placeholder =
      c.isTouchControlLargeScreen && !isSmallUI() && (isOpenUI() || isPaintPopup() || isPaintUI());
  if (placeholder) placeInfoPanel();
  const std::array<int, 4> box{s.inforX, s.inforY, s.inforW, s.inforH};
  const mFont& hintFont = mFont::tahoma_7_white();
  const std::vector<std::string> hint =
      placeholder ? hintFont.wrapText(kit::wrapped(mResources::t().selectItemHint), wrapWidth())
                  : std::vector<std::string>{};
  const int hintY = s.inforY + s.inforH / 2 - 20;
  const TextView boxView{s.inforY, s.inforH, 0};
  auto paintPlaceholder = [&] {
    const std::array<int, 4> now{s.inforX, s.inforY, s.inforW, s.inforH};
    s.inforX = box[0], s.inforY = box[1], s.inforW = box[2], s.inforH = box[3];
    paintInfoFrame(g);
    resetTranslate(g);
    paintWrapped(g, hintFont, hint, s.inforX + s.inforW / 2, hintY, mFont::kAlignCentre, boxView);
    s.inforX = now[0], s.inforY = now[1], s.inforW = now[2], s.inforH = now[3];
  };
  if (!s.isPaintItemInfo || !infoItem || !infoItem->template_) {
    if (placeholder) paintPlaceholder();
    return;
  }
  const std::shared_ptr<Item> item = infoItem;
  std::shared_ptr<Item> shown = item;
  // The previews, made anew each frame: the next upgrade level, or the item after the
  // conversion.
  const int type = item->template_->type;
  if (s.isUpgradePreview && item->upgrade != item->getUpMax() && s.indexMenu == 0)
    shown = ItemTemplate::isDestinyItem(type) ? item->viewNextMenhCach(item->upgrade + 1)
                                              : item->viewNext(item->upgrade + 1);
  if (s.isPaintConvert && s.indexMenu == 0 && s.indexTitle == 1 &&
      ItemTemplate::isEquipment(shown->template_->type) && shown->upgrade == 0) {
    const auto from = kit::slot(s.arrItemConvert, 0), to = kit::slot(s.arrItemConvert, 1);
    if (from && to && from->template_ && to->template_ &&
        from->template_->type == to->template_->type &&
        to->template_->level >= from->template_->level)
      shown = item->viewNext(from->upgrade);
  }
  resetTranslate(g);
  DetailsWraps& wraps = wrapsOf(*this);
  int64_t w = s.inforW, h = s.inforH;
  if (!c.isTouchControlLargeScreen) {
    if (shown->expires != 0 && shown->options && shown->options->size() > 0) {
      checkOptions(wraps, *shown->options);
      if (wraps.longest > w / 5) w = 5 * wraps.longest;
    }
    const mFont& bold = mFont::tahoma_7b_white();
    const std::string_view name = kit::wrapped(item->template_->name);
    if (wraps.measuredFont != &bold || wraps.measured != name) {
      wraps.measured = std::string(name);
      wraps.measuredFont = &bold;
      wraps.measuredWidth = bold.getWidth(name);
    }
    w = std::max<int64_t>(w, int64_t{wraps.measuredWidth} + 10);
  }
  w = std::min<int64_t>(w, c.w - 4);
  h = std::min<int64_t>(h, c.h - 4);
  s.inforW = static_cast<int>(w);
  s.inforH = static_cast<int>(h);
  s.inforX = static_cast<int>(s.gW / 2 - w / 2);
  s.inforY = static_cast<int>(s.gH / 2 - h / 2);
  placeInfoPanel();
  s.inforX = std::max(s.inforX, 2);
  s.inforY = std::max(s.inforY, 2);
  // The placeholder is painted only where the details frame painted next would not cover it all.
  if (placeholder && !(box == std::array<int, 4>{s.inforX, s.inforY, s.inforW, s.inforH} &&
                       hintInside(hintFont, hint, box, hintY, boxView)))
    paintPlaceholder();
  paintInfoFrame(g);
  const int x = s.inforX, y = s.inforY;
  if (s.isPaintClan && s.indexMenu == 0) {
    paintClanUnlock(g, x, y,
                    TextView{y + 2, s.inforH - 4, need(s.scrInfo, "no details scroll").cmy});
    return;
  }
  Scroll& scr = need(s.scrInfo, "no details scroll");
  const int pw = s.inforW, ph = s.inforH;
  // The name's top three rows below the panel's top, where its fill starts under the border.
  kit::listClip(g, scr, x, y + 2, pw, ph - 2, y + 3, y - 1);
  const TextView view{y + 2, ph - 4, scr.cmy};
  paintDetailsHeader(g, *shown, x, y, pw, ph, view);
  paintDetailLines(g, *shown, x, view);
  endPanel(g, scr, x, y, pw, ph);
}

void GameScr::paintDetailsHeader(mGraphics& g, Item& item, int x, int y, int w, int h,
                                 const TextView& view) {
  auto& s = st();
  s.indexRowMax = 3;
  textY = y + 3;
  const int type = item.template_->type;
  const bool mount = ItemTemplate::isMountItem(type);
  const mFont& font = nameFont(item, *this);
  if (item.img) {
    const int z = mGraphics::zoomLevel();
    g.drawRegion(item.img, 0, 0, item.img->getWidth() / z, item.img->getHeight() / z, 0, x + w / 2,
                 textY + h - 10, Graphics::kBottomCentre);
  }
  const std::string name = nameLine(item);
  const int nameY = textY;
  wrappedLine(g, kName, font, name, x + 8, view);
  if (item.upgrade >= 15 && mGraphics::zoomLevel() >= 2 && !s.isStarBlink && !mount) {
    // The name again in white over the first, so that it flashes with the stars; it takes no
    // rows of its own.
    const int after = textY, rows = s.indexRowMax;
    textY = nameY;
    wrappedLine(g, kNameBlink, mFont::tahoma_7b_white(), name, x + 8, view);
    textY = after;
    s.indexRowMax = rows;
  }
  if (ItemTemplate::isEquipment(type)) {
    textY += kRow;
    ++s.indexRowMax;
    if (GameCanvas::st().gameTick % 5 == 0) s.isStarBlink = !s.isStarBlink;
    const Stars stars = starsOf(item.upgrade, s.isStarBlink);
    const int64_t n = item.upgrade / 2 + 1;
    const int64_t shownIcons = iconsInside(n, w);
    for (int64_t i = 0; i < shownIcons; ++i)
      SmallImage::drawSmallImage(g, stars.row, static_cast<int>(x + 12 + 10 * i), textY + 5, 0,
                                 Graphics::kCentre);
    if (stars.extra >= 0 && n >= 0 && iconsInside(n + 1, w) == n + 1)
      SmallImage::drawSmallImage(g, stars.extra, static_cast<int>(x + 12 + 10 * n), textY + 5, 0,
                                 Graphics::kCentre);
  } else if (mount) {
    textY += kRow;
    const int64_t shownIcons = iconsInside(int64_t{item.sys} + 1, w);
    for (int64_t i = 0; i < shownIcons; ++i)
      SmallImage::drawSmallImage(g, kMountStar, static_cast<int>(x + 12 + 10 * i), textY + 5, 0,
                                 Graphics::kCentre);
  }
}

void GameScr::paintDetailLines(mGraphics& g, Item& item, int x, const TextView& view) {
  auto& s = st();
  const TextTable& t = mResources::t();
  const Char& me = Char::gI();
  const ItemTemplate& tpl = *item.template_;
  const int type = tpl.type;
  const bool large = GameCanvas::st().isTouchControlLargeScreen;
  const int tx = x + 8;
  const mFont& white = mFont::tahoma_7_white();
  const mFont& red = mFont::tahoma_7_red();
  const mFont& yellow = mFont::tahoma_7_yellow();
  auto count = [&] {
    if (s.indexRowMax < INT_MAX) ++s.indexRowMax;
  };
  auto single = [&](const mFont& font, std::string_view text, bool counted) {
    textY += kRow;
    if (view.shows(textY)) font.drawString(g, kit::line(text), tx, textY, mFont::kAlignLeft);
    if (counted) count();
  };
  auto wrapped = [&](int slot, const mFont& font, std::string_view text, bool counted) {
    textY += kRow;
    wrappedLine(g, slot, font, text, tx, view);
    if (counted) count();
  };
  // Screens other than the large touch ones widen the panel from the next frame.
  auto widen = [&](const mFont& font, std::string_view text, int extra) {
    if (!large)
      s.inforW = static_cast<int>(
          std::max<int64_t>(s.inforW, int64_t{font.getWidth(kit::line(text))} + extra));
  };
  // Deliberate: the template id and the item's place show for every item and take no row.
  single(white, "ItemID: " + std::to_string(tpl.id), false);
  single(white, "indexUI: " + std::to_string(item.indexUI), false);
  single(white, item.isLock ? t.lockedLabel : t.unlockedLabel, false);
  if (ItemTemplate::isEquipment(type) || ItemTemplate::isMountItem(type)) {
    const std::string* note = type == 12       ? &t.specialUpgradeNote
                              : tpl.level < 10 ? &t.cannotUpgradeNote
                              : ItemTemplate::isSmithEquipment(type)
                                  ? (item.upgrade == 0 ? &t.notUpgradedNote : nullptr)
                                  : &t.cannotUpgradeNote;
    if (note) wrapped(kNote, white, *note, true);
  }
  if (tpl.gender == 0 || tpl.gender == 1)
    single(me.cgender == tpl.gender ? white : red, entry(t.genderRequirementLines, tpl.gender),
           true);
  if (me.clevel != -1)
    wrapped(kLevel, tpl.level <= me.clevel ? white : red,
            t.levelRequiredLabel + " " + std::to_string(tpl.level), false);
  const int own = me.nClass ? me.nClass->classId : -1;
  if (const int k = classOf(tpl.id); k != 0) {
    if (const auto cls = kit::slot(s.nClasss, k))
      single(own == k ? white : red, t.classLabel + " " + cls->name, true);
  }
  if (!ItemTemplate::isMountItem(type) && tpl.id >= 420 && tpl.id <= 422) {
    const int k = tpl.id - 419;
    single((own + 1) / 2 == k && own >= 1 ? white : red, entry(t.elementAttributeLines, k), true);
  }
  if (item.expires >= 1) {
    const int ui = item.typeUI;
    const bool shopForm = item.isTypeUIShop() || ui == 7 || ui == 9 || ui == 14 || ui == 15 ||
                          ui == 32 || ui == Item::kClanShopUI || ui == Item::kClanStoreUI;
    const std::string text =
        t.expiryLabel + ": " + (shopForm ? item.getExpiresShopString() : item.getExpiresString());
    wrapped(kExpiry, yellow, text, true);
    widen(mFont::tahoma_7(), text, 10);
  }
  if (!tpl.description.empty()) wrapped(kDescription, white, tpl.description, true);
  bool clanCoins = false;
  if (const auto price = priceLine(item, clanCoins)) {
    single(yellow, *price, true);
    if (clanCoins) widen(mFont::tahoma_7(), *price, 10);
  }
  if (type == ItemTemplate::kMount)
    single(yellow, t.Level + ": " + std::to_string(int64_t{item.upgrade} + 1), true);
  if (ItemTemplate::isEquipment(type) && item.sys > 0 &&
      item.sys < static_cast<int>(t.elementAttributeLines.size()))
    single(mFont::tahoma_7_blue1(), t.elementAttributeLines[static_cast<size_t>(item.sys)], true);
  if (item.expires != 0 && item.options && item.options->size() > 0)
    paintOptionLines(g, item, x, view);
  if (s.isPaintLatHinh) {
    const auto& values = s.textSprin;
    if (tpl.id == kCardItem && s.indexSelect >= 0 &&
        s.indexSelect < static_cast<int>(values.size()))
      single(red,
             TarnuUtil::numberToString(kit::line(values[static_cast<size_t>(s.indexSelect)])) +
                 " " + t.YEN,
             false);
    if (ItemTemplate::isSmithEquipment(type)) single(yellow, t.maxOptionsText, false);
    count();
  }
}

void GameScr::paintOptionLines(mGraphics& g, Item& item, int x, const TextView& view) {
  auto& s = st();
  const TextTable& t = mResources::t();
  DetailsWraps& wraps = wrapsOf(*this);
  const int tx = x + 8;
  const bool large = GameCanvas::st().isTouchControlLargeScreen;
  const mFont& white = mFont::tahoma_7_white();
  checkOptions(wraps, *item.options);
  DetailsWraps::ListStyle style;
  style.language = &t;
  style.width = wrapWidth();
  style.panelW = s.inforW;
  style.upgrade = item.upgrade;
  style.typeUI = item.typeUI;
  style.sys = item.sys;
  style.type = item.template_->type;
  style.templateId = item.template_->id;
  style.byView = item.isTypeUIShopView();
  style.large = large;
  style.destiny = Char::gI().activeMenhCach;
  style.fonts = {&white,
                 &mFont::tahoma_7_blue(),
                 &mFont::tahoma_7_blue1(),
                 &mFont::tahoma_7_green(),
                 &mFont::tahoma_7_grey(),
                 &mFont::tahoma_7_yellow(),
                 &mFont::tahoma_7b_blue()};
  if (wraps.laidOut != style) layOutOptions(wraps, item, style);
  // The rows of the list, from 0, are painted 12 apart from one row below where the list starts;
  // only the options whose rows the view can show are walked.
  const int64_t base = textY, rowsBefore = s.indexRowMax;
  auto rowAt = [&](int64_t y) { return (y - base) / kRow - (y < base ? 1 : 0); };
  const int64_t firstShown = rowAt(int64_t{view.top} + view.cmy - 2 * kRow) - 2;
  const int64_t lastShown = rowAt(int64_t{view.top} + view.cmy + view.height + kRow) + 1;
  const auto& rows = wraps.rows;
  auto it = std::partition_point(rows.begin(), rows.end(), [&](const DetailsWraps::OptionRows& r) {
    return r.first + r.rows <= firstShown;
  });
  for (; it != rows.end() && it->first <= lastShown; ++it) {
    if (it->rows == 0) continue;
    const int i = static_cast<int>(it - rows.begin());
    textY = static_cast<int>(base + kRow * it->first);
    if (i == wraps.hiddenAt) {
      textY += kRow;
      paintWrapped(g, white, wraps.texts[kHidden].lines, tx, textY, mFont::kAlignLeft, view);
    }
    if (i == wraps.levelAt) {
      textY += kRow;
      if (view.shows(textY))
        white.drawString(g, entry(t.hiddenOptionLabels, 1), tx, textY, mFont::kAlignLeft);
    }
    textY += kRow;
    paintWrapped(g, *it->font, wraps.options[static_cast<size_t>(i)].lines, tx, textY,
                 mFont::kAlignLeft, view);
  }
  // Drawn or not, every row is counted and takes its place.
  textY = static_cast<int>(base + kRow * wraps.listRows);
  s.indexRowMax = static_cast<int>(std::min<int64_t>(INT_MAX, rowsBefore + wraps.listRows));
  if (!large && wraps.hiddenAt >= 0) s.inforW = std::max(s.inforW, wraps.hiddenWidth);
}

void GameScr::paintClanUnlock(mGraphics& g, int x, int y, const TextView& view) {
  auto& s = st();
  const auto clan = Char::st().clan;
  if (!clan) return;
  textY = y - 9;
  s.indexRowMax = 2;
  Scroll& scr = need(s.scrInfo, "no details scroll");
  const int w = s.inforW, h = s.inforH;
  kit::listClip(g, scr, x, y + 2, w, h - 2, y + 3, y - 1);
  const TextLists& rows = mResources::t().clanUnlockTerms;
  // A clan with every level open (or a count the table lacks) shows the frame alone.
  if (clan->itemLevel >= 0 && clan->itemLevel < static_cast<int>(rows.size())) {
    const TextList& row = rows[static_cast<size_t>(clan->itemLevel)];
    const mFont& white = mFont::tahoma_7_white();
    s.inforW = white.getWidth(entry(row, 1)) + 10;
    for (int k = 0; k < 2; ++k) {
      textY += kRow;
      if (view.shows(textY)) white.drawString(g, entry(row, k), x + 8, textY, mFont::kAlignLeft);
    }
  }
  endPanel(g, scr, x, y, w, h);
}

}  // namespace qel
