// The social questions, menus and prompts through the real client in a real window (run under
// xvfb-run), answered by its keys against the scripted server.
#include <GLFW/glfw3.h>

#include <tuple>

#include "autoplay/Code.h"
#include "handlers/WorldWindowTest.h"
#include "peer/SocialPayloads.h"
#include "peer/SocialRequests.h"
#include "peer/WorldKit.h"
#include "screen/GameScr.h"
#include "ui/Menu.h"
#include "world/Char.h"

namespace qel {
namespace {

namespace kit = peer::kit;
using peer::RoadRequest;

constexpr int kQuestEntry = 501;

class SocialWindowTest : public test::WorldWindowTest {
 protected:
  void SetUp() override {
    oneCharacterRoad(entryAt("Làng", 48));
    // The server answers menu entry 501 with a quest of two steps.
    kit::PeerQuest q;
    q.steps = {"Đi", "Về"};
    road.onRequest = peer::answerMenus({{kQuestEntry, {{47, kit::newQuest(q)}}}});
    ClientWindowTest::SetUp();
    storeWorldRecords();
    ASSERT_TRUE(enterGame()) << peer->dump();
  }
  // Frames until the watched slot shows a dialog (or a menu).
  bool shown() {
    return frameUntil([](GameCanvasState& c) {
      return c.currentDialog != nullptr || (c.menu && c.menu->showMenu);
    });
  }
  // The requests of the kind the server got, as "<id>" or "<id>:<text>".
  std::vector<std::string> got(const std::string& kind) {
    std::vector<std::string> out;
    for (const RoadRequest& r : road.requests())
      if (r.kind == kind)
        out.push_back(std::to_string(r.id) + (r.texts.empty() ? "" : ":" + r.texts.front()));
    return out;
  }
};

TEST_F(SocialWindowTest, TheChosenMenuEntrySendsItsIdAndTheServerAnswersWithAQuest) {
  road.push(34, kit::npcMenu("", {{"Nhận nhiệm vụ", kQuestEntry}, {"Thôi", 502}}));
  ASSERT_TRUE(shown()) << peer->dump();
  key(GLFW_KEY_ENTER);
  ASSERT_TRUE(serverGot("menuId")) << peer->dump();
  EXPECT_EQ(got("menuId"), std::vector<std::string>{"501"});
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return Char::gI().taskMaint != nullptr; }));
  EXPECT_TRUE(peer->errors().empty()) << peer->dump();
}

TEST_F(SocialWindowTest, AnInvitationIsAskedAndTheFireKeyAcceptsIt) {
  road.push(79, kit::invitation(4242, "Dũng"));
  ASSERT_TRUE(shown()) << peer->dump();
  key(GLFW_KEY_ENTER);
  ASSERT_TRUE(serverGot("addPartyAccept")) << peer->dump();
  EXPECT_EQ(got("addPartyAccept"), std::vector<std::string>{"4242"});
  EXPECT_TRUE(got("addPartyCancel").empty());
}

TEST_F(SocialWindowTest, APartyListWithNoLeaderChosenSendsNothing) {
  road.push(82, kit::partyList(false, {{4242, 1, "Dũng"}, {0, 0, "Kiếm"}}));
  ASSERT_TRUE(frameUntil([](GameCanvasState&) { return GameScr::st().vParty.size() == 2; }));
  for (int i = 0; i < 20; ++i) app->frame();
  EXPECT_TRUE(got("outParty").empty());
  EXPECT_FALSE(slot1([](GameCanvasState&) { return Code::st().cNameLeader.has_value(); }));
  // With a leader chosen, a party led by another is left.
  slot1([](GameCanvasState&) {
    Code::st().cNameLeader = "Bình";
    return 0;
  });
  road.push(82, kit::partyList(false, {{4242, 1, "Dũng"}}));
  ASSERT_TRUE(serverGot("outParty")) << peer->dump();
}

TEST_F(SocialWindowTest, TheConfirmationSendsItsIdAndThePromptTheTypedText) {
  road.push(107, kit::confirmation(-4, "Đổi?"));
  ASSERT_TRUE(shown()) << peer->dump();
  key(GLFW_KEY_ENTER);
  ASSERT_TRUE(serverGot("confirm")) << peer->dump();
  EXPECT_EQ(got("confirm"), std::vector<std::string>{"-4"});
  road.push(92, kit::textPrompt("Nhập tên", 12));
  ASSERT_TRUE(shown()) << peer->dump();
  app->frame();  // the field takes characters once its dialog has been updated
  // Each letter as the window gives it: the key, then the character it types.
  for (auto [glfwKey, shift, ch] :
       {std::tuple{GLFW_KEY_A, true, 'A'}, {GLFW_KEY_N, false, 'n'}, {GLFW_KEY_9, false, '9'}}) {
    app->input().keyDown(glfwKey, shift);
    app->input().charTyped(static_cast<unsigned>(ch));
    app->input().keyUp(glfwKey);
    app->frame();
  }
  key(GLFW_KEY_ENTER);
  ASSERT_TRUE(serverGot("textBox")) << peer->dump();
  EXPECT_EQ(got("textBox"), std::vector<std::string>{"12:An9"});
}

}  // namespace
}  // namespace qel
