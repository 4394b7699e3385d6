#pragma once
// A home folder of its own for the fuzz targets that write records, made once per process (on
// /dev/shm when there is one, so that the records' writes stay cheap) and removed at exit, once
// the records handed over are written.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/Paths.h"
#include "platform/RecordWriter.h"

namespace qel::fuzz {

// The folder, named after `name`, made and made the home at the first call; its path.
inline const std::string& useOwnHome(const std::string& name = "qel-fuzz-home") {
  static std::string home;
  if (!home.empty()) return home;
  std::string base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  std::string tmpl = base + "/" + name + "-XXXXXX";
  if (::mkdtemp(tmpl.data()) == nullptr) std::abort();
  home = tmpl;
  setHomeDir(home);
  std::atexit([] {
    // The records handed over still go to this home, not to a folder already gone.
    RecordWriter::flushAll();
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
  });
  return home;
}

}  // namespace qel::fuzz
