// A new player's road through the real client in a real window (run under xvfb-run) against the
// scripted server, from a fresh profile (the client variant alone chosen): the server screen, the
// login screen and back; quick play with the game data, the choice of the character and the map
// entry; then the keys of the world: F1 reaches the menu action, the panel the server opens
// closes with F2, "0" opens the empty chat line while the keyboard is in keypad mode, and once a
// letter was typed into a field a letter opens it with that letter.
#include "handlers/WorldWindowTest.h"
#include "peer/DataRoad.h"
#include "peer/SocialPayloads.h"
#include "ui/LoginScr.h"

namespace qel {
namespace {

namespace kit = peer::kit;

class NewPlayerWindowTest : public test::KeyboardWindowTest {
 protected:
  void SetUp() override {
    road.data = std::make_shared<peer::DataRoad>();
    road.characters = {peer::PeerChar{0, "Kiếm", "Ninja", 12, 27, 15, 10, 9}};
    road.ownChar = kit::ownChar({});
    kit::PeerMapEntry e = entryAt("Làng", 120);
    road.mapEntry = kit::mapEntry(e);
    road.mapFiles[e.mapId] = groundRowMap();
    ClientWindowTest::SetUp();
    // The client variant chosen on the first run, which ends that run; nothing else stored.
    beforeStart([] { RMS::saveRMS("typeClient", Bytes{0}); });
  }
  void shot(const std::string& name) { ClientWindowTest::shot("newplayer_" + name); }
};

TEST_F(NewPlayerWindowTest, AFreshProfilePlaysIntoTheWorldAndItsKeysAnswer) {
  app->create();
  ASSERT_TRUE(frameUntilScreen<SelectServerScr>(240));

  // The login screen, with its empty fields, and back.
  ASSERT_NO_FATAL_FAILURE(loginScreenAndBack("newplayer_login"));

  // "Chơi mới", the game data, the character: the world.
  playAndChoose(1);
  ASSERT_TRUE(inGame()) << peer->dump();
  for (int i = 0; i < 30; ++i) app->frame();  // the character lands
  shot("world");
  ASSERT_TRUE(focusWindow());

  // The soft keys of the world: F1 reaches the menu action.
  auto recorder = std::make_shared<test::RecordingListener>();
  slot1([&](GameCanvasState&) {
    GameScr::gI().menu->actionListener = recorder;
    return 0;
  });
  xdo("key --window " + id + " F1");
  slot1([](GameCanvasState&) {
    GameScr::gI().menu->actionListener.reset();
    return 0;
  });
  EXPECT_EQ(recorder->actions, std::vector<int>{11000});

  // Another player's panel, opened by the server, closes with F2: the world's keys are back.
  kit::PeerPanel panel;
  panel.charId = 2001;
  road.push(93, kit::playerPanel(panel));
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().isPaintInfoMe; }));
  xdo("key --window " + id + " F2");
  EXPECT_TRUE(frameUntil([](GameCanvasState&) { return !GameScr::st().isPaintInfoMe; }, 200));
  EXPECT_EQ(slot1([](GameCanvasState&) { return GameScr::gI().left->idAction; }), 11000);

  // Keypad mode (nothing typed into a field yet): "0" opens the empty chat line, F2 closes it.
  ASSERT_FALSE(slot1([](GameCanvasState&) { return TField::st().isQwerty; }));
  xdo("key --window " + id + " 0");
  ASSERT_TRUE(lineShown());
  EXPECT_EQ(lineText(""), "");
  shot("chat_line");
  // A letter typed into the line sets the full keyboard mode.
  type("a");
  EXPECT_EQ(lineText("a"), "a");
  EXPECT_TRUE(slot1([](GameCanvasState&) { return TField::st().isQwerty; }));
  slot1([](GameCanvasState&) {
    ChatTextField::gI().tfChat->setText("");
    return 0;
  });
  xdo("key --window " + id + " F2");
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return !ChatTextField::gI().isShow; }, 200));

  // Full keyboard mode: a letter opens the line with that letter typed.
  xdo("key --window " + id + " b");
  ASSERT_TRUE(lineShown());
  EXPECT_EQ(lineText("b"), "b");
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

}  // namespace
}  // namespace qel
