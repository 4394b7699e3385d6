#include "support/Unprivileged.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/ChildProcess.h"
#include "support/TestSupport.h"

namespace qel::test {

namespace {

namespace fs = std::filesystem;

// The child's role, whose argument is the temporary folder it is to use, its own.
constexpr const char* kUnprivileged = "unprivileged";
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;
constexpr int kCannotDrop = 3;  // the child's status when it cannot become the user

// In the child: becomes the unprivileged user before the test runs.
int becomeUnprivileged(const std::string& temp) {
  if (::setgroups(0, nullptr) != 0 || ::setgid(kNoGroup) != 0 || ::setuid(kNobody) != 0) {
    std::fprintf(stderr, "cannot become the unprivileged user: %s\n", std::strerror(errno));
    return kCannotDrop;
  }
  // A process that changed its user may not read its own /proc files nor be traced by its
  // own sanitizer; it may again.
  ::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
  ::setenv("TMPDIR", temp.c_str(), 1);
  return 0;
}
[[maybe_unused]] const ChildRole g_unprivileged(kUnprivileged, becomeUnprivileged,
                                                ChildRole::End::afterTest);

// The sanitizer reports that end no process by themselves (the thread checker's, unless told to
// halt), and those that do.
bool sanitizerReport(const std::string& out) {
  for (const char* mark : {"WARNING: ThreadSanitizer", "ERROR: AddressSanitizer",
                           "ERROR: LeakSanitizer", "runtime error:"})
    if (out.find(mark) != std::string::npos) return true;
  return false;
}

}  // namespace

bool modesIgnored() {
  return ::geteuid() == 0;
}

::testing::AssertionResult passesAsUnprivilegedUser() {
  // The child's temporary folder is its own; its output goes to a file beside it, which it
  // cannot reach, opened before it starts.
  TempDir work;
  const fs::path temp = work.path() / "temp", output = work.path() / "output";
  fs::create_directory(temp);
  if (::chmod(work.path().c_str(), 0711) != 0 || ::chown(temp.c_str(), kNobody, kNoGroup) != 0)
    return ::testing::AssertionFailure()
           << "cannot give the unprivileged user a folder: " << std::strerror(errno);
  ChildSetup setup;
  setup.open(0, "/dev/null", O_RDONLY).output(1, output).copy(1, 2);
  ChildProcess child = startChildRole(kUnprivileged, {}, temp.string(), &setup);
  if (!child.started()) return ::testing::AssertionFailure() << "cannot start the child";
  const bool ended = child.waitForEnd(kUnprivilegedWaitMs);
  child.kill();
  const int status = child.status();
  const std::string out = readFile(output);
  ::testing::AssertionResult failed = ::testing::AssertionFailure();
  if (!ended)
    failed << "the unprivileged child did not end in " << kUnprivilegedWaitMs << " ms";
  else if (!WIFEXITED(status))
    failed << "a signal ended the unprivileged child (" << WTERMSIG(status) << ")";
  else if (WEXITSTATUS(status) == kCannotDrop)
    failed << "the child could not become the unprivileged user";
  else if (WEXITSTATUS(status) != 0)
    failed << "the test failed as the unprivileged user";
  else if (sanitizerReport(out))
    failed << "the unprivileged child printed a sanitizer report";
  else
    return ::testing::AssertionSuccess();
  return failed << "; its output:\n" << out;
}

}  // namespace qel::test
