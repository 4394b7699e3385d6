// The key file at a path, for a key of any size and under its own name in the lines, and the look
// at what stands at a path that it shares with the whole-file read. (The password record's tests
// cover the key file's races and its placing without hard links.)
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/KeyFile.h"
#include "platform/Log.h"
#include "support/TestSupport.h"

namespace qel {
namespace {

namespace fs = std::filesystem;

using Key = std::array<uint8_t, 4>;

std::string text(const Key& key) {
  return std::string(key.begin(), key.end());
}

// A key of another size than the file's does not go through it: read, made or held.
template <class Keys, class Buffer>
concept readsInto = requires(const Keys& keys, Buffer& buffer) {
  keys.read(buffer);
};
template <class Keys, class Buffer>
concept makesInto = requires(const Keys& keys, Buffer& buffer) {
  keys.makeSure(buffer);
};
template <class Keys, class Held>
concept putsBack = requires(const Keys& keys, const Held& held, Key& key) {
  keys.makeSure(held, key);
};
static_assert(readsInto<KeyFileOf<4>, Key> && makesInto<KeyFileOf<4>, Key> &&
              putsBack<KeyFileOf<4>, Key>);
static_assert(!readsInto<KeyFileOf<4>, std::array<uint8_t, 3>> &&
              !readsInto<KeyFileOf<4>, std::array<uint8_t, 5>> &&
              !readsInto<KeyFileOf<4>, std::vector<uint8_t>> &&
              !readsInto<KeyFileOf<4>, std::span<uint8_t>>);
static_assert(!makesInto<KeyFileOf<4>, std::array<uint8_t, 3>> &&
              !makesInto<KeyFileOf<4>, std::span<uint8_t>>);
static_assert(!putsBack<KeyFileOf<4>, std::array<uint8_t, 5>> &&
              !putsBack<KeyFileOf<4>, std::span<const uint8_t>>);

TEST(KeyFile, MakesAKeyOfItsSizeAndPutsItBackOrSetsAsideWhatIsNoKey) {
  test::TempDir dir;
  const fs::path file = dir.path() / "keys" / "test.key";
  const KeyFileOf<4> keys(file, "test key file");

  Key made{};
  keys.makeSure(made);
  struct stat st {};
  ASSERT_EQ(::lstat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(test::readFile(file), text(made));
  Key read{};
  keys.read(read);
  EXPECT_EQ(read, made);

  // Removed: the key in use is written back.
  fs::remove(file);
  {
    LogCapture log;
    Key back{};
    keys.makeSure(made, back);
    EXPECT_EQ(back, made);
    EXPECT_EQ(log.err(), "the test key file " + file.string() +
                             " was gone: the key in use is back in place\n");
  }
  EXPECT_EQ(test::readFile(file), text(made));

  // Five bytes are no key of four: set aside beside it, and the key in use put in its place.
  test::writeFile(file, "12345");
  {
    LogCapture log;
    Key back{};
    keys.makeSure(made, back);
    EXPECT_EQ(back, made);
    EXPECT_TRUE(log.errHas("the test key file " + file.string() +
                           " is not a key (5 bytes): set aside as " + file.string() +
                           KeyFile::kSetAsideSuffix + "1\n"));
  }
  EXPECT_EQ(test::readFile(file), text(made));
  EXPECT_EQ(test::readFile(file.string() + KeyFile::kSetAsideSuffix + "1"), "12345");

  // A read never makes or sets aside.
  const auto readFailure = [&] {
    try {
      keys.read(read);
    } catch (const GameError& e) {
      return std::string(e.what());
    }
    return std::string("read");
  };
  test::writeFile(file, "123");
  EXPECT_EQ(readFailure(), "the test key file is not a key");
  fs::remove(file);
  EXPECT_EQ(readFailure(), "cannot read the test key file");

  // A key half made by a process that ended goes at the tidy; the file set aside stays.
  test::writeFile(file.string() + KeyFile::kMakingSuffix + "Ended1", "12");
  keys.tidy();
  EXPECT_FALSE(fs::exists(file.string() + KeyFile::kMakingSuffix + "Ended1"));
  EXPECT_TRUE(fs::exists(file.string() + KeyFile::kSetAsideSuffix + "1"));
}

TEST(KeyFile, WhatStandsAtThePathIsToldAndRefusedWhereItIsNoFile) {
  test::TempDir dir;
  const fs::path regular = dir.path() / "regular", plain = dir.path() / "plain";
  test::writeFile(regular, "abc");
  test::writeFile(plain, "");
  fs::create_symlink(regular, dir.path() / "link");
  fs::create_directory(dir.path() / "folder");
  ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
  struct Case {
    fs::path path;
    PathLook::Kind kind;
    std::optional<KeyFile::Refusal> refused;
    const char* reason;
  };
  const Case cases[] = {
      {dir.path() / "none", PathLook::Kind::missing, std::nullopt, ""},
      {plain / "under", PathLook::Kind::notAFolderOnTheWay, KeyFile::Refusal::unreadable,
       "Not a directory"},
      {regular, PathLook::Kind::regular, std::nullopt, ""},
      {dir.path() / "link", PathLook::Kind::link, KeyFile::Refusal::link, "a link, not followed"},
      {dir.path() / "folder", PathLook::Kind::folder, KeyFile::Refusal::folder,
       "not a regular file"},
      {dir.path() / "fifo", PathLook::Kind::other, KeyFile::Refusal::notRegular,
       "not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    PathLook look = lookAtPath(c.path);
    EXPECT_EQ(look.kind, c.kind);
    if (c.kind == PathLook::Kind::regular) {
      EXPECT_GE(look.file.fd(), 0);
      EXPECT_EQ(look.st.st_size, 3);
    }

    Key key{};
    LogCapture log;
    try {
      KeyFileOf<4>(c.path, "test key file").makeSure(key);
      EXPECT_FALSE(c.refused.has_value());
    } catch (const KeyFile::Refused& e) {
      ASSERT_TRUE(c.refused.has_value());
      EXPECT_EQ(e.what, *c.refused);
      EXPECT_EQ(e.reason, c.reason);
      EXPECT_EQ(e.trouble, KeyFile::Trouble::refused);
      EXPECT_EQ(e.file, c.path);
    }
  }
}

}  // namespace
}  // namespace qel
