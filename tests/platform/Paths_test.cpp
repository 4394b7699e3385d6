// The cache folder: $XDG_CACHE_HOME/qel when absolute, else .cache/qel of the real home whatever
// the home override says, and its own override.
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace qel {
namespace {

using test::EnvScope;

TEST(PathsTest, TheCacheFolderFollowsXdgCacheHomeOrTheRealHome) {
  struct Case {
    const char* xdg;
    const char* expected;
  };
  const Case cases[] = {{"/var/cache/u", "/var/cache/u/qel"},
                        {"relative/cache", "/home/u/.cache/qel"},
                        {"", "/home/u/.cache/qel"},
                        {nullptr, "/home/u/.cache/qel"}};
  EnvScope home("HOME", "/home/u");
  setHomeDir("/tmp/somewhere-else");  // the records' home does not move the cache
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
    EnvScope xdg("XDG_CACHE_HOME", c.xdg);
    EXPECT_EQ(cacheDir(), c.expected);
  }
  setHomeDir({});
  EnvScope xdg("XDG_CACHE_HOME", nullptr);
  setCacheDir("/tmp/test-cache");
  EXPECT_EQ(cacheDir(), "/tmp/test-cache");
  setCacheDir({});
  EXPECT_EQ(cacheDir(), "/home/u/.cache/qel");
}

}  // namespace
}  // namespace qel
