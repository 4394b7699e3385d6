// The client: one window, slot 1 started; the process ends when the window closes.
#include <cstdio>

#include "host/QEL.h"
#include "platform/GameError.h"
#include "platform/RMS.h"

int main() {
  try {
    qel::QEL app(qel::QEL::launcherConfig());
    app.create();
    app.run();
  } catch (const std::exception& e) {
    qel::printBoundary("main", e);
    qel::RMS::flush();
    return 1;
  }
  return 0;
}
