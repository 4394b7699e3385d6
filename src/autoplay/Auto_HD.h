#pragma once
// The cave task.
//
// Minimal form for the dispatcher: the flag that the server confirmed one more cave entry.
namespace qel {

struct Auto_HDState {
  bool isTokenEntry = false;
};

class Auto_HD {
 public:
  static Auto_HDState& st();
};

}  // namespace qel
