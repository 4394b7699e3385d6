// The window painters of the in-game screen over any world: the input chooses the open windows,
// their tab, focus, selection, row and scroll, the zoom and the touch flags; the dispatcher's
// messages fill the seeded world; then raw fields that no message can carry (32-bit levels,
// elements, quantities and prices, extreme and negative values, long names and option lists,
// template and icon ids of any value, arrays of odd lengths) are written; then three frames are
// updated and painted. No failure may escape the paint and no frame may run without end.
//
// The details panel (its item, size and scroll, previews, the clan's levels, the card values)
// and the alert (up to 10,000 lines, tagged or not) join through the window bits and the raw
// writes 22 to 30; the list windows (lists of up to 20,000 entries, rows of the other kind,
// zone arrays of unequal lengths, negative sizes and levels, long names) through raw write 42
// (they are past the window bits) and the raw writes 47 to 52.
//
// Input: a 12-byte header (window bits 0 to 31, tab, focus, 16-bit selection, row, 16-bit
// scroll offset, flags: zoom 2, touch, touch controls, large screen, small screen, English),
// a 16-bit big-endian length and that many bytes of messages (as the dispatcher's target), then
// raw writes of five bytes each (an operation byte and a 32-bit big-endian value; with the
// operation's top bit set the value is one of the edge values below, chosen by its low byte).
//
// The personal panel's tabs read the viewed character (the own, another player with 20 worn
// items, or none), its arrays of any length, part and appearance ids of any value, the part and
// effect tables, the slot corners (cut after the opener set them), the beast's monster and the
// own class's skills, through the raw writes 31 to 41.
//
// The working windows read their holders (lists 12 to 15 and raw write 43), the upgrade tables
// of any length and value, the success effect and the crafting slots through the raw writes 42
// to 46.
//
// The clan window's tabs and the task window read the clan record, up to 5,000 members, up to
// 300 beasts, a main task of unequal arrays and orders of any kind through the raw writes 53 to
// 58 (58 opens the task window). The auto-play settings panel and the lucky draw open through
// raw write 59 (the trade and the card board through the window bits); the four read the raw
// writes 60 to 62.
//
// Later windows add their flag to kWindows and their fields to the raw writes.
#include <climits>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "autoplay/Code.h"
#include "driver/DispatchInput.h"
#include "driver/PaintFrames.h"
#include "fixture/ItemWindowsFixture.h"
#include "fixture/WorldFixture.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Slot.h"
#include "render/Display.h"
#include "render/mFont.h"
#include "screen/GameScr.h"
#include "ui/Scroll.h"
#include "ui/mResources.h"
#include "world/Char.h"
#include "world/Clan.h"
#include "world/Clan_ThanThu.h"
#include "world/DunItem.h"
#include "world/EffectCharPaint.h"
#include "world/Friend.h"
#include "world/Item.h"
#include "world/ItemStands.h"
#include "world/ItemTemplate.h"
#include "world/Member.h"
#include "world/Mob.h"
#include "world/NClass.h"
#include "world/Part.h"
#include "world/PartImage.h"
#include "world/Party.h"
#include "world/Ranked.h"
#include "world/Skill.h"
#include "world/SkillOption.h"
#include "world/SkillOptionTemplate.h"
#include "world/SkillTemplate.h"
#include "world/Task.h"
#include "world/TaskOrder.h"

