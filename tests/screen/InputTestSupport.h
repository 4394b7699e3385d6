#pragma once
// Fixture of the in-game input tests: the combat fixture's slot, own character and world, with
// the in-game screen built, a weapon, a selected attack skill and its drawing entry; key presses
// and holds, pointer presses, and one key update at a time with the requests it queued; server
// messages, the stun among them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "handlers/Controller.h"
#include "host/GameCanvas.h"
#include "host/mScreen.h"
#include "net/Message.h"
#include "peer/PeerBytes.h"
#include "screen/GameScr.h"
#include "ui/ChatTextField.h"
#include "ui/Menu.h"
#include "world/CombatTestSupport.h"
#include "world/TimedEffectSupport.h"

namespace qel::test {

class InputTest : public CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    clock->set(100'000);
    me().arrItemBody.assign(16, nullptr);
    me().arrItemBody[1] = item(tmpl(900, 1));
    me().cspeed = 4;
    attack = skill({.templateId = 12, .type = 1, .dx = 60, .dy = 40});
    attack->point = 1;
    me().myskill = attack;
    screen().sks.assign(60, paint(1, 2));
    // The popups centre on the game view: here the whole canvas.
    GameScr::st().gW2 = canvas().hw;
    GameScr::st().gH2 = canvas().hh;
  }

  static GameScr& scr() { return GameScr::gI(); }
  static GameCanvasState& canvas() { return GameCanvas::st(); }
  // Key index k pressed this frame (and held).
  static void press(int k) {
    canvas().keyPressedz[static_cast<size_t>(k)] = true;
    if (k < static_cast<int>(canvas().keyHold.size()))
      canvas().keyHold[static_cast<size_t>(k)] = true;
  }
  static void hold(int k) { canvas().keyHold[static_cast<size_t>(k)] = true; }
  static void release() {
    canvas().keyPressedz.fill(false);
    canvas().keyHold.fill(false);
  }
  // One key update at the frame tick; the requests it queued.
  std::vector<std::string> frame(int tick = 1) {
    canvas().gameTick = tick;
    scr().updateKey();
    return sent();
  }
  static bool anyKey() {
    for (bool b : canvas().keyPressedz)
      if (b) return true;
    for (bool b : canvas().keyHold)
      if (b) return true;
    return false;
  }
  // The own character stands at (500, 300) and the focused monster at (x, y), alive.
  static std::shared_ptr<Mob> focusMob(int x, int y, int dir = 1) {
    auto m = mob(x, y);
    m->dir = dir;
    me().mobFocus = m;
    return m;
  }
  // A message of the server handed to the slot's dispatcher.
  static void serverSays(int command, const peer::Buf& payload = {}) {
    Controller::me()->onMessage(
        std::make_shared<Message>(command, Bytes(payload.begin(), payload.end())));
  }
  // The server stuns the own character where it stands (an own effect of type 3, 3000 ms), and
  // ends the stun.
  static void stun() { timedEffect(true, kStunEffect, true, me().cx, me().cy, 1, 3000); }
  static void endStun() { timedEffect(false, kStunEffect, true); }
  static std::vector<std::string> menuCaptions() {
    std::vector<std::string> out;
    const auto& menu = *canvas().menu;
    if (!menu.showMenu || !menu.menuItems) return out;
    for (const auto& c : menu.menuItems->snapshot()) out.push_back(c->caption);
    return out;
  }

  static constexpr int kStunEffect = 3;
  std::shared_ptr<Skill> attack;
};

}  // namespace qel::test
