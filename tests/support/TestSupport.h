#pragma once
// Helpers shared by the test programs.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Clock.h"
#include "platform/Slot.h"

namespace qel::test {

// A fresh folder under the system's temporary folder, removed with its content at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// Polls cond (real time) until it holds or timeoutMs passes.
bool eventually(const std::function<bool()>& cond, int timeoutMs = 5000);

}  // namespace qel::test
