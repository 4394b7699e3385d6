#include "support/ChildProcess.h"

#include <gtest/gtest.h>

namespace qel::test {

ChildProcess startCurrentTestAsChild(const std::string& variable, const ChildSetup* setup) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::vector<std::string> env = environmentWithout({"GTEST_"});
  env.push_back(variable);
  return ChildProcess(
      std::filesystem::read_symlink("/proc/self/exe"),
      {std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name()}, setup, &env);
}

}  // namespace qel::test
