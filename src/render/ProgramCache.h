#pragma once
// Linked GL programs kept in files, so that a later process loads its program instead of
// compiling it: the driver's first shader compile is the largest cost the first frame adds to
// opening the window. A file holds the program of one key (the program's sources) on one driver
// (its renderer and version strings); the driver may still refuse a file, and a program is then
// compiled as before. Window thread, with the program's context current.
#include <filesystem>
#include <string>

namespace qel::programcache {

// The program saved in file for this key on this driver, linked in the current context; 0 when
// the context cannot load programs, or the file is missing, of another key or driver, malformed
// or refused.
unsigned load(const std::filesystem::path& file, const std::string& key);
// Saves the linked program in file for this key (through a temporary file); a failure leaves the
// file as it was and is not reported (the program is compiled at the next start).
void save(const std::filesystem::path& file, const std::string& key, unsigned program);

}  // namespace qel::programcache
