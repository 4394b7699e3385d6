#include "support/ChildProcess.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string_view>
#include <vector>

namespace qel::test {

pid_t startCurrentTestAsChild(const std::string& variable,
                              const posix_spawn_file_actions_t* actions) {
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string filter =
      std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
  std::string added = variable;
  std::vector<char*> env;
  for (char** e = environ; *e; ++e)
    if (!std::string_view(*e).starts_with("GTEST_")) env.push_back(*e);
  env.push_back(added.data());
  env.push_back(nullptr);
  char* argv[] = {self.data(), filter.data(), nullptr};
  pid_t pid = -1;
  if (posix_spawn(&pid, self.c_str(), actions, nullptr, argv, env.data()) != 0) return -1;
  return pid;
}

}  // namespace qel::test
