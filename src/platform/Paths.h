#pragma once
// The process-wide folders: the user's home folder (the slot record folders live in Qel/ under
// it) and the working directory (screenConfig.txt, resource overrides). Tests point both at a
// temporary folder so that nothing touches the real home.
#include <filesystem>

namespace qel {

// $HOME when set and not empty, else the home folder of the user's passwd entry, else the
// working directory.
std::filesystem::path homeDir();
// The working directory of the process.
std::filesystem::path workDir();

// Overrides for tests; an empty path restores the real folder.
void setHomeDir(const std::filesystem::path& p);
void setWorkDir(const std::filesystem::path& p);

}  // namespace qel
