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

inline void useOwnHome() {
  static std::string home;
  if (!home.empty()) return;
  std::string base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  std::string tmpl = base + "/qel-fuzz-home-XXXXXX";
  if (::mkdtemp(tmpl.data()) == nullptr) std::abort();
  home = tmpl;
  setHomeDir(home);
  std::atexit([] {
    // The records handed over still go to this home, not to a folder already gone.
    RecordWriter::flushAll();
    std::error_code ec;
    std::filesystem::remove_all(home, ec);
  });
}

}  // namespace qel::fuzz
