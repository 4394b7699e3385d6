#pragma once
// Root reads and writes past the modes of files and folders. A test whose cases need a user that
// the modes bind runs them, when it runs as root, in a child: this test program again, running
// the current test alone as an unprivileged user (nobody), where every case holds.
#include <gtest/gtest.h>

namespace qel::test {

// True when the process runs as root, whom file modes do not bind.
bool modesIgnored();

// Runs the current test alone in a child process as the unprivileged user, waiting for it at
// most kUnprivilegedWaitMs (then it is killed). Success when it passed and printed no sanitizer
// report; otherwise what went wrong, with the child's output.
inline constexpr int kUnprivilegedWaitMs = 60'000;
::testing::AssertionResult passesAsUnprivilegedUser();

}  // namespace qel::test
