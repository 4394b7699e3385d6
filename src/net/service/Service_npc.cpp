// NPC menus and the answers to the server's menus, text boxes, questions and prompts.
#include "net/service/Service.h"
#include "platform/Log.h"

namespace qel {

// Sends the player's menu choices and answers as plain commands, each with a small fixed body. Ids
// vary in width between requests: the npc template id is a short here but a byte in menu and
// getTask.
void Service::openMenu(int npcTemplateId) {
  emitShort("Service.openMenu", 40, kPlain, npcTemplateId);
}

// Four bytes in fixed order, from the kind down to the sub-entry.
void Service::menu(int kind, int npcTemplateId, int entry, int subEntry) {
  emit("Service.menu", 29, kPlain, [&](ByteWriter& w) {
    w.writeByte(kind);
    w.writeByte(npcTemplateId);
    w.writeByte(entry);
    w.writeByte(subEntry);
  });
}

void Service::menuId(int id) {
  emitShort("Service.menuId", 34, kPlain, id);
}

// The unnamed third argument is not sent.
void Service::getTask(int npcTemplateId, int entry, int) {
  emit("Service.getTask", 47, kPlain, [&](ByteWriter& w) {
    w.writeByte(npcTemplateId);
    w.writeByte(entry);
  });
}

void Service::textBoxId(int id, const std::string& text) {
  emit("Service.textBoxId", 92, kPlain, [&](ByteWriter& w) {
    w.writeShort(id);
    w.writeUTF(text);
  });
}

// Same command as textBoxId, with a kind byte added at the end. The values are printed first: 7,
// "ab" and 1 give "7 - ab - 1".
void Service::luckyDraw(int id, const std::string& text, int kind) {
  printLine(std::to_string(id) + " - " + text + " - " + std::to_string(kind));
  emit("Service.luckyDraw", 92, kPlain, [&](ByteWriter& w) {
    w.writeShort(id);
    w.writeUTF(text);
    w.writeByte(kind);
  });
}

void Service::sendUIConfirmID(int id) {
  emitByte("Service.sendUIConfirmID", 107, kPlain, id);
}

// The answer goes before the id, the reverse of textBoxId.
void Service::SendCapcha(int id, const std::string& answer) {
  emit("Service.SendCapcha", 118, kPlain, [&](ByteWriter& w) {
    w.writeUTF(answer);
    w.writeShort(id);
  });
}

}  // namespace qel
