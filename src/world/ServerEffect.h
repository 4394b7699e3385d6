#pragma once
// An animation the server starts at a point or over a character.
//
// Minimal form for the dispatcher: a started effect is kept in the slot's list of started
// effects with where it plays and how often; nothing is painted yet.
#include <memory>
#include <vector>

namespace qel {

class Char;
class ServerEffect;

struct ServerEffectState {
  std::vector<std::shared_ptr<ServerEffect>> started;  // in start order
};

class ServerEffect {
 public:
  static ServerEffectState& st();
  // Plays effect `id` at the map point, `loop` times.
  static void gameAA(int id, int x, int y, int loop);
  // Plays effect `id` over the character, following it, `loop` times.
  static void gameAA(int id, const std::shared_ptr<Char>& c, int loop);

  int id = 0;
  int x = 0, y = 0;
  int loop = 0;
  std::weak_ptr<Char> c;  // none for a point
};

}  // namespace qel
