#include "platform/MyVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "support/TestSupport.h"

namespace qel {
namespace {

struct Thing {
  int id;
};
using ThingPtr = std::shared_ptr<Thing>;

MyVector<int> of(std::initializer_list<int> v) {
  MyVector<int> out;
  for (int x : v) out.addElement(x);
  return out;
}

std::vector<int> items(const MyVector<int>& v) {
  return v.snapshot();
}

TEST(MyVector, IndexChecksNameIndexAndCountAndChangeNothing) {
  MyVector<int> v = of({10, 20, 30});
  EXPECT_EQ(v.elementAt(2), 30);
  struct Case {
    const char* what;
    std::function<void()> op;
  } failing[] = {
      {"elementAt count", [&] { v.elementAt(3); }},
      {"elementAt -1", [&] { v.elementAt(-1); }},
      {"insertElementAt count+1", [&] { v.insertElementAt(1, 4); }},
      {"insertElementAt -1", [&] { v.insertElementAt(1, -1); }},
      {"removeElementAt count", [&] { v.removeElementAt(3); }},
      {"setElementAt count", [&] { v.setElementAt(1, 3); }},
  };
  for (const auto& c : failing) {
    SCOPED_TRACE(c.what);
    try {
      c.op();
      ADD_FAILURE() << "no failure";
    } catch (const GameError& e) {
      EXPECT_NE(std::string(e.what()).find("size 3"), std::string::npos) << e.what();
    }
    EXPECT_EQ(items(v), (std::vector<int>{10, 20, 30}));
  }
  MyVector<int> empty;
  EXPECT_THROW(empty.firstElement(), GameError);
  EXPECT_THROW(empty.lastElement(), GameError);
  // The lock is released after a failure.
  std::thread([&] { v.addElement(40); }).join();
  EXPECT_EQ(v.size(), 4);
}

TEST(MyVector, InsertRemoveAndSet) {
  MyVector<int> v = of({1, 2, 3});
  v.insertElementAt(9, 3);  // at the count: appends
  v.insertElementAt(0, 0);
  EXPECT_EQ(items(v), (std::vector<int>{0, 1, 2, 3, 9}));
  v.removeElementAt(1);
  v.setElementAt(7, 0);
  EXPECT_EQ(items(v), (std::vector<int>{7, 2, 3, 9}));
  EXPECT_EQ(v.firstElement(), 7);
  EXPECT_EQ(v.lastElement(), 9);
}

TEST(MyVector, EqualityByValueForTextsAndByIdentityForObjects) {
  MyVector<std::string> texts;
  texts.addElement("a");
  texts.addElement("b");
  texts.addElement("a");
  std::string other = "a";  // another object of the same value
  EXPECT_EQ(texts.indexOf(other), 0);
  EXPECT_TRUE(texts.removeElement(other));  // only the first occurrence
  EXPECT_EQ(texts.snapshot(), (std::vector<std::string>{"b", "a"}));
  EXPECT_FALSE(texts.removeElement("zz"));
  EXPECT_EQ(texts.size(), 2);

  auto a = std::make_shared<Thing>(Thing{1});
  auto twin = std::make_shared<Thing>(Thing{1});
  MyVector<ThingPtr> things;
  things.addElement(a);
  things.addElement(nullptr);
  things.addElement(a);
  EXPECT_EQ(things.indexOf(twin), -1);
  EXPECT_FALSE(things.removeElement(twin));
  EXPECT_EQ(things.indexOf(a), 0);
  EXPECT_TRUE(things.removeElement(nullptr));  // the first null element
  EXPECT_EQ(things.snapshot(), (std::vector<ThingPtr>{a, a}));

  EXPECT_TRUE(of({1, 2}) == of({1, 2}));
  EXPECT_FALSE(of({1, 2}) == of({2, 1}));
  EXPECT_FALSE(of({1, 2}) == of({1, 2, 3}));
}

TEST(MyVector, CapacityDoublesAndNeverShrinks) {
  MyVector<int> v;
  EXPECT_EQ(v.capacity(), 10);
  for (int i = 0; i < 10; ++i) v.addElement(i);
  EXPECT_EQ(v.capacity(), 10);
  v.addElement(10);  // the eleventh
  EXPECT_EQ(v.capacity(), 20);
  for (int i = 0; i <= 10; ++i) EXPECT_EQ(v.elementAt(i), i);
  for (int i = 11; i < 21; ++i) v.addElement(i);
  EXPECT_EQ(v.capacity(), 40);
  v.removeAllElements();
  EXPECT_EQ(v.size(), 0);
  EXPECT_EQ(v.capacity(), 40);
  for (int i = 0; i < 40; ++i) v.addElement(i);
  EXPECT_EQ(v.capacity(), 40);
}

TEST(MyVector, OperationsFromTwoThreadsAreAtomic) {
  MyVector<ThingPtr> v;
  auto work = [&](int base) {
    for (int i = 0; i < 1000; ++i) {
      v.addElement(std::make_shared<Thing>(Thing{base + i}));
      if (i % 10 == 0) {
        // A held lock makes a sequence atomic.
        auto lk = v.lock();
        int n = v.size();
        ThingPtr last = v.elementAt(n - 1);
        v.removeElementAt(n - 1);
        v.addElement(last);
      }
      v.indexOf(nullptr);
    }
  };
  std::thread t1(work, 0), t2(work, 100000);
  t1.join();
  t2.join();
  EXPECT_EQ(v.size(), 2000);
  std::vector<int> ids;
  for (const auto& t : v.snapshot()) ids.push_back(t->id);
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end());
}

// The many lists of the update path that stay empty cost no lock: an empty list answers while
// another thread holds its lock (which it gives up, failing, after 30 s), a filled one waits.
TEST(MyVector, AnEmptyListAnswersWithoutItsLock) {
  MyVector<ThingPtr> v;
  std::atomic<bool> held{false}, done{false}, gaveUp{false};
  std::thread holder([&] {
    auto lk = v.lock();
    held = true;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    gaveUp = !done;
  });
  ASSERT_TRUE(test::eventually([&] { return held.load(); }, 20'000));
  EXPECT_TRUE(v.isEmpty());
  EXPECT_EQ(v.size(), 0);
  EXPECT_TRUE(v.snapshot().empty());
  v.removeAllElements();
  done = true;
  holder.join();
  EXPECT_FALSE(gaveUp) << "an empty list waited for its lock";
}

// Its count, read beside the lock, races with nothing: one thread fills and empties the list
// while another reads it (the thread checker's tree reports any race).
TEST(MyVector, TheCountReadWithoutTheLockRacesWithNothing) {
  MyVector<ThingPtr> v;
  std::atomic<bool> stop{false};
  std::thread reader([&] {
    int seen = 0;
    while (!stop) {
      if (!v.isEmpty()) ++seen;
      for (const ThingPtr& t : v.snapshot()) EXPECT_TRUE(t);
      EXPECT_GE(v.size(), 0);
    }
    EXPECT_GE(seen, 0);
  });
  for (int i = 0; i < 20'000; ++i) {
    v.addElement(std::make_shared<Thing>(Thing{i}));
    if (i % 3 == 0)
      v.removeAllElements();
    else
      v.removeElementAt(0);
  }
  stop = true;
  reader.join();
  EXPECT_TRUE(v.isEmpty());
  EXPECT_EQ(v.size(), 0);
}

// A list never filled (no lock nor element array made yet) answers every operation as an empty
// list does, and works on as one afterwards.
TEST(MyVector, AListNeverFilledAnswersAsAnEmptyOne) {
  const MyVector<int> fresh;
  EXPECT_EQ(fresh.indexOf(1), -1);
  EXPECT_FALSE(fresh.contains(1));
  EXPECT_EQ(fresh.capacity(), 10);
  EXPECT_TRUE(fresh.snapshot().empty());
  EXPECT_TRUE(fresh.snapshotIf([](int) { return true; }).empty());
  EXPECT_EQ(fresh.withItems([](const std::vector<int>& v) { return v.size(); }), 0u);
  EXPECT_EQ(elementOrNull(fresh, 0), 0);
  EXPECT_TRUE(fresh == MyVector<int>());
  EXPECT_FALSE(fresh == of({1}));
  EXPECT_FALSE(of({1}) == fresh);

  struct Change {
    const char* what;
    std::function<void(MyVector<int>&)> apply;
  };
  const Change failing[] = {
      {"elementAt", [](MyVector<int>& v) { v.elementAt(0); }},
      {"removeElementAt", [](MyVector<int>& v) { v.removeElementAt(0); }},
      {"setElementAt", [](MyVector<int>& v) { v.setElementAt(1, 0); }},
      {"insertElementAt past the end", [](MyVector<int>& v) { v.insertElementAt(1, 1); }},
  };
  for (const Change& c : failing) {
    SCOPED_TRACE(c.what);
    MyVector<int> v;
    try {
      c.apply(v);
      ADD_FAILURE() << "no failure";
    } catch (const GameError& e) {
      EXPECT_NE(std::string(e.what()).find("size 0"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(v.isEmpty());
    v.addElement(4);
    EXPECT_EQ(items(v), std::vector<int>{4});
  }
  MyVector<int> v;
  EXPECT_FALSE(v.removeElement(1));
  v.removeAllElements();
  walkOnce(v, [](int) { ADD_FAILURE() << "stepped an entry of an empty list"; });

  // Copies and assignments of a list never filled, and onto one.
  MyVector<int> filled = of({1, 2});
  filled = fresh;
  EXPECT_TRUE(filled.isEmpty());
  EXPECT_TRUE(items(filled).empty());
  MyVector<int> empty;
  empty = fresh;
  EXPECT_TRUE(empty.isEmpty());
  empty = of({3});
  EXPECT_EQ(items(empty), std::vector<int>{3});
  const MyVector<int> copy(fresh);
  EXPECT_TRUE(copy.isEmpty());
  EXPECT_EQ(copy.capacity(), 10);
}

// Two threads whose first operations on a new list meet make one list: both changes are kept
// (the thread checker's tree reports a race in making its lock).
TEST(MyVector, FirstOperationsFromTwoThreadsMakeOneList) {
  struct Case {
    const char* what;
    std::function<void(MyVector<ThingPtr>&, const ThingPtr&)> first;
  };
  const Case cases[] = {
      {"addElement", [](MyVector<ThingPtr>& v, const ThingPtr& t) { v.addElement(t); }},
      {"insertElementAt",
       [](MyVector<ThingPtr>& v, const ThingPtr& t) { v.insertElementAt(t, 0); }},
      {"lock",
       [](MyVector<ThingPtr>& v, const ThingPtr& t) {
         auto held = v.lock();
         v.addElement(t);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int round = 0; round < 200; ++round) {
      MyVector<ThingPtr> v;
      const auto a = std::make_shared<Thing>(Thing{1}), b = std::make_shared<Thing>(Thing{2});
      std::atomic<int> ready{0};
      // Each waits (at most 5 s) until the other is about to start too.
      auto meet = [&] {
        ++ready;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (ready < 2 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
      };
      std::thread other([&] {
        meet();
        c.first(v, b);
      });
      meet();
      v.addElement(a);
      other.join();
      ASSERT_EQ(v.size(), 2);
      EXPECT_TRUE(v.contains(a));
      EXPECT_TRUE(v.contains(b));
    }
  }
}

// walkOnce hands each entry to its step once, in order, whatever the step does to the list.
TEST(MyVector, WalkOnceStepsEachEntryOnce) {
  struct Case {
    const char* what;
    int removeId;   // the id whose step removes itself (-1: none)
    bool byReturn;  // removed by returning true, else by the step itself
    int dropId;     // the id whose step removes the last entry (-1: none)
    std::vector<int> left;
  };
  const Case cases[] = {
      {"nothing changes", -1, false, -1, {1, 2, 3, 4}},
      {"returns true", 2, true, -1, {1, 3, 4}},
      {"removes itself", 2, false, -1, {1, 3, 4}},
      {"the last removes itself", 4, false, -1, {1, 2, 3}},
      {"another entry leaves", -1, false, 3, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MyVector<ThingPtr> v;
    for (int id : {1, 2, 3, 4}) {
      v.addElement(std::make_shared<Thing>(Thing{id}));
      if (id == 2) v.addElement(nullptr);  // empty entries are skipped
    }
    std::vector<int> seen;
    walkOnce(v, [&](const ThingPtr& t) {
      seen.push_back(t->id);
      if (t->id == c.dropId) v.removeElementAt(v.size() - 1);
      if (t->id == c.removeId && !c.byReturn) v.removeElement(t);
      return t->id == c.removeId && c.byReturn;
    });
    EXPECT_EQ(seen, (c.dropId < 0 ? std::vector<int>{1, 2, 3, 4} : std::vector<int>{1, 2, 3}));
    v.removeElement(nullptr);
    std::vector<int> left;
    for (const auto& t : v.snapshot()) left.push_back(t->id);
    EXPECT_EQ(left, c.left);
  }
}

// A step runs without the list's lock: another thread adds to the list while a step waits for
// it (bounded: the step gives up after 30 s), and the entry added is walked too.
TEST(MyVector, WalkOnceStepsWithoutTheLock) {
  MyVector<ThingPtr> v;
  v.addElement(std::make_shared<Thing>(Thing{1}));
  std::vector<int> seen;
  bool added = false;
  walkOnce(v, [&](const ThingPtr& t) {
    seen.push_back(t->id);
    if (t->id != 1) return;
    std::thread other([&] { v.addElement(std::make_shared<Thing>(Thing{2})); });
    added = test::eventually([&] { return v.size() == 2; }, 30'000);
    other.join();
  });
  EXPECT_TRUE(added);
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

// The walk by index that walkOnce stands for, from single operations: the entry at i is
// stepped, then looked for where it is now.
template <class F>
void walkByIndex(MyVector<ThingPtr>& v, F&& step) {
  for (int i = 0; i < v.size(); ++i) {
    const ThingPtr e = elementOrNull(v, i);
    if (!e) continue;
    const bool remove = step(e);
    if (elementOrNull(v, i) == e) {
      if (remove) v.removeElementAt(i--);
      continue;
    }
    const int j = v.indexOf(e);
    if (j >= 0 && remove) v.removeElementAt(j);
    i = j >= 0 ? j - (remove ? 1 : 0) : i - 1;
  }
}

// Over more entries than a walk reads at once, walkOnce steps what the walk by index steps and
// leaves the same list, whatever a step changes: entries ahead, behind, in its own batch or the
// next, and entries it takes out by returning true.
TEST(MyVector, WalkOnceAcrossBatchesStepsAsAWalkByIndex) {
  using Change = std::function<bool(MyVector<ThingPtr>&, const ThingPtr&)>;
  auto thing = [](int id) { return std::make_shared<Thing>(Thing{id}); };
  auto indexOfId = [](MyVector<ThingPtr>& v, int id) {
    const auto all = v.snapshot();
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i] && all[i]->id == id) return static_cast<int>(i);
    return -1;
  };
  struct Case {
    const char* what;
    Change change;
  };
  const Case cases[] = {
      {"nothing changes", [](auto&, const ThingPtr&) { return false; }},
      {"every seventh returns true", [](auto&, const ThingPtr& t) { return t->id % 7 == 0; }},
      {"removes one ahead in its batch",
       [&](auto& v, const ThingPtr& t) {
         if (t->id == 5) v.removeElementAt(indexOfId(v, 20));
         return false;
       }},
      {"removes one in the next batch",
       [&](auto& v, const ThingPtr& t) {
         if (t->id == 30) v.removeElementAt(indexOfId(v, 40));
         return false;
       }},
      {"removes one behind",
       [&](auto& v, const ThingPtr& t) {
         if (t->id == 12) v.removeElementAt(indexOfId(v, 3));
         return false;
       }},
      {"adds in front",
       [&](auto& v, const ThingPtr& t) {
         if (t->id == 10 || t->id == 50) v.insertElementAt(thing(1000 + t->id), 0);
         return false;
       }},
      {"adds right after itself",
       [&](auto& v, const ThingPtr& t) {
         if (t->id == 10 || t->id == 32)
           v.insertElementAt(thing(1000 + t->id), indexOfId(v, t->id) + 1);
         return false;
       }},
      {"the last of a batch adds at the end",
       [&](auto& v, const ThingPtr& t) {
         if (t->id == 32 || t->id == 1032) v.addElement(thing(1000 + t->id));
         return false;
       }},
      {"replaces one ahead",
       [&](auto& v, const ThingPtr& t) {
         if (t->id == 12) v.setElementAt(thing(1015), indexOfId(v, 15));
         return false;
       }},
      {"returns true and removes one ahead",
       [&](auto& v, const ThingPtr& t) {
         if (t->id == 7) v.removeElementAt(indexOfId(v, 9));
         return t->id == 7 || t->id == 8;
       }},
      {"removes itself and the next",
       [&](auto& v, const ThingPtr& t) {
         if (t->id == 33) {
           v.removeElementAt(indexOfId(v, 34));
           v.removeElement(t);
         }
         return false;
       }},
      {"empties the list",
       [](auto& v, const ThingPtr& t) {
         if (t->id == 8) v.removeAllElements();
         return false;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<int> seen[2], left[2];
    for (int run = 0; run < 2; ++run) {
      MyVector<ThingPtr> v;
      for (int id = 1; id <= 80; ++id) {
        v.addElement(thing(id));
        if (id % 25 == 0) v.addElement(nullptr);
      }
      auto step = [&](const ThingPtr& t) {
        seen[run].push_back(t->id);
        return c.change(v, t);
      };
      if (run == 0)
        walkOnce(v, step);
      else
        walkByIndex(v, step);
      for (const auto& t : v.snapshot()) left[run].push_back(t ? t->id : 0);
    }
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(left[0], left[1]);
  }
}

// Another thread adds and takes entries at the list's end while walks run (the thread checker's
// tree reports any race): the entries at the front, never moved, are each stepped once and in
// order in every walk, and no entry is stepped twice in a walk.
TEST(MyVector, WalkOnceWhileAnotherThreadChangesTheList) {
  constexpr int kKept = 100;
  MyVector<ThingPtr> v;
  for (int id = 0; id < kKept; ++id) v.addElement(std::make_shared<Thing>(Thing{id}));
  std::atomic<bool> done{false};
  std::thread changer([&] {
    for (int n = 0; !done.load(); ++n) {
      if (v.size() < kKept + 50) {
        v.addElement(std::make_shared<Thing>(Thing{kKept + n}));
      } else {
        // Only entries added here are taken: one leaves between two others are read.
        auto last = v.lastElement();
        if (last && last->id >= kKept) v.removeElement(last);
      }
    }
  });
  // Ends the other thread however the test ends (a failed assertion returns early).
  struct Stop {
    std::atomic<bool>& done;
    std::thread& changer;
    ~Stop() {
      done = true;
      changer.join();
    }
  } stop{done, changer};
  for (int walk = 0; walk < 200; ++walk) {
    std::vector<int> kept;
    std::vector<ThingPtr> stepped;  // kept, so that no address is given to a later entry
    walkOnce(v, [&](const ThingPtr& t) {
      stepped.push_back(t);
      if (t->id < kKept) kept.push_back(t->id);
      return t->id >= kKept && t->id % 3 == 0;
    });
    ASSERT_EQ(static_cast<int>(kept.size()), kKept) << "walk " << walk;
    EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end())) << "walk " << walk;
    std::sort(stepped.begin(), stepped.end());
    EXPECT_TRUE(std::adjacent_find(stepped.begin(), stepped.end()) == stepped.end())
        << "walk " << walk;
  }
}

TEST(MyVector, SnapshotIfKeepsTheChosenInOrder) {
  EXPECT_TRUE(MyVector<int>().snapshotIf([](int) { return true; }).empty());
  const MyVector<int> v = of({5, 1, 4, 2, 3});
  EXPECT_EQ(v.snapshotIf([](int x) { return x % 2 == 1; }), (std::vector<int>{5, 1, 3}));
  EXPECT_TRUE(v.snapshotIf([](int x) { return x > 9; }).empty());
  EXPECT_EQ(items(v), (std::vector<int>{5, 1, 4, 2, 3}));
}

}  // namespace
}  // namespace qel
