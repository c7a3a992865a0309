/*
 * Pins down the record's value semantics: its new-game defaults, its equality and hash, and its
 * printed form, along with the text of the enumerations and the shop catalogue. The tests start
 * from a fresh game for one player and compare it with a changed or reordered copy. Map order is
 * the recurring subtlety: it shows in the text but counts for nothing in equality or hash.
 */
#include "core/game_content.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/goods.h"

namespace orvanta {
namespace {

TEST(GameContent, NewGameDefaults) {
  // Only the name is passed in; the other expectations repeat the header's initializers, so
  // changing a default there means changing it here.
  GameContent record = GameContent::newGame("Ann");
  EXPECT_EQ(record.name, "Ann");
  EXPECT_EQ(record.difficulty, std::nullopt);
  EXPECT_EQ(record.hintShown, (OrderedMap<GameStage, bool>{{GameStage::field, false},
                                                           {GameStage::tower, false},
                                                           {GameStage::shop, false}}));
  EXPECT_EQ(record.builtTower,
            (OrderedMap<std::int64_t, std::int64_t>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}));
  EXPECT_EQ(record.blocks, (OrderedMap<std::int64_t, std::int64_t>{
                               {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}));
  EXPECT_EQ(record.stage, GameStage::introduction);
  EXPECT_EQ(record.day, 1);
  EXPECT_EQ(record.goods, (OrderedMap<allGoods, bool>{{allGoods::Basket, false},
                                                      {allGoods::Jacket, false},
                                                      {allGoods::Phone, false},
                                                      {allGoods::Shoe, false}}));
  EXPECT_EQ(record.savePosition, std::nullopt);
  EXPECT_EQ(record.money, 5.0);
  EXPECT_EQ(record.health, 1.0);
}

// Every field takes part in equality and hash: changing any one of them tells the
// records apart.
TEST(GameContent, EqualityAndHashCoverEveryField) {
  // One entry per field, each moving that field off its default. The blocks entry appends kind 6
  // with a count of 0, so a kind in stock at zero still differs from a kind that is absent. A
  // field added to the record needs an entry here, because nothing else would notice that the hash
  // leaves it out.
  const std::vector<std::pair<const char*, std::function<void(GameContent&)>>> changes{
      {"name", [](GameContent& r) { r.name = "Bob"; }},
      {"difficulty", [](GameContent& r) { r.difficulty = Difficulty::simple; }},
      {"hintShown", [](GameContent& r) { r.hintShown.set(GameStage::tower, true); }},
      {"builtTower", [](GameContent& r) { r.builtTower.set(2, 3); }},
      {"blocks", [](GameContent& r) { r.blocks.set(6, 0); }},
      {"stage", [](GameContent& r) { r.stage = GameStage::tower; }},
      {"day", [](GameContent& r) { r.day = 2; }},
      {"goods", [](GameContent& r) { r.goods.set(allGoods::Shoe, true); }},
      {"savePosition", [](GameContent& r) { r.savePosition = 0; }},
      {"money", [](GameContent& r) { r.money = 2.5; }},
      {"health", [](GameContent& r) { r.health = 0.5; }},
  };
  const std::hash<GameContent> hash;
  EXPECT_EQ(GameContent::newGame("Ann"), GameContent::newGame("Ann"));
  EXPECT_EQ(hash(GameContent::newGame("Ann")), hash(GameContent::newGame("Ann")));
  // Each change gets its own fresh record, so a difference can come from that one field alone.
  for (const auto& [field, change] : changes) {
    GameContent changed = GameContent::newGame("Ann");
    change(changed);
    EXPECT_NE(changed, GameContent::newGame("Ann")) << field;
    // Unequal records may share a hash in principle; the test relies on these fixed values not
    // colliding.
    EXPECT_NE(hash(changed), hash(GameContent::newGame("Ann"))) << field;
  }
}

TEST(GameContent, MapsWithTheSameEntriesInAnotherOrderAreEqualAndKeepTheirOrder) {
  GameContent reordered = GameContent::newGame("Ann");
  // The same four goods, still unowned, with Shoe moved from last to first.
  reordered.goods = {{allGoods::Shoe, false},
                     {allGoods::Basket, false},
                     {allGoods::Jacket, false},
                     {allGoods::Phone, false}};
  EXPECT_EQ(reordered, GameContent::newGame("Ann"));
  EXPECT_EQ(std::hash<GameContent>{}(reordered), std::hash<GameContent>{}(GameContent::newGame("Ann")));
  // The text follows insertion order, so two equal records can print differently and text must not
  // stand in for comparison.
  EXPECT_NE(reordered.toString().find("goods: {allGoods.Shoe: false, allGoods.Basket: false"), std::string::npos)
      << reordered.toString();
}

TEST(GameContent, TextForm) {
  GameContent record = GameContent::newGame("Ann");
  EXPECT_EQ(record.toString(),
            "GameContent(name: Ann, difficulty: null, "
            "hintShown: {GameStage.field: false, GameStage.tower: false, GameStage.shop: false}, "
            "builtTower: {0: 0, 1: 0, 2: 0, 3: 0, 4: 0}, "
            "blocks: {0: 0, 1: 0, 2: 0, 3: 0, 4: 0, 5: 0}, stage: GameStage.introduction, "
            "day: 1, goods: {allGoods.Basket: false, allGoods.Jacket: false, "
            "allGoods.Phone: false, allGoods.Shoe: false}, savePosition: null, "
            "money: 5.0, health: 1.0)");
  // Absent optionals print as null above; once set, they print as the bare value with no wrapper.
  record.difficulty = Difficulty::tough;
  record.savePosition = 2;
  record.money = 2.5;
  // 0.1 has no exact binary form, so this checks that the text is the short decimal and not a long
  // run of digits.
  record.health = 0.1;
  const std::string text = record.toString();
  EXPECT_NE(text.find("difficulty: Difficulty.tough,"), std::string::npos) << text;
  EXPECT_NE(text.find("savePosition: 2, money: 2.5, health: 0.1)"), std::string::npos) << text;
}

TEST(Enumerations, TextForms) {
  EXPECT_EQ(toString(GameStage::cover), "GameStage.cover");
  EXPECT_EQ(toString(GameStage::shop), "GameStage.shop");
  EXPECT_EQ(toString(GameStage::wallet), "GameStage.wallet");
  EXPECT_EQ(toString(Difficulty::simple), "Difficulty.simple");
  EXPECT_EQ(toString(Difficulty::tough), "Difficulty.tough");
  EXPECT_EQ(toString(allGoods::Shoe), "allGoods.Shoe");
  EXPECT_EQ(toString(allGoods::Basket), "allGoods.Basket");
  // A number read from a damaged file prints instead of reading past the names.
  EXPECT_EQ(toString(static_cast<GameStage>(9)), "GameStage.9");
}

TEST(Goods, CatalogueInShopOrder) {
  // The catalogue runs Shoe, Jacket, Phone, Basket, whereas a new record's goods map starts with
  // Basket, so a position in one is no index into the other.
  const std::vector<Goods> expected{
      {"Shoe", "shoe", "An old shoe. Increase your speed", 2.5, allGoods::Shoe},
      {"Jacket", "jacket", "Protect you from the damage", 5.0, allGoods::Jacket},
      {"Phone", "phone", "You can know where the building is.", 5.0, allGoods::Phone},
      {"Basket", "basket", "Increase you maximum loading", 2.0, allGoods::Basket},
  };
  EXPECT_EQ(availableGoods(), expected);
  // Equal addresses show that repeated calls hand out the same list and not a new copy each time.
  EXPECT_EQ(&availableGoods(), &availableGoods());
}

}  // namespace
}  // namespace orvanta
