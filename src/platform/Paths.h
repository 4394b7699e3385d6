#pragma once
// The process-wide folders: the user's home folder (the slot record folders live in Qel/ under
// it), the working directory (screenConfig.txt, resource overrides) and the cache folder. Tests
// point them at a temporary folder so that nothing touches the real home.
#include <filesystem>

namespace qel {

// $HOME when set and not empty, else the home folder of the user's passwd entry, else the
// working directory.
std::filesystem::path homeDir();
// The working directory of the process.
std::filesystem::path workDir();
// The client's folder of files that only save work ("qel" in $XDG_CACHE_HOME when it is an
// absolute path, else in .cache of the real home, whatever setHomeDir says).
std::filesystem::path cacheDir();

// Overrides for tests; an empty path restores the real folder.
void setHomeDir(const std::filesystem::path& p);
void setWorkDir(const std::filesystem::path& p);
void setCacheDir(const std::filesystem::path& p);

}  // namespace qel
