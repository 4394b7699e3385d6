#pragma once
// A bot's failure that repeats pass after pass is printed once: a new message prints, the same
// one again does not, until a pass ends without a failure (clear).
#include <exception>
#include <string>

namespace qel {

// Prints a bot's repeated failure once.
class FailureOnce {
 public:
  // Prints "<where>: <message>" unless it is the message printed last.
  void print(const char* where, const std::exception& e);
  void clear() { last_.clear(); }

 private:
  std::string last_;
};

}  // namespace qel