namespace {

using namespace qel;
using ItemArray = std::vector<std::shared_ptr<Item>>;
namespace windows = test::windows;

// The windows the input can open, by bit.
struct Opening {
  const char* name;
  bool GameScrState::*flag;
};
constexpr Opening kWindows[] = {
    {"medicine shop", &GameScrState::isPaintStack},
    {"bound medicine shop", &GameScrState::isPaintStackLock},
    {"food shop", &GameScrState::isPaintGrocery},
    {"bound food shop", &GameScrState::isPaintGroceryLock},
    {"store and online shop", &GameScrState::isPaintStore},
    {"elite shop", &GameScrState::isPaintEliteShop},
    {"weapon shop", &GameScrState::isPaintWeapon},
    {"hat shop", &GameScrState::isPaintNonNam},
    {"box", &GameScrState::isPaintBox},
    {"gem roasting", &GameScrState::isPaintGemRoast},
    {"gem extraction", &GameScrState::isPaintGemExtract},
    {"consignment sale", &GameScrState::isPaintAuctionSale},
    {"auction", &GameScrState::isPaintAuctionBuy},
    {"personal panel", &GameScrState::isPaintInfoMe},
    {"trade", &GameScrState::isPaintTrade},
    {"stone training", &GameScrState::isPaintUpPearl},
    {"stone split", &GameScrState::isPaintSplit},
    {"auto-play delete list", &GameScrState::isPaintDelItem},
    {"auto-play pick-up list", &GameScrState::isPaintPickItem},
    {"item details", &GameScrState::isPaintItemInfo},
    {"zone list", &GameScrState::isPaintZone},
    {"alert", &GameScrState::isPaintAlert},
    {"conversion", &GameScrState::isPaintConvert},
    {"clan", &GameScrState::isPaintClan},
    {"card flip", &GameScrState::isPaintLatHinh},
    {"next-level preview", &GameScrState::isUpgradePreview},
    {"upgrade", &GameScrState::isPaintUpGrade},
    {"breakthrough", &GameScrState::isPaintDotPha},
    {"refine", &GameScrState::isPaintTinhLuyen},
    {"gem leveling", &GameScrState::isPaintLuyenNgoc},
    {"socketing", &GameScrState::isPaintSocket},
    {"crafting", &GameScrState::isPaintKhamNgoc},
};
// The windows past the 32 window bits, opened by raw write 42.
constexpr Opening kMoreWindows[] = {
    {"hand-in", &GameScrState::isPaintDelivery},
    {"transfer", &GameScrState::isPaintDichChuyen},
    {"essence", &GameScrState::isPaintLuyenThach},
    {"party", &GameScrState::isPaintParty},
    {"find party", &GameScrState::isPaintFindParty},
    {"friends", &GameScrState::isPaintFriend},
    {"zone players", &GameScrState::isPaintCharInMap},
    {"versus list", &GameScrState::isPaintDunList},
    {"ranking", &GameScrState::isPaintRankedList},
};

// The rows a party list message carries.
constexpr int kPartyRows = 6;

constexpr int64_t kEdges[] = {0,         1,
                              -1,        2,
                              3,         4,
                              16,        17,
                              20,        21,
                              29,        30,
                              33,        34,
                              60,        10,
                              11,        5000,
                              4999,      INT32_MAX,
                              INT32_MIN, INT32_MAX - 1,
                              INT16_MAX, INT16_MIN,
                              255,       256,
                              10'000,    2'500'750};

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  size_t left() const { return size_ - at_; }
  uint8_t u8() { return at_ < size_ ? data_[at_++] : 0; }
  int32_t i32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | u8();
    return static_cast<int32_t>(v);
  }
  int16_t i16() { return static_cast<int16_t>(u8() << 8 | u8()); }
  const uint8_t* here() const { return data_ + at_; }
  void skip(size_t n) { at_ += std::min(n, left()); }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// The raw writes: a chosen item, list or field of the windows' world.
struct Writer {
  std::shared_ptr<Item> item;  // the item the item writes act on
  std::shared_ptr<Item> last;  // the one picked before it
  int list = 0;                // the list the length and pick writes act on
  std::shared_ptr<Char> other = stranger();
  int slotCut = -1;  // the slot corners kept after the opener; -1 all

