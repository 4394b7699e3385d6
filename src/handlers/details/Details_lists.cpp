// The own party, the parties found on the map, and the friend and enemy lists (-30).
#include "autoplay/Code.h"
#include "handlers/UncountedList.h"
#include "handlers/details/DetailsCases.h"
#include "handlers/social/SocialCases.h"
#include "render/mFont.h"
#include "screen/GameScr.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/Friend.h"
#include "world/Party.h"

namespace qel::details {

namespace {

using Friends = MyVector<std::shared_ptr<Friend>>;

// Entries up to the end of the payload; a cut entry ends the list (deliberate: no count).
std::vector<std::shared_ptr<Friend>> readFriends(ByteReader& r, const char* boundary) {
  return readUncounted(r, boundary, [&] {
    // Both fields are read into locals first because C++ leaves the evaluation order of call
    // arguments open; read inside the make_shared call, the type byte could be taken before the
    // name.
    std::string name = r.readUTF();
    int8_t type = r.readByte();
    return std::make_shared<Friend>(std::move(name), type);
  });
}

// Removes the first entry of that name; true when there was one.
bool removeNamed(Friends& list, const std::string& name) {
  for (int i = 0; i < list.size(); ++i) {
    auto f = list.elementAt(i);
    if (f && f->friendName == name) {
      // The selected row goes back to the top only when an entry really goes, since the old row
      // number may no longer fit the shortened list.
      GameScr::st().indexRow = 0;
      list.removeElementAt(i);
      return true;
    }
  }
  return false;
}

}  // namespace

void newLeader(Message& m) {
  auto& party = GameScr::st().vParty;
  int index = m.reader().readByte();
  // Both entries are fetched before either is written, so the swap loses neither: with [A, B, C]
  // and index 2 the party becomes [C, B, A]. Place 0 is the leader's, and partyLock relies on
  // that.
  auto leader = party.elementAt(index);
  auto first = party.elementAt(0);
  party.setElementAt(first, index);
  party.setElementAt(leader, 0);
  GameScr::gI().setPartyLeftCommand();
  InfoMe::addInfo((leader ? leader->name : "null") + mResources::t().newLeaderSuffix, 20,
                  mFont::tahoma_7_yellow());
}

void expelled(Message&) {
  GameScr::st().vParty.removeAllElements();
  // Runs after the list is emptied, so that the command is set for a player without a party.
  GameScr::gI().setPartyLeftCommand();
  InfoMe::addInfo(mResources::t().kickedFromPartyNotice, 20, mFont::tahoma_7_yellow());
  Code::st().cNameLeader.reset();
}

void partyLock(Message& m) {
  bool locked = m.reader().readByte() != 0;
  need(GameScr::st().vParty.firstElement(), "party leader").isLock = locked;
}

void partiesFound(Message& m) {
  ByteReader& r = m.reader();
  GameScr::st().vPtMap.assign(readUncounted(r, "Controller.runSubCommands parties found", [&] {
    int classId = r.readByte();
    // Read unsigned, so a level of 130 stays 130 where a signed byte would give -126.
    int level = r.readUnsignedByte();
    std::string name = r.readUTF();
    int size = r.readByte();
    return std::make_shared<Party>(classId, level, std::move(name), size);
  }));
  GameScr::setFindPartyCommand();
}

void friendList(Message& m) {
  auto& s = GameScr::st();
  auto rows = readFriends(m.reader(), "Controller.runSubCommands friend list");
  // The waiting friends are not part of the message; they are added again here because assign
  // replaces the whole list. The sort comes last so that it covers them too.
  for (const auto& waiting : s.vFriendWait.snapshot()) rows.push_back(waiting);
  s.vFriend.assign(std::move(rows));
  GameScr::sortList(FriendList::friends);
}

void enemyList(Message& m) {
  GameScr::st().vEnemies.assign(readFriends(m.reader(), "Controller.runSubCommands enemy list"));
  GameScr::sortList(FriendList::enemies);
}

void friendRemoved(Message& m) {
  auto& s = GameScr::st();
  std::string name = m.reader().readUTF();
  // The text is set only when the name was in the list, while the window is refreshed either way.
  if (removeNamed(s.vFriend, name)) GameScr::setText(name);
  social::refreshFriendWindow();
}

void enemyRemoved(Message& m) {
  removeNamed(GameScr::st().vEnemies, m.reader().readUTF());
  GameScr::sortList(FriendList::enemies);
}

}  // namespace qel::details
