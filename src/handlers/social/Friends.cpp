// Another player added the own player as a friend; a change of the own friend list.
#include <memory>
#include <string>

#include "handlers/social/SocialCases.h"
#include "render/mFont.h"
#include "screen/GameScr.h"
#include "ui/InfoMe.h"
#include "ui/mResources.h"
#include "world/Friend.h"

namespace qel::social {

namespace {

constexpr int kNoticeSpeed = 20;

// The first row of that name in the list, or none.
std::shared_ptr<Friend> findFriend(const MyVector<std::shared_ptr<Friend>>& list,
                                   const std::string& name) {
  for (int i = 0; i < list.size(); ++i) {
    auto f = elementOrNull(list, i);
    // Exact comparison, so a name that differs by a tag or by case is another friend; empty places
    // in the list are skipped.
    if (f && f->friendName == name) return f;
  }
  return nullptr;
}

}  // namespace

void refreshFriendWindow() {
  auto& s = GameScr::st();
  if (!s.isPaintFriend) return;
  GameScr::sortList(FriendList::friends);
  s.indexRow = 0;
  GameScr::resetScrMain();
}

void friendAddedMe(Message& m) {
  auto& s = GameScr::st();
  const std::string name = m.reader().readUTF();
  // A name already waiting keeps its one row.
  auto row = findFriend(s.vFriendWait, name);
  if (!row) {
    row = std::make_shared<Friend>(name, Friend::kWaiting);
    s.vFriendWait.addElement(row);
  }
  InfoMe::addInfo(name + " " + mResources::t().addedYouSuffix, kNoticeSpeed,
                  mFont::tahoma_7_white());
  // The notice is given in any case, but the friend list takes the row only while its window is
  // open and only if it has no row of that name yet.
  if (!s.isPaintFriend || findFriend(s.vFriend, name)) return;
  // Both lists now hold the same object, so a change of its type through one is seen through the
  // other.
  s.vFriend.addElement(row);
  refreshFriendWindow();
}

void friendChange(Message& m) {
  auto& s = GameScr::st();
  ByteReader& in = m.reader();
  const std::string name = in.readUTF();
  const int8_t type = in.readByte();
  auto row = std::make_shared<Friend>(name, type);
  GameScr::setText(name);
  const TextTable& t = mResources::t();
  // Type 0 appends without looking for an older row of the name. Any other type but 1 leaves the
  // list alone, though the text is still set and an open window refreshed.
  if (type == 0) {
    InfoMe::addNotice(t.friendAddedPrefix + " " + name + " " + t.friendAddedSuffix);
    s.vFriend.addElement(row);
  } else if (type == 1) {
    // The older row goes first, otherwise the name would stand twice once the confirmed row is put
    // in at the top.
    if (auto old = findFriend(s.vFriend, name)) s.vFriend.removeElement(old);
    InfoMe::addNotice(t.friendsMadePrefix + " " + name + " " + t.friendsMadeSuffix);
    row->type = Friend::kConfirmed;
    s.vFriend.insertElementAt(row, 0);
  }
  refreshFriendWindow();
}

}  // namespace qel::social
