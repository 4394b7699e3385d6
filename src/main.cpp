// The client: one window, slot 1 started; the process ends when the window closes or a closing
// signal arrives.
#include <cstdio>

#include "host/ClosingSignals.h"
#include "host/QEL.h"
#include "platform/GameError.h"

int main() {
  qel::takeProcessSignals();
  try {
    qel::QEL app(qel::QEL::launcherConfig());
    app.create();
    app.run();
  } catch (const std::exception& e) {
    qel::printBoundary("main", e);
    // The slots' threads may still run: the process ends without destroying what they use.
    qel::QEL::endProcess(1);
  }
  return 0;
}
