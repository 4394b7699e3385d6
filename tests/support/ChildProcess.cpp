#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>

#include "platform/Paths.h"

namespace qel::test {

namespace {

// A child's role, its home and its body's argument, each in a variable of its own.
constexpr const char* kRoleVariable = "QEL_TEST_CHILD_ROLE";
constexpr const char* kHomeVariable = "QEL_TEST_CHILD_HOME";
constexpr const char* kArgumentVariable = "QEL_TEST_CHILD_ARGUMENT";
constexpr std::string_view kVariablePrefix = "QEL_TEST_CHILD_";

struct Role {
  ChildRole::Body body;
  ChildRole::End end;
};

// Filled while the program starts, read once its tests run.
std::map<std::string, Role, std::less<>>& roles() {
  static std::map<std::string, Role, std::less<>> all;
  return all;
}

[[noreturn]] void endNow(int status) {
  std::cout.flush();
  std::fflush(nullptr);
  std::_Exit(status);
}

// In a child, plays its role before any test. A child that goes on to the test ends at once
// after it, with its outcome: a leak check at exit, whose tracer now and then crashes in this
// toolchain, would fail the case for nothing (the parent's run checks leaks).
class ChildRoles : public ::testing::Environment {
 public:
  void SetUp() override {
    const char* name = std::getenv(kRoleVariable);
    if (!name) return;
    const auto role = roles().find(std::string_view(name));
    if (role == roles().end()) {
      std::cerr << "no child role \"" << name << "\"" << std::endl;
      endNow(kUnknownChildRole);
    }
    if (const char* home = std::getenv(kHomeVariable)) setHomeDir(home);
    const char* argument = std::getenv(kArgumentVariable);
    const int status = role->second.body(argument ? argument : "");
    if (status != 0 || role->second.end == ChildRole::End::afterBody) endNow(status);
    inTest_ = true;
  }
  void TearDown() override {
    if (!inTest_) return;
    const auto* unit = ::testing::UnitTest::GetInstance();
    endNow(unit->successful_test_count() > 0 && unit->Passed() ? 0 : 1);
  }

 private:
  bool inTest_ = false;
};
[[maybe_unused]] ::testing::Environment* const g_childRoles =
    ::testing::AddGlobalTestEnvironment(new ChildRoles);

}  // namespace

ChildRole::ChildRole(std::string_view name, Body body, End end) {
  if (!roles().try_emplace(std::string(name), Role{std::move(body), end}).second) {
    std::fprintf(stderr, "two child roles named \"%.*s\"\n", static_cast<int>(name.size()),
                 name.data());
    std::abort();
  }
}

ChildProcess startChildRole(std::string_view role, const std::filesystem::path& home,
                            std::string_view argument, const ChildSetup* setup) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // A child's own children take the roles they are given, not their parent's.
  std::vector<std::string> env = environmentWithout({"GTEST_", kVariablePrefix});
  env.push_back(std::string(kRoleVariable) + "=" + std::string(role));
  if (!home.empty()) env.push_back(std::string(kHomeVariable) + "=" + home.string());
  env.push_back(std::string(kArgumentVariable) + "=" + std::string(argument));
  return ChildProcess(
      std::filesystem::read_symlink("/proc/self/exe"),
      {std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name()}, setup, &env);
}

}  // namespace qel::test
