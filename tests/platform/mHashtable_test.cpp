/*
 * Exercises the hash tables with shared pointers as values, so that a result can be checked for
 * being the very same object and null can stand for an absent key. Single-threaded tests cover
 * replacement, key types and equality; the last one fills an mHashtable1 from two threads at once.
 */
#include "platform/mHashtable.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace qel {
namespace {

struct Img {
  int id;
};
using ImgPtr = std::shared_ptr<Img>;

TEST(mHashtable, PutGetRemove) {
  mHashtable<std::string, ImgPtr> t;
  auto a = std::make_shared<Img>(Img{1}), b = std::make_shared<Img>(Img{2});
  // put hands back the value it displaced, or null when the key was new.
  EXPECT_EQ(t.put("12", a), nullptr);
  EXPECT_EQ(t.put("12", b), a);  // replaced, count unchanged
  EXPECT_EQ(t.size(), 1);
  EXPECT_EQ(t.get(std::string("1") + "2"), b);  // found by value
  EXPECT_EQ(t.remove("nope"), nullptr);
  EXPECT_EQ(t.size(), 1);
  EXPECT_EQ(t.remove("12"), b);
  EXPECT_EQ(t.get("12"), nullptr);
  // Enough entries to show that earlier ones stay reachable as the table fills.
  for (int i = 0; i < 500; ++i) t.put(std::to_string(i), std::make_shared<Img>(Img{i}));
  for (int i = 0; i < 500; ++i) ASSERT_EQ(t.get(std::to_string(i))->id, i);
}

TEST(mHashtable, TextAndNumberKeysDiffer) {
  mHashtable<HashKey, ImgPtr> t;
  auto a = std::make_shared<Img>(Img{1}), b = std::make_shared<Img>(Img{2});
  t.put(HashKey(std::string("5")), a);
  t.put(HashKey(int32_t{5}), b);
  EXPECT_EQ(t.size(), 2);
  EXPECT_EQ(t.get(HashKey(std::string("5"))), a);
  EXPECT_EQ(t.get(HashKey(int32_t{5})), b);
  // The kind of key counts as well as its value: a 16-bit 5 finds neither the text "5" nor the
  // 32-bit 5.
  EXPECT_EQ(t.get(HashKey(int16_t{5})), nullptr);
}

TEST(mHashtable, MapEqualityIgnoresOrder) {
  auto a = std::make_shared<Img>(Img{1}), b = std::make_shared<Img>(Img{2});
  mHashtable<std::string, ImgPtr> x, y;
  x.put("a", a);
  x.put("b", b);
  y.put("b", b);
  y.put("a", a);
  EXPECT_TRUE(x == y);
  EXPECT_TRUE(x == x);
  y.put("a", std::make_shared<Img>(Img{1}));  // an equal-looking but other object
  EXPECT_FALSE(x == y);
  y.remove("a");
  EXPECT_FALSE(x == y);
}

TEST(mHashtable1, ClearAndConcurrentPuts) {
  mHashtable1<int32_t, ImgPtr> t;
  std::thread w1([&] {
    for (int i = 0; i < 1000; ++i) t.put(i, std::make_shared<Img>(Img{i}));
  });
  std::thread w2([&] {
    // The ranges overlap on 500 to 999, so both threads put those keys, and the union is 0 to
    // 1499: 1500 entries. A lost or doubled entry would change the size.
    for (int i = 500; i < 1500; ++i) {
      t.put(i, std::make_shared<Img>(Img{i}));
      t.get(i - 1);
    }
  });
  w1.join();
  w2.join();
  EXPECT_EQ(t.size(), 1500);
  t.clear();
  EXPECT_EQ(t.size(), 0);
  EXPECT_EQ(t.get(7), nullptr);
}

}  // namespace
}  // namespace qel
