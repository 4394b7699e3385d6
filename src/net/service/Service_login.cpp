// Login road: client type, login, forgotten password, character creation and selection.
#include "host/GameCanvas.h"
#include "host/GameMidlet.h"
#include "net/service/Service.h"
#include "render/Display.h"
#include "ui/SelectServerScr.h"
#include "ui/TField.h"
#include "ui/mResources.h"

namespace qel {

void Service::setClientType() {
  emit("Service.setClientType", messageNotLogin, -125, [&](ByteWriter& w) {
    auto& canvas = GameCanvas::st();
    auto& midlet = GameMidlet::st();
    w.writeByte(1);
    w.writeByte(Display::zoomLevel());
    w.writeBoolean(canvas.isGPRS);
    w.writeInt(canvas.w);
    w.writeInt(canvas.h);
    w.writeBoolean(TField::st().isQwerty);
    w.writeBoolean(canvas.isTouch);
    w.writeUTF("");
    w.writeByte(0);
    w.writeInt(0);
    w.writeByte(mResources::languageID());
    w.writeInt(midlet.userProvider);
    w.writeUTF(midlet.clientAgent);
  });
}

void Service::login(const std::string& username, const std::string& password,
                    const std::string& version) {
  SlotScope scope;
  setClientType();
  // The device id. The pre-game screens make it before any login, and the slot keeps it when its
  // record cannot be written; without any the failure reaches the caller and only the client
  // type is queued.
  std::optional<std::string> random = SelectServerScr::deviceId();
  if (!random) throw GameError("login without a device id");
  emit("Service.login", messageNotLogin, -127, [&](ByteWriter& w) {
    w.writeUTF(username);
    w.writeUTF(password);
    w.writeUTF(version);
    w.writeUTF("");
    w.writeUTF("");
    w.writeUTF(*random);
    w.writeByte(GameMidlet::st().serverLogin);
    w.writeBoolean(true);
  });
}

void Service::requestForgetPass(const std::string& username) {
  emitUTF("Service.requestForgetPass", messageNotLogin, -122, username);
}

void Service::createChar(const std::string& name, int gender, int hair) {
  emit("Service.createChar", messageNotMap, -125, [&](ByteWriter& w) {
    w.writeUTF(name);
    w.writeByte(gender);
    w.writeByte(hair);
  });
}

void Service::selectCharToPlay(const std::string& name) {
  emitUTF("Service.selectCharToPlay", messageNotMap, -126, name);
}

}  // namespace qel
