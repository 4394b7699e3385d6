/*
 * Holds the body frame table and the slot's own character, and applies whole state changes to a
 * character: a queued move, a new set of part ids, a refill to full health and mana, the end of a
 * task step. The own character is made on first request and kept in the slot's CharState, so gI,
 * gIPtr and gameAY reach the same object while it stays there.
 */
#include "world/Char.h"

#include "platform/GameError.h"
#include "platform/Slot.h"
#include "screen/GameScr.h"
#include "world/EffectCharPaint.h"
#include "world/Item.h"
#include "world/Npc.h"
#include "world/ServerEffect.h"

namespace qel {

// Offsets count from the feet: frame 2 places body image 2 at 9 pixels left of them and 16 above.
// Frames 8 to 11 fill only the head slot.
const Char::FrameTable Char::CharInfo = {{
    {{{0, -10, 32}, {1, -7, 7}, {1, -11, 15}, {1, -9, 45}}},
    {{{0, -10, 33}, {1, -7, 7}, {1, -11, 16}, {1, -9, 46}}},
    {{{1, -10, 33}, {2, -10, 11}, {2, -9, 16}, {1, -12, 49}}},
    {{{1, -10, 32}, {3, -11, 9}, {3, -11, 16}, {1, -13, 47}}},
    {{{1, -10, 34}, {4, -9, 9}, {4, -8, 16}, {1, -12, 47}}},
    {{{1, -10, 34}, {5, -11, 11}, {5, -10, 17}, {1, -13, 49}}},
    {{{1, -10, 33}, {6, -9, 9}, {6, -8, 16}, {1, -12, 47}}},
    {{{0, -9, 36}, {7, -5, 15}, {7, -10, 21}, {1, -8, 49}}},
    {{{4, -13, 26}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
    {{{5, -13, 25}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
    {{{6, -12, 26}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
    {{{7, -13, 25}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
    {{{0, -9, 35}, {8, -4, 13}, {8, -14, 27}, {1, -9, 49}}},
    {{{0, -9, 31}, {9, -11, 8}, {10, -10, 17}, {0, 0, 0}}},
    {{{2, -7, 33}, {9, -11, 8}, {11, -8, 15}, {0, 0, 0}}},
    {{{2, -8, 32}, {9, -11, 8}, {12, -8, 14}, {0, 0, 0}}},
    {{{2, -7, 32}, {9, -11, 8}, {13, -12, 15}, {0, 0, 0}}},
    {{{0, -11, 31}, {9, -11, 8}, {14, -15, 18}, {0, 0, 0}}},
    {{{2, -9, 32}, {9, -11, 8}, {15, -13, 19}, {0, 0, 0}}},
    {{{2, -9, 31}, {9, -11, 8}, {16, -7, 22}, {0, 0, 0}}},
    {{{2, -9, 32}, {9, -11, 8}, {17, -11, 18}, {0, 0, 0}}},
    {{{3, -12, 34}, {8, -4, 13}, {8, -15, 25}, {1, -10, 46}}},
    {{{0, -9, 32}, {8, -4, 9}, {10, -10, 18}, {0, 0, 0}}},
    {{{2, -7, 34}, {8, -4, 9}, {11, -8, 16}, {0, 0, 0}}},
    {{{2, -8, 33}, {8, -4, 9}, {12, -8, 15}, {0, 0, 0}}},
    {{{2, -7, 33}, {8, -4, 9}, {13, -12, 16}, {0, 0, 0}}},
    {{{0, -11, 32}, {7, -5, 9}, {14, -15, 19}, {0, 0, 0}}},
    {{{2, -9, 33}, {7, -5, 9}, {15, -13, 20}, {0, 0, 0}}},
    {{{2, -9, 32}, {7, -5, 9}, {16, -7, 23}, {0, 0, 0}}},
    {{{2, -9, 33}, {7, -5, 9}, {17, -11, 19}, {0, 0, 0}}},
}};

CharState& Char::st() {
  return Slot::current().state<CharState>();
}

std::shared_ptr<Char> Char::gIPtr() {
  auto& s = st();
  if (!s.myChar) s.myChar = std::make_shared<Char>();
  return s.myChar;
}

// The reference does not keep the character alive; code that must hold on to it takes gIPtr
// instead.
Char& Char::gI() {
  return *gIPtr();
}

Char::Char() = default;

void Char::gameAA(Char& c, int x, int y) {
  c.vMovePoints.addElement(std::make_shared<MovePoint>(x, y));
  c.statusMe = 6;
}

void Char::gameAA(const std::array<int16_t, 10>& parts) {
  ID_HAIR = parts[0];
  ID_Body = parts[1];
  ID_LEG = parts[2];
  ID_WEA_PONE = parts[3];
  ID_PP = parts[4];
  gameMO = parts[5];
  ID_HORSE = parts[6];
  gameMP = parts[7];
  ID_MAT_NA = parts[8];
  ID_Bien_Hinh = parts[9];
  // Cleared first, so a sixth id below 3001 also ends an earlier special form. An id of 3001 gives
  // form 1, and int8_t holds forms up to 127, so ids up to 3127.
  specialForm = 0;
  if (gameMO >= 3001) {
    specialForm = static_cast<int8_t>(gameMO - 3000);
    gameMO = -1;
  }
}

void Char::gameAX(Char& c) {
  c.cHP = c.cMaxHP;
  c.cMP = c.cMaxMP;
  c.statusMe = 1;
  c.cp1 = c.cp2 = c.cp3 = 0;
  // shared_from_this needs a character already held by a shared_ptr and throws std::bad_weak_ptr
  // for one that is not.
  ServerEffect::gameAA(20, c.shared_from_this(), 1);
  GameScr::gI().left.reset();
}

void Char::gameAY() {
  Char& me = gI();
  // The task mark is the effect table's entry 21; before the game data it stays unset.
  const auto& efs = GameScr::st().efs;
  if (efs.size() > 21) {
    me.effTask = efs[21];
    me.indexEffTask = 0;
  }
  me.taskMaint.reset();
  // The slot is taken by reference, so reset empties it in the bag itself and the other items keep
  // their index.
  for (auto& item : me.arrItemBag) {
    if (!item || !item->template_) continue;
    int type = item->template_->type;
    if (type == 23 || type == 24 || type == 25) item.reset();
  }
  Npc::npcBE();
}

}  // namespace qel
