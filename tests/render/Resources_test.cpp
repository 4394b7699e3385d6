// The resource tree: working-directory files override the built-in ones.
#include "render/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "render/EmbeddedResources.h"
#include "render/RenderTestSupport.h"
#include "support/TestSupport.h"

namespace qel {
namespace {

// Runs of slashes collapse to one, a leading slash goes and a backslash becomes a slash. A path
// with nothing left, or with a "." or ".." part, gives an empty optional: "./agent.txt" is refused
// although it would stay below the root.
TEST(ResourcesTest, PathsAreNormalisedAndMayNotLeaveTheRoot) {
  struct Case {
    const char* in;
    const char* out;  // nullptr: refused
  } cases[] = {{"/x2/img/Big0.png", "x2/img/Big0.png"},
               {"//x2///img//a.png", "x2/img/a.png"},
               {"agent.txt", "agent.txt"},
               {"a\\b", "a/b"},
               {"/", nullptr},
               {"", nullptr},
               {"/x2/../../etc/passwd", nullptr},
               {"./agent.txt", nullptr}};
  for (const auto& c : cases) {
    auto got = normaliseResourcePath(c.in);
    if (c.out)
      EXPECT_EQ(got, std::optional<std::string>(c.out)) << c.in;
    else
      EXPECT_FALSE(got) << c.in;
  }
}

TEST(ResourcesTest, BuiltInTreeIsSortedAndHoldsTheStartupTexts) {
  ASSERT_GE(embedded::kFileCount, 2u);
  EXPECT_TRUE(std::is_sorted(embedded::kFiles, embedded::kFiles + embedded::kFileCount,
                             [](const embedded::File& a, const embedded::File& b) {
                               // Paths compare by their characters; equal neighbours would still
                               // count as sorted.
                               return std::string_view(a.path) < std::string_view(b.path);
                             }));
  EXPECT_EQ(readResource("/agent.txt"), (Bytes{'0'}));
  EXPECT_EQ(readResource("provider.txt"), (Bytes{'0'}));
  EXPECT_FALSE(readResource("/missing.txt"));
}

TEST(ResourcesTest, WorkingDirectoryOverridesTheBuiltInFile) {
  test::TempDir dir;
  // Declared after dir, so it is destroyed first: the old working directory is back before the
  // TempDir goes.
  test::CwdScope cwd(dir.path());
  test::writeFile(dir.path() / "Qel/agent.txt", Bytes{'7'});
  test::writeFile(dir.path() / "Qel/x1/extra.bin", Bytes{1, 2});
  EXPECT_EQ(readResource("/agent.txt"), (Bytes{'7'}));
  // The parentheses round Bytes{1, 2} keep its comma from splitting the macro's arguments.
  EXPECT_EQ(readResource("//x1//extra.bin"), (Bytes{1, 2}));
  // The override works file by file: Qel holds no provider.txt here, so the built-in one still
  // answers.
  EXPECT_EQ(readResource("provider.txt"), (Bytes{'0'}));
  // builtInResource looks past the working directory, so it still gives "0" where readResource
  // gives "7".
  EXPECT_EQ(builtInResource("agent.txt"), std::optional<std::string_view>("0"));
}

}  // namespace
}  // namespace qel
