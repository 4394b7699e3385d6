#include "handlers/details/DetailsCases.h"

namespace qel::details {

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

}  // namespace qel::details
