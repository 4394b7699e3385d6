// A child of a test program in its role: its home set and its body's status its exit status, and
// a role the program does not have failing with its own status and line.
#include <gtest/gtest.h>

#include <iostream>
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

}  // namespace
}  // namespace qel
