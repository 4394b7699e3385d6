/*
 * Tells where the home, work and cache folders are: a path given to a setter wins, else the answer
 * is worked out anew at each call from the environment and the system. One mutex guards the three
 * set paths, and setting an empty path brings the default back.
 */
#include "platform/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace qel {

namespace {
std::mutex g_mutex;
// Never destroyed: threads of the slots find their records here until the process is gone.
std::filesystem::path& homeSet() {
  static auto* p = new std::filesystem::path();
  return *p;
}
std::filesystem::path& workSet() {
  static auto* p = new std::filesystem::path();
  return *p;
}
std::filesystem::path& cacheSet() {
  static auto* p = new std::filesystem::path();
  return *p;
}

std::filesystem::path realHome() {
  if (const char* h = std::getenv("HOME"); h && *h) return h;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buf(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd pw{};
  passwd* found = nullptr;
  // getpwuid_r also returns 0 when the user has no entry, with found null. pw_dir points into buf,
  // so the returned path copies it before buf goes.
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
      *found->pw_dir)
    return found->pw_dir;
  return workDir();
}
}  // namespace

std::filesystem::path homeDir() {
  {
    std::lock_guard<std::mutex> g(g_mutex);
    if (!homeSet().empty()) return homeSet();
  }
  // Called with the mutex released: realHome may end in workDir, which locks it again, and
  // std::mutex is not recursive.
  return realHome();
}

std::filesystem::path workDir() {
  {
    std::lock_guard<std::mutex> g(g_mutex);
    if (!workSet().empty()) return workSet();
  }
  std::error_code ec;
  auto p = std::filesystem::current_path(ec);
  return ec ? std::filesystem::path(".") : p;
}

std::filesystem::path cacheDir() {
  {
    std::lock_guard<std::mutex> g(g_mutex);
    if (!cacheSet().empty()) return cacheSet();
  }
  if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x == '/')
    return std::filesystem::path(x) / "qel";
  // This asks realHome, not homeDir, so setHomeDir does not move the cache.
  return realHome() / ".cache" / "qel";
}

void setHomeDir(const std::filesystem::path& p) {
  std::lock_guard<std::mutex> g(g_mutex);
  homeSet() = p;
}

void setWorkDir(const std::filesystem::path& p) {
  std::lock_guard<std::mutex> g(g_mutex);
  workSet() = p;
}

void setCacheDir(const std::filesystem::path& p) {
  std::lock_guard<std::mutex> g(g_mutex);
  cacheSet() = p;
}

}  // namespace qel
