/*
 * Supplies the steps shared by the request operations: newMessage creates the message, the
 * operation fills it through its writer, and send queues it last, so a failure while filling
 * queues nothing.
 */
#include "net/service/Service.h"

#include "host/GameCanvas.h"
#include "net/SendQueue.h"
#include "ui/mResources.h"
#include "world/Item.h"

namespace qel {

Service& Service::gI() {
  return Slot::current().state<Service>();
}

// kPlain (1000) lies outside the range of a byte, so it cannot collide with a real sub-command.
MessagePtr Service::newMessage(int command, int subCommand) {
  auto m = std::make_shared<Message>(command);
  if (subCommand != kPlain) m->writer().writeByte(subCommand);
  return m;
}

MessagePtr Service::messageNotMap(int subCommand) {
  return newMessage(kNotMap, subCommand);
}
MessagePtr Service::messageNotLogin(int subCommand) {
  return newMessage(kNotLogin, subCommand);
}
MessagePtr Service::messageSubCommand(int subCommand) {
  return newMessage(kSubCommand, subCommand);
}

void Service::send(const MessagePtr& m) {
  // Another thread may take m as soon as it is queued, so its fields must be complete by now.
  SendQueue::gI().append(m);
  m->cleanup();
}

void Service::startRequestWait() {
  GameCanvas::showRequestWait(mResources::t().PLEASEWAIT);
}

void Service::endRequestWait() {
  GameCanvas::endDlg();
}

void Service::writeIndexList(ByteWriter& w, const ItemList& items) {
  // Null entries leave no placeholder: indexes 4, null, 7 are written as two bytes.
  for (const auto& it : items) {
    if (it) w.writeByte(it->indexUI);
  }
}

Item& Service::needItem(const ItemPtr& item) {
  return need(item, "missing item");
}

int Service::templateId(const Item& item) {
  return need(item.template_, "item without template").id;
}

}  // namespace qel
