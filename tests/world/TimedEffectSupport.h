#pragma once
// The server's timed effects on a character as its messages bring them: a start (-101 for the
// own character, -98 for another one by id) and an end (-99, -96) of sub-command family -30,
// with an effect template of the same id and type installed first.
#include <cstdint>
#include <memory>

#include "handlers/Controller.h"
#include "net/Message.h"
#include "peer/PeerBytes.h"
#include "world/Effect.h"
#include "world/EffectTemplate.h"

namespace qel::test {

// The timed effect of template `type` (of type `type`) started (on) or ended for the own
// character (own) or the character of that id. A start lasts lengthMs and places the character
// at (x, y).
inline void timedEffect(bool on, int type, bool own, int x = 0, int y = 0, int id = 1,
                        int lengthMs = 5000) {
  auto& templates = Effect::st().effTemplates;
  if (static_cast<int>(templates.size()) <= type) templates.resize(type + 1);
  auto t = std::make_shared<EffectTemplate>();
  t->id = t->type = static_cast<int8_t>(type);
  templates[type] = t;
  peer::PeerWriter w;
  w.i8(own ? (on ? -101 : -99) : (on ? -98 : -96));
  if (!own) w.i32(id);
  w.i8(type);
  if (on) w.i32(0).i32(lengthMs).i16(0).i16(x).i16(y);  // seconds elapsed, length, value, place
  const peer::Buf payload = w.take();
  Controller::me()->onMessage(
      std::make_shared<Message>(-30, Bytes(payload.begin(), payload.end())));
}

}  // namespace qel::test