  // Another player with 20 worn items and no beast entries.
  static std::shared_ptr<Char> stranger() {
    auto c = std::make_shared<Char>();
    c->charID = 77;
    c->arrItemBody.resize(20);
    for (int i = 0; i < 20; ++i) {
      c->arrItemBody[static_cast<size_t>(i)] = windows::item(100 + i, i % 16, i);
      c->arrItemBody[static_cast<size_t>(i)]->indexUI = i;
    }
    c->arrItemViThu.clear();
    return c;
  }
  Char& viewed() {
    const auto c = GameScr::st().currentCharViewInfo;
    return c ? *c : *other;
  }
  ItemArray* arrayOf(int k) {
    auto& s = GameScr::st();
    Char& me = Char::gI();
    if (k >= 8 && k < 12) {
      Char& c = viewed();
      ItemArray* const panel[] = {&c.arrItemBody, &c.arrItemMounts, &c.arrItemViThu,
                                  &c.arrItemMenhCach};
      return panel[k - 8];
    }
    if (k >= 12 && k < 16) {
      ItemArray* const work[] = {&s.arrItemUpGrade, &s.arrItemSplit, &s.arrItemUpPeal,
                                 &s.arrItemConvert};
      return work[k - 12];
    }
    switch (k % 7) {
      case 0: return &me.arrItemBag;
      case 1: return &me.arrItemBox;
      case 2: return &s.arrItemStack;
      case 3: return &s.arrItemGrocery;
      case 4: return &s.arrItemFashion;
      case 5: return &s.arrItemStackLock;
      default: return &s.arrItemGroceryLock;
    }
  }
  // Gives a list window's list n entries: the party (members on the map or not; at most the six
  // rows of the party message), the parties found, the friends, the enemies, the map's characters
  // (clones among them), the matches, the ranking, or matches and ranked rows mixed.
  static void fillList(int which, int n, int32_t v) {
    auto& s = GameScr::st();
    auto name = [](int i) { return "Tên " + std::to_string(i); };
    switch (which) {
      case 0:
        s.vParty.removeAllElements();
        for (int i = 0; i < n % (kPartyRows + 1); ++i) {
          auto p = std::make_shared<Party>(i % 9 - 1, v, name(i), v >> 8);
          if (i % 3) p->c = std::make_shared<Char>();
          s.vParty.addElement(p);
        }
        break;
      case 1:
        s.vPtMap.removeAllElements();
        for (int i = 0; i < n; ++i)
          s.vPtMap.addElement(std::make_shared<Party>(i % 7, v, name(i), -i));
        break;
      case 2:
      case 3: {
        auto& list = which == 2 ? s.vFriend : s.vEnemies;
        list.removeAllElements();
        for (int i = 0; i < n; ++i)
          list.addElement(std::make_shared<Friend>(name(i), static_cast<int8_t>((i + v) % 7 - 1)));
        break;
      }
      case 4:
        s.vCharInMap.removeAllElements();
        for (int i = 0; i < n; ++i) {
          auto c = std::make_shared<Char>();
          c->cName = name(i);
          c->charID = i + v;
          c->clevel = v;
          c->isNhanban = i % 4 == 3;
          c->statusMe = i % 15;
          s.vCharInMap.addElement(c);
        }
        break;
      default:
        s.vList.removeAllElements();
        for (int i = 0; i < n; ++i) {
          if (which == 5 || (which == 7 && i % 2)) {
            auto d = std::make_shared<DunItem>();
            d->name1 = name(i);
            d->name2 = name(-i);
            s.vList.addElement(d);
          } else {
            auto r = std::make_shared<Ranked>();
            r->name = name(i);
            r->rank = v - i;
            r->text2 = name(v);
            s.vList.addElement(r);
          }
        }
        break;
    }
  }
  void apply(int op, int64_t v) {
    auto& s = GameScr::st();
    Char& me = Char::gI();
    const int32_t v32 = static_cast<int32_t>(v);
    switch (op) {
      case 0: list = static_cast<int>(v & 0xFF); break;
      case 1: {  // pick entry v of the list (the stands' items after the arrays)
        if (list % 8 == 7 && list < 8) {
          const auto& stands = s.arrItemStands;
          if (!stands.empty()) {
            auto e = stands[static_cast<size_t>(v & 0xFFFF) % stands.size()];
            item = e ? e->item : nullptr;
          }
          break;
        }
        ItemArray& a = *arrayOf(list);
        last = item;
        if (!a.empty()) item = a[static_cast<size_t>(v & 0xFFFF) % a.size()];
        break;
      }
      case 2: {  // the list's length, odd lengths included
        const size_t n = static_cast<size_t>(v & 0x7FF);
        if (list % 8 == 7 && list < 8) {
          s.arrItemStands.resize(n);
          s.arrItemStandsHeld = (v & 0x800) != 0;
        } else {
          ItemArray& a = *arrayOf(list);
          const size_t old = a.size();
          a.resize(n);
          for (size_t i = old; i < n; ++i)
            if (i % 3 != 1)
              a[i] = windows::item(static_cast<int>(i % 500), static_cast<int>(i % 40),
                                   static_cast<int>(i % 24), i % 2 == 0, 1 + i % 4);
        }
        break;
      }
      case 3:
        if (item) item->upgrade = v32;
        break;
      case 4:
        if (item) item->sys = v32;
        break;
      case 5:
        if (item) item->quantity = v32;
        break;
      case 6:
        if (item) item->buyCoin = item->buyCoinLock = item->buyGold = item->saleCoinLock = v32;
        break;
      case 7:
        if (item) item->indexUI = v32;
        break;
      case 8:
        if (item) item->indexFrame = v32;
        break;
      case 9:
        if (item) item->isLock = v & 1;
        break;
      case 10:  // a template of any type and icon id, or none
        if (item)
          item->template_ = v & 0x1000000
                                ? nullptr
                                : std::make_shared<ItemTemplate>(
                                      static_cast<int16_t>(v >> 8), static_cast<int8_t>(v >> 16), 0,
                                      "Vật", "", 0, static_cast<int16_t>(v), 0, false);
        break;
      case 11:  // up to 5,000 options of the ids the painters read, of every kind, or none
        if (item) {
          if (v < 0) {
            item->options.reset();
            break;
          }
          item->options = std::make_shared<ItemOptions>();
          const int n = static_cast<int>(v % 5001);
          const int ids[] = {122, 155, 104, 85, 65, 66, static_cast<int>(v >> 13 & 0xFF)};
          for (int i = 0; i < n; ++i)
            windows::addOption(*item, ids[i % 7], v32 ^ i, (i + static_cast<int>(v >> 20)) % 13,
                               i % 3 ? "Chỉ số #" : "# và # của #");
        }
        break;
      case 12: {  // names of up to 10,000 characters
        std::string name;
        const int n = static_cast<int>((v & 0x7FFFFFFF) % 10'001);
        for (int i = 0; i < n; ++i) name += i % 7 ? "ệ" : "W";
        if (item && item->template_) item->template_->name = name;
        for (const auto& e : s.arrItemStands)
          if (e) e->seller = name;
        me.cName = name;
        break;
      }
      case 13: me.xu = v * (v & 0xFF); break;
      case 14:
        me.yen = v;
        me.xuInBox = -v;
        break;
      case 15: me.luong = v32; break;
      case 16:
        for (const auto& e : s.arrItemStands)
          if (e) e->timeEnd = v32, e->price = v32, e->timeStart = v32 >> (v & 7);
        break;
      case 17: s.itemSplit = item; break;
      case 18: s.itemSell = item; break;
      case 19: {
        auto& del = Code::st().arrItemDel;
        del.assign(static_cast<size_t>(v & 0x3FF), static_cast<int16_t>(v >> 16));
        break;
      }
      case 20: GameCanvas::st().gameTick = v32; break;
      case 21: s.itemListHeld[static_cast<size_t>(v & 63)] = (v & 64) != 0; break;
      case 22: GameScr::gI().infoItem = v & 1 ? nullptr : item; break;  // the details panel's item
      case 23: {  // the alert's lines, up to 10,000, tagged or not
        auto& lines = GameScr::gI().texts;
        lines.clear();
        const int n = static_cast<int>((v & 0x7FFFFFFF) % 10'001);
        for (int i = 0; i < n; ++i)
          lines.push_back(i % 4 == 0 ? "c" + std::to_string((i + v) % 11) + "dòng"
                                     : "dòng " + std::to_string(i));
        GameScr::gI().textsTitle = v & 1 ? "" : "Thông báo";
        break;
      }
      case 24:  // the own clan and its opened item levels
        if (v & 1) {
          Char::st().clan.reset();
        } else {
          Char::st().clan = std::make_shared<Clan>();
          Char::st().clan->itemLevel = v32 >> 1;
        }
        break;
      case 25: s.arrItemConvert = {item, last, nullptr}; break;
      case 26: s.textSprin.assign(static_cast<size_t>(v & 15), std::to_string(v)); break;
      case 27:
        if (item) item->expires = v * (v & 0xFFFF);
        break;
      case 28: s.inforW = v32, s.inforH = v32 >> 8; break;
      case 29:
        if (s.scrInfo) s.scrInfo->cmy = v32;
        break;
      case 30: Char::gI().clevel = v32, Char::gI().cgender = v32 & 1; break;
      case 31: {  // the viewed character: the own, another player or none
        const int k = static_cast<int>((v & 0xFF) % 3);
        s.currentCharViewInfo = k == 0 ? Char::gIPtr() : k == 1 ? other : nullptr;
        break;
      }
      case 32: {  // part ids and the preview's frame counter
        Char& c = viewed();
        c.head = c.leg = c.body = c.wp = static_cast<int16_t>(v);
        c.cp1 = v32;
        break;
      }
      case 33: {  // appearance ids, the ridden horse and the class coat
        Char& c = viewed();
        const auto id = static_cast<int16_t>(v >> 16);
        c.ID_HORSE = c.ID_PP = c.ID_WEA_PONE = c.ID_MAT_NA = c.ID_HAIR = c.ID_Body = c.ID_LEG = -1;
        int16_t* const ids[] = {&c.ID_HORSE, &c.ID_PP,   &c.ID_WEA_PONE, &c.ID_MAT_NA,
                                &c.ID_HAIR,  &c.ID_Body, &c.ID_LEG};
        *ids[static_cast<size_t>(v & 0xFF) % std::size(ids)] = id;
        c.coat = static_cast<int16_t>(420 + (v >> 8 & 7));
        me.tickCoat = static_cast<int>(v >> 11 & 7) - 2;
        break;
      }
      case 34: {  // a Menh Cach text of up to 10,000 characters
        std::string text;
        const int n = static_cast<int>((v & 0x7FFFFFFF) % 10'001);
        for (int i = 0; i < n; ++i) text += i % 5 ? "ệ" : " ";
        viewed().textMenhCach = text;
        break;
      }
      case 35: {  // the part table: v & 0x3FF sets, each of v >> 10 images at most
        s.parts.assign(static_cast<size_t>(v & 0x3FF), nullptr);
        for (size_t i = 0; i < s.parts.size(); ++i) {
          if (i % 5 == 4) continue;
          auto part = std::make_shared<Part>(static_cast<int>(i % 4));
          part->pi.resize(std::min<size_t>(part->pi.size(), static_cast<size_t>(v >> 10 & 15)));
          for (size_t k = 0; k < part->pi.size(); ++k) {
            if ((k + i) % 7 == 6) continue;
            auto image = std::make_shared<PartImage>();
            image->id = static_cast<int16_t>(v32 + static_cast<int>(k));
            image->dx = static_cast<int8_t>(v >> 14);
            image->dy = static_cast<int8_t>(v >> 22);
            part->pi[k] = image;
          }
          s.parts[i] = part;
        }
        break;
      }
      case 36: {  // the effect table's length and entry 56's frames
        s.efs.resize(static_cast<size_t>(v & 0xFF));
        if (s.efs.size() > 56) {
          auto e = std::make_shared<EffectCharPaint>();
          e->arrEfInfo.resize(static_cast<size_t>(v >> 8 & 15));
          s.efs[56] = (v >> 12 & 1) ? nullptr : e;
        }
        break;
      }
      case 37: s.indextabTrangbi = v32; break;
      case 38: slotCut = static_cast<int>(v & 7) - 1; break;
      case 39:
        me.sPoint = me.pPoint = v32;
        me.potential.fill(v32);
        if (me.nClass) me.nClass->classId = v32;
        break;
      case 40: {  // the own class's skill templates, their levels and the learnt level
        if (!me.nClass) me.nClass = std::make_shared<NClass>();
        auto& templates = me.nClass->skillTemplates;
        templates.assign(static_cast<size_t>(v & 0x3F), nullptr);
        me.vSkill.removeAllElements();
        for (size_t i = 0; i < templates.size(); ++i) {
          auto t = std::make_shared<SkillTemplate>();
          t->type = static_cast<int>(i % 6);
          t->maxPoint = static_cast<int>(v >> 6 & 7);
          t->iconId = static_cast<int>(v >> 16);
          t->description.assign(i % 4, "Mô tả");
          const int levels = static_cast<int>((v >> 9) + i) & 7;
          for (int k = 0; k < levels; ++k) {
            auto l = std::make_shared<Skill>();
            l->template_ = t;
            l->point = k + static_cast<int>(v >> 24 & 1);
            l->level = v32 >> k;
            l->coolDown = v32 ^ k;
            auto o = std::make_shared<SkillOption>();
            o->optionTemplate = std::make_shared<SkillOptionTemplate>();
            o->optionTemplate->name = std::string(static_cast<size_t>(k) * 40, 'w') + " #";
            o->param = v32;
            l->options.push_back(k % 3 ? o : nullptr);
            t->skills.push_back(k == 2 ? nullptr : l);
          }
          if (levels && (v >> 12 & 1))
            me.vSkill.addElement(t->skills[static_cast<size_t>(levels - 1)]);
          templates[i] = i % 9 == 8 ? nullptr : t;
        }
        break;
      }
      case 41: {  // the viewed character's beast monster, of any template, or none
        Char& c = viewed();
        if (v < 0) {
          c.mobVithu.reset();
          break;
        }
        c.mobVithu = std::make_shared<Mob>();
        c.mobVithu->templateId = static_cast<int16_t>(v);
        break;
      }
      case 42: {  // a working window past the window bits, and the stone training's mode
        const Opening& w = kMoreWindows[static_cast<size_t>(v & 0xFF) % std::size(kMoreWindows)];
        s.*w.flag = (v & 0x100) == 0;
        s.isCoinUpPearl = (v & 0x200) != 0;
        s.isGoldUpgrade = (v & 0x400) != 0;
        break;
      }
      case 43: s.itemUpGrade = item; break;
      case 44: {  // the upgrade tables: lengths and values of any size
        const size_t n = static_cast<size_t>(v & 0x3F);
        const int32_t value = v32 >> 6;
        for (std::vector<int>* t :
             {&s.crystals, &s.upWeapon, &s.upClothe, &s.upAdorn, &s.maxPercents, &s.coinUpWeapons,
              &s.coinUpClothes, &s.coinUpAdorns, &s.goldUps, &s.coinUpCrystals}) {
          t->assign(n, value);
          if (n > 1) (*t)[n - 1] = -value;
        }
        break;
      }
      case 45: {  // the success effect: none, or up to 15 frames (some missing), at any frame
        if (v & 1) {
          s.effUpok.reset();
          break;
        }
        auto e = std::make_shared<EffectCharPaint>();
        e->arrEfInfo.resize(static_cast<size_t>(v >> 1 & 15));
        for (size_t i = 0; i < e->arrEfInfo.size(); ++i) {
          if (i % 4 == 3) continue;
          auto f = std::make_shared<EffectInfoPaint>();
          f->idImg = static_cast<int>(v >> 8) + static_cast<int>(i);
          f->dx = static_cast<int>(v >> 16 & 0xFF) - 128;
          f->dy = static_cast<int>(v >> 24) - 128;
          e->arrEfInfo[i] = f;
        }
        s.effUpok = e;
        s.indexEff = v32 >> 5;
        break;
      }
      case 46:  // the crafting slots' corners and the tapped slot
        GameScr::gI().gemSlotX.fill(v32);
        GameScr::gI().gemSlotY.fill(v32 >> 3);
        GameScr::gI().gemSlot = v32 >> 24;
        break;
      case 47:  // the enemies window and the online-only view
        s.isPaintEnemies = v & 1;
        s.isViewClanMemOnline = (v & 2) != 0;
        break;
      case 48:
        fillList(static_cast<int>(v >> 24 & 7), static_cast<int>((v & 0xFFFFFF) % 20'001), v32);
        break;
      case 49: {  // the zone arrays, of unequal lengths too
        s.zones.assign(static_cast<size_t>(v & 0x7FF), static_cast<int8_t>(v >> 8));
        s.zoneParties.assign(static_cast<size_t>(v >> 11 & 0x7FF), static_cast<int8_t>(v >> 3));
        for (size_t i = 0; i < s.zones.size(); ++i)
          s.zones[i] = static_cast<int8_t>(s.zones[i] + i * 7);
        break;
      }
      case 50:  // levels, sizes, ranks and types of any value
        for (const auto& p : s.vParty.snapshot())
          if (p) p->level = v32, p->size = -v32, p->iconId = static_cast<int16_t>(v);
        for (const auto& p : s.vPtMap.snapshot())
          if (p) p->level = -v32, p->size = v32;
        for (const auto& c : s.vCharInMap.snapshot())
          if (c) c->clevel = v32, c->statusMe = v32 & 15, c->charID = v32 >> 4;
        for (const auto& f : s.vFriend.snapshot())
          if (f) f->type = static_cast<int8_t>(v);
        for (const auto& r : s.vList.snapshot())
          if (auto k = std::dynamic_pointer_cast<Ranked>(r)) k->rank = v32;
        break;
      case 51: {  // names of up to 10,000 characters on the first rows of every list
        std::string name;
        const int n = static_cast<int>((v & 0x7FFFFFFF) % 10'001);
        for (int i = 0; i < n; ++i) name += i % 5 ? "ữ" : "M";
        for (int i = 0; i < 8; ++i) {
          if (auto p = elementOrNull(s.vParty, i)) p->name = name;
          if (auto p = elementOrNull(s.vPtMap, i)) p->name = name;
          if (auto c = elementOrNull(s.vCharInMap, i)) c->cName = name;
          if (auto f = elementOrNull(s.vFriend, i)) f->friendName = name;
          if (auto f = elementOrNull(s.vEnemies, i)) f->friendName = name;
          if (auto d = std::dynamic_pointer_cast<DunItem>(elementOrNull(s.vList, i)))
            d->name1 = d->name2 = name;
          if (auto r = std::dynamic_pointer_cast<Ranked>(elementOrNull(s.vList, i)))
            r->name = r->text2 = name;
        }
        break;
      }
      case 52: GameScr::gI().cLastFocusID = v32; break;
      case 53: {  // the clan's fields of any value, a notice and a tagged log of up to 1,000 lines
        auto& clan = Char::st().clan;
        if (!clan) clan = std::make_shared<Clan>();
        clan->name = v & 1 ? "" : "Rồng";
        clan->main_name = std::string(static_cast<size_t>(v & 0x3FF), 'x');
        clan->total = clan->level = clan->exp = clan->expNext = v32;
        clan->coin = clan->freeCoin = clan->coinUp = -v32;
        clan->openDun = clan->use_card = v32 >> 4;
        const size_t n = static_cast<size_t>(v >> 8 & 0x3FF);
        clan->alert.clear();
        clan->log.clear();
        for (size_t i = 0; i < n; ++i) {
          clan->alert += "thông báo " + std::to_string(i) + "\n";
          clan->log += "c" + std::to_string((i + v) % 4) + "dòng " + std::to_string(i) + "\n";
        }
        clan->items = v & 2 ? ItemArray{} : ItemArray(static_cast<size_t>(v >> 18 & 0x3F), item);
        break;
      }
      case 54: {  // up to 5,000 members of any role, online or not, and the online filter
        auto& members = s.vClan;
        members.removeAllElements();
        const int n = static_cast<int>(v & 0x1FFF) % 5001;
        for (int i = 0; i < n; ++i) {
          auto m = std::make_shared<Member>(i % 7, v32 >> 3, (i + v32) % 9 - 1,
                                            "tv" + std::to_string(i), v32, (i + v) % 3 == 0);
          m->pointClanWeek = -v32;
          members.addElement(i % 97 == 96 ? nullptr : m);
        }
        s.isViewClanMemOnline = (v & 0x2000) != 0;
        break;
      }
      case 55: {  // up to 300 beasts with any times, experience and stars, 1,000 info lines
        auto& beasts = s.vClanThanThu;
        beasts.removeAllElements();
        const int n = static_cast<int>(v & 0x1FF) % 301;
        for (int i = 0; i < n; ++i) {
          auto b = std::make_shared<Clan_ThanThu>();
          b->name = "thú " + std::to_string(i);
          b->time_aptrung = (i % 3 - 1) * (v32 >> 9);
          b->timeStartThanThu = Clock::now() - (v32 >> 12);
          b->curExp = v32;
          b->maxExp = (i % 4 - 1) * (v32 >> 10);
          b->stars = static_cast<int8_t>(v >> 16);
          b->vecInfo.assign(static_cast<size_t>(i == 0 ? v >> 20 & 0x3FF : i % 3), "dòng");
          beasts.addElement(b);
        }
        GameScr::gI().indexThanThu = static_cast<int8_t>(v >> 24);
        break;
      }
      case 56: {  // a main task whose counts, step names and names differ in length
        const size_t steps = static_cast<size_t>(v & 0x3F),
                     counts = static_cast<size_t>(v >> 6 & 0x3F);
        std::vector<std::optional<std::string>> names(steps);
        for (size_t i = 0; i < steps; ++i)
          if ((i + v) % 3) names[i] = "bước " + std::to_string(i);
        Char::gI().taskMaint =
            v & 0x1000
                ? nullptr
                : std::make_shared<Task>(
                      1, v32 >> 13, std::string(static_cast<size_t>(v >> 20 & 0xFF), 'n'),
                      "chi tiết", std::vector<int16_t>(counts, static_cast<int16_t>(v >> 16)),
                      names, static_cast<int16_t>(v >> 16));
        Char::gI().ctaskId = v32 >> 28;
        break;
      }
      case 57: {  // up to 100 orders of any kind and monster, and the hidden quest
        auto& orders = Char::gI().taskOrders;
        orders.removeAllElements();
        for (int i = 0; i < static_cast<int>(v & 0x7F) % 101; ++i)
          orders.addElement(std::make_shared<TaskOrder>(
              (i + v32) % 9 - 1, v32, v32 >> (i % 2), "lệnh",
              std::string(static_cast<size_t>(i * 7 % 600), 'm'), (v32 >> 8) + i, 0));
        GameScr::gI().hiddenQuest = v32 >> 16;
        break;
      }
      case 58: s.isPaintTask = (v & 1) != 0; break;  // the task window
      case 59:  // the auto-play settings panel and the lucky draw (past the window bits)
        s.isPaintAuto = (v & 1) != 0;
        s.isPaintVXMM = (v & 2) != 0;
        break;
      case 60: {  // the trade's steps, coins and wait of any value, offers of odd lengths
        s.typeTrade = v32 % 5 - 1;
        s.typeTradeOrder = (v32 >> 4) % 5 - 1;
        s.coinTrade = v32;
        s.coinTradeOrder = -v32;
        s.timeTrade = static_cast<int>(Clock::now() / 1000) + (v32 >> 20);
        s.arrItemTradeMe.assign(static_cast<size_t>(v >> 8 & 0x1F), item);
        s.arrItemTradeOrder.assign(static_cast<size_t>(v >> 13 & 0x1F), last);
        break;
      }
      case 61:  // the draw's figures and up to 10,000 lines, tagged or not
        GameScr::gI().percentWin = v32;
        GameScr::gI().percentWinDecimals = std::string(static_cast<size_t>(v & 0xFF), '9');
        GameScr::gI().texts.clear();
        for (int i = 0; i < static_cast<int>((v >> 9 & 0x3FFFFF) % 10'001); ++i)
          GameScr::gI().texts.push_back(i % 3 ? "c" + std::to_string(i % 12) + "dòng" : "");
        GameScr::gI().textsTitle = v & 0x100 ? "Vòng xoay" : "";
        break;
      case 62:  // the cards: ids of any value in an array of any length, the flipped card and time
        s.arrItemSprin.assign(static_cast<size_t>(v & 0x1F), static_cast<int16_t>(v >> 8));
        s.indexCard = v32 >> 24;
        s.timeSprin = Clock::now() - (v32 >> 5);
        s.numSprinLeft = -v32;
        break;
      default: break;
    }
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qel::fuzz::setUpDispatch("qel_screen_windows_fuzz");
  qel::LogCapture quiet;
  Reader in(data, size);
  uint8_t head[12];
  for (uint8_t& b : head) b = in.u8();
  const uint32_t open =
      static_cast<uint32_t>(head[0]) << 24 | head[1] << 16 | head[2] << 8 | head[3];
  const uint8_t flags = head[11];
  // The zoom of this input; the fonts follow a change. Each reload keeps the sets before it (for
  // threads that may hold one): every 64th change drops them, so memory stays flat.
  static int zoom = 2;
  static int changes = 0;
  const int z = flags & 1 ? 2 : 1;
  if (z != zoom) {
    zoom = z;
    Display::setZoomLevel(z);
    if (++changes % 64 == 0) mFont::forgetForTests();
    mFont::reload();
  }
  auto slot = std::make_unique<Slot>(0);
  {
    SlotScope scope(*slot);
    GameCanvas::gI();
    GameCanvas::initGameCanvas();
    GameCanvasState& c = fuzz::runningCanvas();
    c.isTouch = flags & 2;
    c.isTouchControl = flags & 4;
    c.isTouchControlLargeScreen = flags & 8;
    c.isTouchControlSmallScreen = flags & 16;
    mResources::setLanguage(flags & 32 ? 1 : 0);
    test::world::seed();
    windows::seed();
    auto screen = std::make_shared<GameScr>();
    auto& s = GameScr::st();
    s.instance = screen;
    c.currentScreen = screen;
    // The details panel shows the fixture's weapon unless a write chooses another item.
    screen->infoItem = windows::detailedWeapon();
    s.inforW = s.inforH = 120;
    // The messages, then the raw writes.
    const size_t length = static_cast<size_t>(in.u8()) << 8 | in.u8();
    const size_t messages = std::min(length, in.left());
    fuzz::dispatchAll(in.here(), messages);
    in.skip(messages);
    Writer w;
    while (in.left() >= 5) {
      const uint8_t op = in.u8();
      const int32_t raw = in.i32();
      const int64_t v = op & 0x80 ? kEdges[static_cast<uint32_t>(raw) % std::size(kEdges)] : raw;
      w.apply(op & 0x7F, v);
    }
    // The windows and their focus.
    for (size_t k = 0; k < std::size(kWindows); ++k) s.*kWindows[k].flag = (open >> k & 1) != 0;
    GameScr::setPopupSize(175, 200);
    s.indexMenu = static_cast<int8_t>(head[4]);
    s.indexTitle = static_cast<int8_t>(head[5]);
    s.indexSelect = static_cast<int16_t>(head[6] << 8 | head[7]);
    s.indexRow = static_cast<int8_t>(head[8]);
    if (s.scrMain) s.scrMain->cmy = s.scrMain->cmx = static_cast<int16_t>(head[9] << 8 | head[10]);
    if (s.isPaintInfoMe) {
      screen->doMiniMenuInforMe();
      if (w.slotCut >= 0 && static_cast<size_t>(w.slotCut) < screen->infoSlotX.size())
        screen->infoSlotX.resize(static_cast<size_t>(w.slotCut));
      s.indexTitle = static_cast<int8_t>(head[5]);
      s.indexSelect = static_cast<int16_t>(head[6] << 8 | head[7]);
    }
    fuzz::paintFrames(c, 1024, 600);
  }
  fuzz::closeSlot(std::move(slot));
  return 0;
}
