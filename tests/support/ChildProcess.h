#pragma once
// Tests that need a second process start their own test program again, as a child running the
// current test alone with one variable added to its environment; a global test environment of
// that program sees the variable and plays the child's part.
#include <spawn.h>
#include <sys/types.h>

#include <string>

namespace qel::test {

// Starts the child with the variable (name=value) added; actions, when given, set up its
// descriptors. Its GTEST_ variables are left out, so that a shard's variables do not leave it in
// no shard. The child's pid, or -1 when it could not be started.
pid_t startCurrentTestAsChild(const std::string& variable,
                              const posix_spawn_file_actions_t* actions);

}  // namespace qel::test
