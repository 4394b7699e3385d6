// Items: the copy, the expiry and shop texts in both languages and in UTC+7 whatever the
// machine's zone, option lookups, window-kind tests, upgrade limits and previews; item options
// and their texts.
#include "world/Item.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>

#include "ui/mResources.h"
#include "world/CharTestSupport.h"
#include "world/EffectCharPaint.h"

namespace qel {
namespace {

// Checks Item and ItemOption on objects built in memory. The fixture first installs option
// templates, because an option needs one for its id when it is constructed; withOptions then
// builds an item from pairs of id and param, and params reads the values back in list order. The
// clone and preview tests look at the source again afterwards, so a copy that shares its options
// fails. Language, time zone and template texts live outside the items, so tests set them before
// asking for a text.
class ItemTest : public test::CharModelTest {
 protected:
  void SetUp() override { optionTemplates(160); }
  static std::shared_ptr<Item> withOptions(std::vector<std::pair<int, int>> options) {
    auto it = std::make_shared<Item>();
    it->options = std::make_shared<ItemOptions>();
    for (auto [id, param] : options)
      it->options->addElement(std::make_shared<ItemOption>(id, param));
    return it;
  }
  static std::vector<int> params(const Item& it) {
    std::vector<int> out;
    for (const auto& o : it.options->snapshot()) out.push_back(o->param);
    return out;
  }
};

// The machine's zone set to another one while alive.
class ZoneScope {
 public:
  explicit ZoneScope(const char* tz) {
    // Copied into a string before setenv, since the pointer from getenv may not outlive a change
    // to the environment. An empty old_ means the variable was not set.
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~ZoneScope() {
    if (old_.empty())
      unsetenv("TZ");
    else
      setenv("TZ", old_.c_str(), 1);
    tzset();
  }

 private:
  std::string old_;
};

TEST_F(ItemTest, CloneCopiesTheRecordWithNewInactiveOptions) {
  auto src = withOptions({{6, 10}, {21, 100}});
  src->options->elementAt(0)->active = true;
  src->template_ = tmpl(9, 1);
  src->expires = 123;
  src->isExpires = src->isLock = true;
  src->itemId = 1, src->playerId = 2, src->indexUI = 3, src->quantity = 4, src->sys = 5;
  src->upgrade = 6, src->buyCoin = 7, src->buyCoinLock = 8, src->buyGold = 9;
  src->buyGoldLock = 10, src->saleCoinLock = 11, src->typeUI = 12;
  src->indexFrame = 13, src->indexEff = 14;
  src->img = nullptr;
  src->eff = std::make_shared<EffectCharPaint>();
  src->unusedValue = 15;
  src->unusedFlag = true;
  auto copied = [](const Item& i) {
    return std::vector<int64_t>{i.expires,     i.isExpires,    i.isLock,      i.itemId,
                                i.playerId,    i.indexUI,      i.quantity,    i.sys,
                                i.upgrade,     i.buyCoin,      i.buyCoinLock, i.buyGold,
                                i.buyGoldLock, i.saleCoinLock, i.typeUI};
  };
  auto c = src->clone();
  EXPECT_EQ(copied(*c), copied(*src));
  EXPECT_EQ(c->template_, src->template_);
  // Set to 13, 14, 15 and true in the source: the clone leaves these at their defaults.
  EXPECT_EQ((std::vector<int64_t>{c->indexFrame, c->indexEff, c->unusedValue, c->unusedFlag}),
            (std::vector<int64_t>{0, 0, 0, 0}));
  EXPECT_FALSE(c->eff);
  EXPECT_FALSE(c->img);
  ASSERT_NE(c->options, src->options);
  ASSERT_EQ(c->options->size(), 2);
  for (int i = 0; i < 2; ++i) {
    auto o = c->options->elementAt(i);
    EXPECT_NE(o, src->options->elementAt(i));
    EXPECT_EQ(o->optionTemplate, src->options->elementAt(i)->optionTemplate);
    EXPECT_FALSE(o->active);
  }
  c->options->elementAt(1)->param = 7;
  EXPECT_EQ(params(*src), (std::vector<int>{10, 100}));
  auto again = c->clone();
  EXPECT_EQ(copied(*again), copied(*c));
  EXPECT_EQ(params(*again), params(*c));

  // A null list stays null and an empty one becomes a new empty list, so the two remain distinct.
  Item bare;
  EXPECT_EQ(bare.clone()->options, nullptr);
  bare.options = std::make_shared<ItemOptions>();
  auto empty = bare.clone();
  ASSERT_TRUE(empty->options);
  EXPECT_NE(empty->options, bare.options);
  EXPECT_EQ(empty->options->size(), 0);
}

TEST_F(ItemTest, ExpiryTextsInBothLanguagesAndUtc7WhateverTheMachineZone) {
  // Los Angeles is behind UTC, so a text made in local time would show another hour and often the
  // previous day.
  ZoneScope zone("America/Los_Angeles");
  struct Case {
    int64_t expires;
    const char *vi, *en;
  };
  // Here expires is milliseconds since 1970, and zero or less means unlimited. One millisecond in,
  // UTC+7 already reads 7h0'; 16:59:59.999 UTC gives 23h59', the last minute before the date
  // changes.
  const Case owned[] = {
      {0, "vĩnh viễn", "forever"},
      {-5, "vĩnh viễn", "forever"},
      {1, "1/1/1970 7h0'", "1/1/1970 7h0'"},
      {1'709'622'420'000, "5/3/2024 14h7'", "5/3/2024 14h7'"},  // 07:07 UTC
      {1'709'571'599'999, "4/3/2024 23h59'", "4/3/2024 23h59'"},
  };
  // Here expires is a length of time, shown in the largest unit that fits and rounded down:
  // 3,599,999 / 60,000 gives 59 minutes, and 29 / 7 days gives 4 weeks, as a month starts at 30
  // days. 59,999 ms is short of a minute and gives an empty text.
  const Case shop[] = {
      {0, "vĩnh viễn", "forever"},
      {59'999, "", ""},
      {60'000, "1 phút", "1 ,minute"},
      {3'599'999, "59 phút", "59 ,minute"},
      {3'600'000, "1 giờ", "1 hour"},
      {86'400'000 * 3LL, "3 ngày", "3 day"},
      {86'400'000 * 14LL, "2 tuần", "2 week"},
      {86'400'000 * 30LL, "1 tháng", "1 month"},
      {86'400'000 * 29LL, "4 tuần", "4 week"},
  };
  for (int lang : {0, 1}) {
    mResources::setLanguage(lang);
    for (const Case& k : owned) {
      Item it;
      it.expires = k.expires;
      EXPECT_EQ(it.getExpiresString(), lang ? k.en : k.vi) << k.expires;
    }
    for (const Case& k : shop) {
      Item it;
      it.expires = k.expires;
      EXPECT_EQ(it.getExpiresShopString(), lang ? k.en : k.vi) << k.expires;
    }
  }
  mResources::setLanguage(0);
}

TEST_F(ItemTest, OptionLookupsTakeTheFirstMatch) {
  auto it = withOptions({{85, 3}, {7, 1}, {7, 2}, {155, 0}});
  EXPECT_EQ(it->getOptionParam(7), 1);
  EXPECT_EQ(it->getOptionParam(8), -1);
  EXPECT_EQ(it->getTinhLuyen(), 3);
  EXPECT_TRUE(it->isNewitem());
  auto plain = withOptions({{7, 1}});
  EXPECT_EQ(plain->getTinhLuyen(), -1);
  EXPECT_FALSE(plain->isNewitem());
  Item none;
  EXPECT_EQ(none.getOptionParam(7), -1);
  EXPECT_EQ(none.getTinhLuyen(), -1);
  EXPECT_FALSE(none.isNewitem());
}

TEST_F(ItemTest, WindowKindAndClothesTests) {
  for (int t = -1; t <= 40; ++t) {
    Item it;
    it.typeUI = t;
    const bool shop = t == 2 || t == 6 || t == 8 || (t >= 16 && t <= 29) || t == 34;
    EXPECT_EQ(it.isTypeUIShop(), shop) << t;
    EXPECT_EQ(it.isTypeUIShopView(), shop || t == 14 || t == 15 || t == 32) << t;
  }
  for (int type = 0; type <= 10; ++type) {
    Item it;
    it.template_ = tmpl(400 + type, type);
    EXPECT_EQ(it.isTypeClothe(), type % 2 == 0 && type <= 8) << type;
  }
}

TEST_F(ItemTest, UpgradeLimitsByLevelAndByColourWord) {
  // The bands 1-19, 20-39, 40-49 and 50-59 are tested at both ends. Levels outside them get 20, so
  // 0 and -5 land with 60 and above.
  const std::pair<int, int> byLevel[] = {{0, 20},  {1, 4},    {19, 4},  {20, 8},  {39, 8},
                                         {40, 12}, {49, 12},  {50, 14}, {55, 14}, {59, 14},
                                         {60, 20}, {127, 20}, {-5, 20}};
  for (auto [level, max] : byLevel) {
    Item it;
    it.template_ = tmpl(500, 0, level);
    EXPECT_EQ(it.getUpMax(), max) << level;
  }
  // With both Cam and Xanh in the name the result is 4, not 16, although Cam stands first: the
  // order of the checks decides, not the order of the words. Without a colour word the limit is 0.
  const std::pair<const char*, int> byName[] = {{"Mệnh Xanh", 4},    {"Mệnh Vàng", 8},
                                                {"Mệnh Tím", 12},    {"Mệnh Cam", 16},
                                                {"Cam rồi Xanh", 4}, {"Mệnh", 0}};
  for (auto [name, max] : byName) {
    Item it;
    it.template_ = tmpl(501, 0, 0, false, name);
    EXPECT_EQ(it.getUpMaxMenhCach(), max) << name;
  }
}

TEST_F(ItemTest, ViewNextMovesTheRangedOptionsByTheLevelDifference) {
  auto src = withOptions({{6, 10}, {8, 10}, {10, 10}, {16, 10}, {21, 100}, {30, 10}});
  src->upgrade = 3;
  auto same = src->viewNext(3);
  EXPECT_TRUE(same->isLock);
  EXPECT_EQ(same->upgrade, 3);
  EXPECT_EQ(params(*same), params(*src));
  auto up = src->viewNext(5);
  EXPECT_TRUE(up->isLock);
  EXPECT_FALSE(src->isLock);
  EXPECT_EQ(up->upgrade, 5);
  // Two levels up, an option moves by twice its own step: 15 for id 6, then 10, 5, 3 and 150 for
  // the next four. So 10 + 2 * 15 = 40 and 100 + 2 * 150 = 400, while id 30 has no step.
  EXPECT_EQ(params(*up), (std::vector<int>{40, 30, 20, 16, 400, 10}));
  EXPECT_EQ(params(*src), (std::vector<int>{10, 10, 10, 10, 100, 10}));
  auto down = src->viewNext(2);
  // One level down takes off one step and does not stop at zero: 10 - 15 = -5 and 100 - 150 = -50.
  EXPECT_EQ(params(*down), (std::vector<int>{-5, 0, 5, 7, -50, 10}));
  Item noOptions;
  noOptions.upgrade = 1;
  auto bare = noOptions.viewNext(4);
  EXPECT_EQ(bare->upgrade, 4);
  EXPECT_EQ(bare->options, nullptr);
}

TEST_F(ItemTest, ViewNextMenhCachAddsFixedAmounts) {
  auto src = withOptions({{76, 1}, {77, 1}, {75, 1}, {78, 1}, {57, 1}, {94, 1}, {6, 1}});
  src->upgrade = 2;
  // From level 2 these are one up, seven up and two down, yet the sums are the same: 500 more for
  // ids 76 and 77, 50 for 75 and 78, 5 for 57 and 94, nothing for 6.
  for (int level : {3, 9, 0}) {
    auto v = src->viewNextMenhCach(level);
    EXPECT_EQ(params(*v), (std::vector<int>{501, 501, 51, 51, 6, 6, 1})) << level;
    EXPECT_EQ(v->upgrade, level);
  }
  EXPECT_EQ(params(*src->viewNextMenhCach(2)), params(*src));
}

TEST_F(ItemTest, OptionTextsForDetailsAndShops) {
  auto& t = screen().iOptionTemplates;
  t[0]->name = "Tấn công #";
  t[16]->name = "#";
  t[30]->name = "# và #";
  t[31]->name = "Không giá trị";
  t[12]->name = "#%";
  t[12]->type = 9;
  t[7]->name = "#";
  struct Case {
    int id, param;
    const char *details, *shop;
  };
  // The shop text appends a range that ends at the raw param and whose width depends on the option
  // id: it starts 4 lower for id 12, 49 for 0, 2 for 16 and 9 for 7. Ids 30 and 31 get none. Type
  // 9 affects the details text, where 125 becomes 1.25.
  const Case cases[] = {
      {12, 125, "1.25%", "125% (121-125)"},
      {0, 100, "Tấn công 100", "Tấn công 100 (51-100)"},
      {16, 3, "3", "3 (1-3)"},
      {7, 20, "20", "20 (11-20)"},
      {30, 4, "4 và 4", "4 và 4"},
      {31, 4, "Không giá trị", "Không giá trị"},
  };
  for (const Case& k : cases) {
    ItemOption o(k.id, k.param);
    EXPECT_EQ(o.getOptionString(), k.details) << k.id;
    EXPECT_EQ(o.getOptionShopString(), k.shop) << k.id;
  }
  EXPECT_FALSE(ItemOption(0, 1).active);
  EXPECT_THROW(ItemOption(160, 1), GameError);
  EXPECT_THROW(ItemOption(-1, 1), GameError);
}

TEST_F(ItemTest, ValuesInHundredths) {
  // A trailing zero is dropped (150 gives 1.5) but an inner one is kept (105 gives 1.05). For -5
  // the whole part is 0, which carries no sign as an integer, so the minus has to come from the
  // value itself. INT_MIN cannot be negated within an int.
  const std::pair<int, const char*> cases[] = {
      {100, "1"},
      {150, "1.5"},
      {125, "1.25"},
      {105, "1.05"},
      {50, "0.5"},
      {5, "0.05"},
      {0, "0"},
      {-150, "-1.5"},
      {-105, "-1.05"},
      {-5, "-0.05"},
      {INT_MAX, "21474836.47"},
      {INT_MIN, "-21474836.48"},
  };
  for (auto [v, text] : cases) EXPECT_EQ(ItemOption::getValuePercent(v), text) << v;
}

}  // namespace
}  // namespace qel
