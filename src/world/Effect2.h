#pragma once
// The base of every effect of the world, and the slot's four effect lists with the passes that
// the in-game screen runs over them each frame.
//
// Per frame, in this order: update() (the purge of vRemoveEffect2, then the update walks over
// vEffect2, vEffect2Outside and vAnimateEffect) after the characters, monsters, souls and dust;
// in the paint, paintChatPopups() after the front tile layer, paintAnimateEffects() after the
// front decorations, paintOutside() after the heads-up display. Creators run on the reader
// thread or the window thread, passes on the window thread, all with the slot lock held.
#include <any>
#include <memory>

#include "platform/MyVector.h"

namespace qel {

class Effect2;
class mGraphics;

using EffectList = MyVector<std::shared_ptr<Effect2>>;

// The slot's four effect lists (Effect2::st()).
struct Effect2State {
  EffectList vEffect2;         // running effects of the world; of them only chat popups are drawn
  EffectList vEffect2Outside;  // drawn whole over the heads-up display; nothing adds to it
  EffectList vRemoveEffect2;   // effects to take out of vEffect2 at the next purge
  EffectList vAnimateEffect;   // weather of the current map, drawn whole
};

// The base of every effect of the world.
class Effect2 : public std::enable_shared_from_this<Effect2> {
 public:
  virtual ~Effect2() = default;

  // Only the chat popup answers it.
  virtual void perform(int idAction, std::any p) {}
  // Draws the effect in map coordinates (the camera translation is set).
  virtual void paint(mGraphics& g) {}
  // One frame; an effect that has ended removes itself from the list that holds it.
  virtual void update() {}

  static Effect2State& st();

  // The purge: each effect of vRemoveEffect2, from the last, out of vEffect2 and then out of
  // vRemoveEffect2.
  static void purge();
  // update() on every element, by index, reading the size anew at each step.
  static void updateWalk(EffectList& list);
  // The purge, then the walks over vEffect2, vEffect2Outside and vAnimateEffect.
  static void updateLists();
  // The three paint passes.
  static void paintChatPopups(mGraphics& g);
  static void paintAnimateEffects(mGraphics& g);
  static void paintOutside(mGraphics& g);
  // A map change or the return to login: vEffect2, vAnimateEffect and vEffect2Outside emptied,
  // in that order; vRemoveEffect2 stays.
  static void resetLists();

  // This effect out of vEffect2 (nothing when it is not there).
  void removeFromEffect2();

 protected:
  std::shared_ptr<Effect2> self() { return shared_from_this(); }
};

}  // namespace qel
