// Social requests.
#include "platform/Log.h"
#include "service_golden.h"
#include "world/Char.h"

namespace qel::test {
namespace {

Service& S() {
  return Service::gI();
}

// Ids run upward from firstId, so the expected bytes can be computed with ids(). With n = 0 the
// list is empty, which still has to produce a frame with count 0.
MyVector<std::shared_ptr<Char>> chars(int n, int firstId = 1) {
  MyVector<std::shared_ptr<Char>> out;
  for (int i = 0; i < n; ++i) {
    auto c = std::make_shared<Char>();
    c->charID = firstId + i;
    out.addElement(c);
  }
  return out;
}

// The four-byte ids that chars() with the same arguments should put on the wire, without the count
// byte. The start id lets a row describe a later part of a longer list: ids(127, 128) covers 128
// to 254.
Bytes ids(int n, int firstId = 1) {
  ByteWriter w;
  for (int i = 0; i < n; ++i) w.writeInt(firstId + i);
  return w.bytes();
}

// Player info goes out in groups of at most 127 ids, the largest value of a signed count byte. 300
// players make 127 + 127 + 46, starting at ids 1, 128 and 255, and 46 is the 2E of the last frame.
// In the rows with command -30 the first payload byte is a sub-command that tells the requests
// apart, and the argument follows it.
TEST(ServiceSocial, Golden) {
  runGolden({
      {"pleaseInputParty", [] { S().pleaseInputParty("An"); }, {{23, utf("An")}}},
      {"acceptPleaseParty", [] { S().acceptPleaseParty("An"); }, {{24, utf("An")}}},
      {"requestPlayerInfo one",
       [] { S().requestPlayerInfo(chars(1, 1000)); },
       {{25, hx("01 00 00 03 E8")}}},
      {"requestPlayerInfo 127 in one",
       [] { S().requestPlayerInfo(chars(127)); },
       {{25, cat({hx("7F"), ids(127)})}}},
      {"requestPlayerInfo 300 in three, each with its count",
       [] { S().requestPlayerInfo(chars(300)); },
       {{25, cat({hx("7F"), ids(127)})},
        {25, cat({hx("7F"), ids(127, 128)})},
        {25, cat({hx("2E"), ids(46, 255)})}}},
      {"requestPlayerInfo empty list", [] { S().requestPlayerInfo(chars(0)); }, {{25, hx("00")}}},
      {"requestPlayerInfo an empty entry sends nothing",
       [] {
         // Two good entries come before the null one, so the row shows that the whole request is
         // dropped, not just cut short at the gap.
         auto list = chars(2);
         list.addElement(nullptr);
         // The error is checked inside the action, while the capture is alive; the empty frame
         // list of the row then checks that nothing was queued.
         LogCapture log;
         S().requestPlayerInfo(list);
         EXPECT_TRUE(log.errHas("Service.requestPlayerInfo"));
       },
       {}},
      {"addFriend empty name is 00 00", [] { S().addFriend(""); }, {{59, hx("00 00")}}},
      {"testInvite", [] { S().testInvite(1000); }, {{65, hx("00 00 03 E8")}}},
      {"acceptInviteTest", [] { S().acceptInviteTest(-1); }, {{66, hx("FF FF FF FF")}}},
      {"addCuuSat", [] { S().addCuuSat(7); }, {{68, hx("00 00 00 07")}}},
      {"addParty", [] { S().addParty("Bo"); }, {{79, utf("Bo")}}},
      {"addPartyAccept", [] { S().addPartyAccept(7); }, {{80, hx("00 00 00 07")}}},
      {"addPartyCancel", [] { S().addPartyCancel(7); }, {{81, hx("00 00 00 07")}}},
      {"outParty no payload", [] { S().outParty(); }, {{83, {}}}},
      {"viewInfo ends with 0", [] { S().viewInfo("An"); }, {{93, cat({utf("An"), hx("00")})}}},
      {"viewInfo ignores the kind",
       [] { S().viewInfo("An", 5); },
       {{93, cat({utf("An"), hx("00")})}}},
      {"acceptInviteTestDun", [] { S().acceptInviteTestDun(2); }, {{99, hx("00 00 00 02")}}},
      {"acceptInviteTestGT", [] { S().acceptInviteTestGT(2); }, {{106, hx("00 00 00 02")}}},
      {"acceptPleaseClan", [] { S().acceptPleaseClan(9); }, {{-30, bytes({-60, 0, 0, 0, 9})}}},
      {"clanPlease", [] { S().clanPlease(9); }, {{-30, bytes({-61, 0, 0, 0, 9})}}},
      {"acceptInviteClan", [] { S().acceptInviteClan(9); }, {{-30, bytes({-62, 0, 0, 0, 9})}}},
      {"clanInvite", [] { S().clanInvite(9); }, {{-30, bytes({-63, 0, 0, 0, 9})}}},
      {"lockParty true", [] { S().lockParty(true); }, {{-30, bytes({-76, 1})}}},
      {"lockParty false", [] { S().lockParty(false); }, {{-30, bytes({-76, 0})}}},
      {"openFindParty", [] { S().openFindParty(); }, {{-30, bytes({-77})}}},
      {"requestEnemies", [] { S().requestEnemies(); }, {{-30, bytes({-84})}}},
      {"requestFriend", [] { S().requestFriend(); }, {{-30, bytes({-85})}}},
      {"removeFriend", [] { S().removeFriend("An"); }, {{-30, cat({bytes({-83}), utf("An")})}}},
      {"moveMember", [] { S().moveMember(2); }, {{-30, bytes({-86, 2})}}},
      {"changeTeamLeader", [] { S().changeTeamLeader(1); }, {{-30, bytes({-87, 1})}}},
      {"createParty", [] { S().createParty(); }, {{-30, bytes({-88})}}},
  });
}

}  // namespace
}  // namespace qel::test
