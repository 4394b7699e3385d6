#include "platform/ReaderThread.h"

namespace qel {

namespace {
thread_local bool tl_reader = false;
}  // namespace

ReaderThread::ReaderThread() : previous_(tl_reader) {
  tl_reader = true;
}

ReaderThread::~ReaderThread() {
  tl_reader = previous_;
}

bool ReaderThread::isCurrent() {
  return tl_reader;
}

}  // namespace qel
