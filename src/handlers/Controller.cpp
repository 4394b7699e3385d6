/*
 * Routes a message in two stages: the current auto-play task sees it first if it is a 60 or 61,
 * then the table case for its command runs.
 */
#include "handlers/Controller.h"

#include <new>

#include "autoplay/Auto.h"
#include "autoplay/Code.h"
#include "handlers/CaseIndex.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "platform/Slot.h"

namespace qel {

MessageCase Controller::caseOf(int command) {
  // The index is built from the case list on the first call and reused afterwards.
  static const CaseIndex index(caseList());
  return index[command];
}

ControllerState& Controller::st() {
  return Slot::current().state<ControllerState>();
}

std::shared_ptr<Controller> Controller::me() {
  auto& s = st();
  if (!s.me) s.me = std::make_shared<Controller>();
  return s.me;
}

void Controller::handToTask(const Message& msg) {
  if (msg.command != 60 && msg.command != 61) return;
  if (!msg.payload() || !Slot::currentOrNull()) return;
  // The local shared pointer keeps the task alive even if its hook makes another task current.
  std::shared_ptr<Auto> task = Code::st().auto_;
  if (!task) return;
  task->typeCmd = msg.command;
  task->arrayInputStream = std::make_shared<ByteReader>(*msg.payload());
  task->dataInputStream = task->arrayInputStream;
  task->processTypeCmd();
}

void Controller::onMessage(const MessagePtr& msg) {
  if (!msg) return;
  Message& m = *msg;
  const int command = m.command;
  handToTask(m);
  try {
    if (MessageCase run = caseOf(command)) run(m);
  } catch (const std::bad_alloc&) {
    m.cleanup();
    throw;
  } catch (const std::exception& e) {
    printLine("ERROR COMAND: " + std::to_string(command));
    printBoundary("Controller.onMessage", e);
  } catch (...) {
    m.cleanup();
    throw;
  }
  m.cleanup();
}

}  // namespace qel
