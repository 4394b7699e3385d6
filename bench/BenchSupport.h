#pragma once
// Helpers of the benchmarks that run the client: a scratch home and working folder, with the
// server-list fetch answered at once by a refused port.
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "ReportingChild.h"
#include "host/GameMidlet.h"
#include "platform/Paths.h"
#include "platform/RMS.h"

namespace qel::bench {

// A fresh temporary folder, removed with what it holds when the object goes.
class TempFolder {
 public:
  TempFolder() {
    std::string dir = (std::filesystem::temp_directory_path() / "qel-bench-XXXXXX").string();
    if (!::mkdtemp(dir.data())) throw std::runtime_error("no temporary folder");
    path_ = dir;
  }
  ~TempFolder() { remove(); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // Removes the folder and what it holds now (again when the object goes).
  void remove() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }

 private:
  std::filesystem::path path_;
};

// A temporary folder used as the home and the working folder while alive: a fresh one, or one
// that another process made and removes; the server-list address points at a closed port, so a
// slot's fetch fails at once and takes the built-in list.
class ScratchHome {
 public:
  ScratchHome() : own_(std::in_place), path_(own_->path()) { use(); }
  explicit ScratchHome(std::filesystem::path lent) : path_(std::move(lent)) { use(); }
  ~ScratchHome() {
    remove();
    ::unsetenv(GameMidlet::kUrlVariable);
    setHomeDir({});
    setWorkDir({});
  }
  // Deletes its own folder once the records handed to the writers are written (a program that
  // ends with _Exit calls it first); a lent folder is left to its owner.
  void remove() {
    if (!own_) return;
    RMS::flush();
    own_->remove();
  }
  ScratchHome(const ScratchHome&) = delete;
  ScratchHome& operator=(const ScratchHome&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  void use() {
    setHomeDir(path_);
    setWorkDir(path_);
    ::setenv(GameMidlet::kUrlVariable, "http://127.0.0.1:1/list", 1);
  }
  std::optional<TempFolder> own_;
  std::filesystem::path path_;
};

}  // namespace qel::bench
