// A child of a test program in its role: its home set and its body's status its exit status, a
// role the program does not have failing with its own status and line, and a child that ends
// after its test ending with the test's outcome.
#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <string>

#include "platform/Paths.h"
#include "support/ChildProcess.h"
#include "support/TestSupport.h"

namespace qel {
namespace {

constexpr const char* kSayer = "home-sayer";
constexpr int kSayerStatus = 7;

// Prints its home and its argument, each on a line of its own.
[[maybe_unused]] const test::ChildRole g_sayer(kSayer, [](const std::string& argument) {
  std::cout << "home: " << homeDir().string() << "\nargument: " << argument << "\n";
  return kSayerStatus;
});

TEST(ChildRole, AChildPlaysItsRoleInItsHomeOrSaysItHasNoSuchRole) {
  test::TempDir home;
  struct Case {
    const char* role;
    int status;
    const char* output;  // the file of its standard output or error
    std::string printed;
  } cases[] = {
      {kSayer, kSayerStatus, "out", "home: " + home.path().string() + "\nargument: two words\n"},
      {"no-such-role", test::kUnknownChildRole, "err", "no child role \"no-such-role\"\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.role);
    test::ChildSetup setup;
    setup.output(1, home.path() / "out").output(2, home.path() / "err");
    test::ChildProcess child = test::startChildRole(c.role, home.path(), "two words", &setup);
    ASSERT_TRUE(child.started());
    EXPECT_TRUE(child.waitForEnd(60'000));
    child.kill();
    EXPECT_EQ(child.exitCode(), c.status) << child.status();
    const std::string printed = test::readFile(home.path() / c.output);
    EXPECT_NE(printed.find(c.printed), std::string::npos) << printed;
  }
}

constexpr const char* kAfterTest = "ends-after-its-test";

// In a child of the role that ends after its test: the argument it was started with (whether its
// test is to fail).
std::optional<std::string> g_afterTestChild;
[[maybe_unused]] const test::ChildRole g_afterTest(
    kAfterTest,
    [](const std::string& argument) {
      g_afterTestChild = argument;
      return 0;
    },
    test::ChildRole::End::afterTest);

// A child that ends after its test ends with 0 when the test passed there and 1 when it failed
// there alone, as a test run as the unprivileged user does only in its child.
TEST(ChildRole, AChildThatEndsAfterItsTestEndsWithItsOutcome) {
  if (g_afterTestChild) {
    if (*g_afterTestChild == "fail") ADD_FAILURE() << "failed in the child alone";
    return;
  }
  test::TempDir home;
  const struct {
    const char* argument;
    int status;
  } cases[] = {{"fail", 1}, {"pass", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    test::ChildSetup setup;
    setup.output(1, home.path() / "out").copy(1, 2);
    test::ChildProcess child = test::startChildRole(kAfterTest, home.path(), c.argument, &setup);
    ASSERT_TRUE(child.started());
    EXPECT_TRUE(child.waitForEnd(60'000));
    child.kill();
    EXPECT_EQ(child.exitCode(), c.status) << child.status() << "; its output:\n"
                                          << test::readFile(home.path() / "out");
  }
}

}  // namespace
}  // namespace qel
