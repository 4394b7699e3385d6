#pragma once
// Whole-file reads and writes. A write goes through a temporary file in the same folder and a
// rename, so a crash leaves either the old content or the new one, never a torn file.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/Text.h"

namespace qel {

// The name prefix of the temporary file a write makes beside its target.
inline constexpr const char* kTempFilePrefix = ".rms-";

// Creates the missing folders of dir, each owner-only (0700). Throws GameError on failure.
void makeFolders(const std::filesystem::path& dir);

// Replaces the file with data (mode applies to the new file). Throws GameError on failure; the
// old content then stays.
void writeFileAtomic(const std::filesystem::path& file, const void* data, size_t n,
                     mode_t mode = 0600);
inline void writeFileAtomic(const std::filesystem::path& file, const Bytes& data,
                            mode_t mode = 0600) {
  writeFileAtomic(file, data.data(), data.size(), mode);
}
inline void writeFileAtomic(const std::filesystem::path& file, std::string_view data,
                            mode_t mode = 0600) {
  writeFileAtomic(file, data.data(), data.size(), mode);
}

// The whole content of a regular file; none when it is missing, not a regular file or unreadable.
std::optional<Bytes> readWholeFile(const std::filesystem::path& file);

}  // namespace qel
