// The login road against the scripted server: the server decodes, field by field and with its
// own reading of the wire, the client type and the login that the catalogue queued.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "host/GameCanvas.h"
#include "host/GameMidlet.h"
#include "net/service/Service.h"
#include "peer/LoginRoad.h"
#include "peer/Peer.h"
#include "platform/RMS.h"
#include "render/RenderTestSupport.h"
#include "ui/TField.h"

#include "SessionRig.h"

namespace qel {
namespace {

using peer::ClientFrame;
using peer::Peer;
using peer::PeerConn;
using peer::PeerReader;
using peer::Signal;

TEST(ServiceSession, LoginQueuedBeforeTheKeyReachesTheServerBehindTheClientType) {
  test::TempHome home;
  Signal keyNow;
  std::optional<ClientFrame> first, second;
  Signal gotBoth;
  Peer peer([&](PeerConn& c) {
    c.expectKeyRequest();
    keyNow.wait();
    c.sendKey({0x31, 0x07, 0xC4, 0x5E});
    first = c.expectFrame();
    second = c.expectFrame();
    gotBoth.set();
    c.waitClientClose(30'000);
  });
  test::SessionRig rig;
  rig.locked([] {
    auto& canvas = GameCanvas::st();
    canvas.w = 350;
    canvas.h = 220;
    canvas.isGPRS = false;
    canvas.isTouch = true;
    TField::st().isQwerty = true;
    auto& midlet = GameMidlet::st();
    midlet.clientAgent = "agent-7";
    midlet.userProvider = 3;
    midlet.serverLogin = 4;
    RMS::saveRMS("random", encodeUtf8("804512367788"));
  });
  test::ZoomScope zoom(2);

  rig.connect(peer.port());
  ASSERT_TRUE(peer.waitFrames(1)) << peer.dump();  // the key request
  rig.locked([] { Service::gI().login("Người chơi", "mật khẩu", "2.0.2.5"); });
  keyNow.set();
  ASSERT_TRUE(gotBoth.wait(10'000)) << peer.dump();

  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->keyed);
  EXPECT_TRUE(second->keyed);

  ASSERT_EQ(first->command, -29);
  PeerReader ct(first->payload);
  EXPECT_EQ(ct.i8(), -125);  // client type
  EXPECT_EQ(ct.i8(), 1);
  EXPECT_EQ(ct.i8(), 2);       // zoom level
  EXPECT_FALSE(ct.boolean());  // GPRS setting
  EXPECT_EQ(ct.i32(), 350);
  EXPECT_EQ(ct.i32(), 220);
  EXPECT_TRUE(ct.boolean());  // full keyboard
  EXPECT_TRUE(ct.boolean());  // touch
  EXPECT_EQ(ct.utf(), "");
  EXPECT_EQ(ct.i8(), 0);
  EXPECT_EQ(ct.i32(), 0);
  EXPECT_EQ(ct.i8(), 0);   // Vietnamese
  EXPECT_EQ(ct.i32(), 3);  // provider
  EXPECT_EQ(ct.utf(), "agent-7");
  EXPECT_TRUE(ct.atEnd());

  ASSERT_EQ(second->command, -29);
  PeerReader login(second->payload);
  EXPECT_EQ(login.i8(), -127);  // login
  EXPECT_EQ(login.utf(), "Người chơi");
  EXPECT_EQ(login.utf(), "mật khẩu");
  EXPECT_EQ(login.utf(), "2.0.2.5");
  EXPECT_EQ(login.utf(), "");
  EXPECT_EQ(login.utf(), "");
  EXPECT_EQ(login.utf(), "804512367788");
  EXPECT_EQ(login.i8(), 4);  // the current server's login byte
  EXPECT_TRUE(login.boolean());
  EXPECT_TRUE(login.atEnd());
  EXPECT_TRUE(peer.errors().empty()) << peer.dump();
}

}  // namespace
}  // namespace qel
