#include "handlers/monsters/MonstersCases.h"

namespace qel::monsters {

bool notMap(int sub, Message& m) {
  switch (sub) {
    default:
      return false;
  }
}

bool subCommand(int sub, Message& m) {
  switch (sub) {
    default:
      return false;
  }
}

}  // namespace qel::monsters
