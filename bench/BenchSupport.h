#pragma once
// Helpers of the benchmarks that run the client: a scratch home and working folder, with the
// server-list fetch answered at once by a refused port.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "ChildProcess.h"
#include "host/GameMidlet.h"
#include "platform/Paths.h"
#include "platform/RMS.h"

namespace qel::bench {

// A fresh temporary folder used as the home and the working folder while alive; the server-list
// address points at a closed port, so a slot's fetch fails at once and takes the built-in list.
class ScratchHome {
 public:
  ScratchHome() {
    std::string dir = (std::filesystem::temp_directory_path() / "qel-bench-XXXXXX").string();
    if (!::mkdtemp(dir.data())) throw std::runtime_error("no temporary folder");
    path_ = dir;
    setHomeDir(path_);
    setWorkDir(path_);
    ::setenv(GameMidlet::kUrlVariable, "http://127.0.0.1:1/list", 1);
  }
  ~ScratchHome() {
    remove();
    ::unsetenv(GameMidlet::kUrlVariable);
    setHomeDir({});
    setWorkDir({});
  }
  // Deletes the folder once the records handed to the writers are written (a program that ends
  // with _Exit calls it first).
  void remove() {
    RMS::flush();
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchHome(const ScratchHome&) = delete;
  ScratchHome& operator=(const ScratchHome&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace qel::bench
