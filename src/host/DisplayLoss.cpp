#include "host/DisplayLoss.h"

#include "host/QEL.h"
#include "platform/Log.h"

// Last: the X headers define macros that clash with the game's names.
#include <X11/Xlib.h>

namespace qel {

namespace {

int onDisplayLost(::Display*) {
  printErrLine("The window's display connection is lost: the client ends");
  QEL::endProcess(1);
}

}  // namespace

void endOnDisplayLoss() {
  XSetIOErrorHandler(onDisplayLost);
}

}  // namespace qel
