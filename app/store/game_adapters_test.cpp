/*
 * Checks the saved form of the game's record against a frame written out byte by byte, and then
 * against altered copies of it. The fixture's fields() cuts the golden frame into index and value
 * pairs; a test reorders, removes or appends pairs, body() joins them again under a fresh count,
 * and decodeBody() reads the result without key or checksum. Many tests append a second value for
 * a field instead of replacing the first, so they depend on the last value winning.
 */
#include "game_adapters.h"

#include <gtest/gtest.h>

#include "frame.h"
#include "store_error.h"
#include "store_test_support.h"
#include "value_codec.h"

namespace orvanta {
namespace {

using testing::Bytes;
using testing::hex;

// Slot "0" holding a new game of Ann's on real difficulty, in slot 0: every byte as the
// file carries it.
const Bytes goldenFrame = hex(R"(
  3E 01 00 00                                   # frame length 318
  01 01 30                                      # text key "0"
  21 0B                                         # a GameContent, 11 fields
  00 04 03 00 00 00 41 6E 6E                    # name "Ann"
  01 22 01                                      # difficulty real
  05 23 02                                      # stage introduction
  06 01 00 00 00 00 00 00 F0 3F                 # day 1
  08 01 00 00 00 00 00 00 00 00                 # savePosition 0
  09 02 00 00 00 00 00 00 14 40                 # money 5.0
  0A 02 00 00 00 00 00 00 F0 3F                 # health 1.0
  02 0B 03 00 00 00                             # hintShown, 3 entries
     23 01 03 00  23 03 03 00  23 04 03 00      # field, tower, shop: false
  03 0B 05 00 00 00                             # builtTower, 5 entries: column -> 0
     01 00 00 00 00 00 00 00 00  01 00 00 00 00 00 00 00 00
     01 00 00 00 00 00 00 F0 3F  01 00 00 00 00 00 00 00 00
     01 00 00 00 00 00 00 00 40  01 00 00 00 00 00 00 00 00
     01 00 00 00 00 00 00 08 40  01 00 00 00 00 00 00 00 00
     01 00 00 00 00 00 00 10 40  01 00 00 00 00 00 00 00 00
  04 0B 06 00 00 00                             # blocks, 6 entries: kind -> 0
     01 00 00 00 00 00 00 00 00  01 00 00 00 00 00 00 00 00
     01 00 00 00 00 00 00 F0 3F  01 00 00 00 00 00 00 00 00
     01 00 00 00 00 00 00 00 40  01 00 00 00 00 00 00 00 00
     01 00 00 00 00 00 00 08 40  01 00 00 00 00 00 00 00 00
     01 00 00 00 00 00 00 10 40  01 00 00 00 00 00 00 00 00
     01 00 00 00 00 00 00 14 40  01 00 00 00 00 00 00 00 00
  07 0B 04 00 00 00                             # goods, 4 entries
     24 03 03 00  24 01 03 00  24 02 03 00  24 00 03 00   # Basket, Jacket, Phone, Shoe: false
  60 FA 93 19                                   # CRC-32
)");

// The record that goldenFrame spells out. Everything not set here comes from newGame, so a changed
// starting value, such as money 5.0 or day 1, breaks the golden comparison.
GameContent annInSlot0() {
  GameContent r = GameContent::newGame("Ann");
  r.difficulty = Difficulty::real;
  r.savePosition = 0;
  return r;
}

class GameAdapters : public ::testing::Test {
 protected:
  // No console is passed, so a message about a mended tower would go to std::cerr.
  GameAdapters() { registerGameAdapters(registry); }

  // Takes the bytes from the record's tag onward. A StoreError from the reader passes through to
  // the test, which is how the failing cases see their message.
  GameContent decodeBody(const Bytes& body) {
    ByteReader in(body);
    const Value v = ValueReader(in, registry).read();
    EXPECT_NE(v.as<GameContent>(), nullptr);
    return *v.as<GameContent>();
  }

  // Tagged value bytes of a built-in value.
  Bytes tagged(const Value& v) {
    ByteWriter out;
    ValueWriter(out, registry).write(v);
    return out.bytes();
  }
  // A record body from (field index, tagged value) pairs.
  Bytes body(const std::vector<std::pair<int, Bytes>>& pairs) {
    // 0x21 is the record's tag, 32 plus its type id 1. The count follows the pairs given, so added
    // or removed fields still make a well-formed body.
    Bytes out{0x21, static_cast<std::uint8_t>(pairs.size())};
    for (const auto& [field, value] : pairs) {
      out.push_back(static_cast<std::uint8_t>(field));
      out.insert(out.end(), value.begin(), value.end());
    }
    return out;
  }
  // The fields of annInSlot0() as the game writes them, by index.
  std::vector<std::pair<int, Bytes>> fields() {
    // The nine bytes are 4 of frame length, 3 of key, 1 tag and 1 count; the last four are the
    // checksum.
    const Bytes all(goldenFrame.begin() + 9, goldenFrame.end() - 4);  // after key, tag and count
    std::vector<std::pair<int, Bytes>> out;
    ByteReader in(all);
    while (in.remaining() > 0) {
      const int field = in.u8();
      const std::size_t start = in.position();
      // The value itself is thrown away: reading it moves the position to its end, which shows
      // where to cut. Day, for example, is index byte 06 and then nine bytes, the tag and eight of
      // number.
      ValueReader(in, registry).read();
      out.emplace_back(field, Bytes(all.begin() + static_cast<std::ptrdiff_t>(start), all.begin() + static_cast<std::ptrdiff_t>(in.position())));
    }
    return out;
  }

  AdapterRegistry registry;
};

TEST_F(GameAdapters, GoldenFrameBothWays) {
  ByteWriter out;
  const std::uint32_t length = encodeFrameOf(out, Key{"0"}, annInSlot0(), registry);
  EXPECT_EQ(length, 318U);
  // Compares every byte, so a change in the order of fields fails here even though decoding would
  // accept it.
  EXPECT_EQ(out.bytes(), goldenFrame);

  const auto frame = decodeFrame(goldenFrame, 0, registry);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->key, Key{"0"});
  EXPECT_EQ(frame->length, 318U);
  ASSERT_TRUE(frame->value && frame->value->as<GameContent>());
  EXPECT_EQ(*frame->value->as<GameContent>(), annInSlot0());
}

TEST_F(GameAdapters, FieldsInAnyOrderAndUnknownFieldsReadAsTheSameRecord) {
  auto pairs = fields();
  ASSERT_EQ(pairs.size(), 11U);
  // Reversed, the maps come before the name, so nothing can rely on the order encode uses.
  std::reverse(pairs.begin(), pairs.end());
  // Index 11 is the first one past the known fields. Placed in the middle, it shows that the
  // reader steps over the value and finds the next pair.
  pairs.insert(pairs.begin() + 3, {11, tagged(Value::text("from a later version"))});
  // An unknown field may hold a nested value too; this map must be read through in full to be
  // skipped.
  pairs.emplace_back(200, tagged(Value::map({{Value::integer(1), Value()}})));
  EXPECT_EQ(decodeBody(body(pairs)), annInSlot0());
}

TEST_F(GameAdapters, ARepeatedFieldKeepsItsLastValue) {
  auto pairs = fields();
  // Day now appears twice, as 1 and then as 9.
  pairs.emplace_back(6, tagged(Value::integer(9)));
  EXPECT_EQ(decodeBody(body(pairs)).day, 9);
}

TEST_F(GameAdapters, NameDifficultyAndSlotMayBeMissingOthersMayNot) {
  // These three are read through optional, where a missing field and a stored null give the same
  // empty result.
  for (int optional : {0, 1, 8}) {
    auto pairs = fields();
    std::erase_if(pairs, [&](const auto& p) { return p.first == optional; });
    GameContent expected = annInSlot0();
    if (optional == 0) expected.name.reset();
    if (optional == 1) expected.difficulty.reset();
    if (optional == 8) expected.savePosition.reset();
    EXPECT_EQ(decodeBody(body(pairs)), expected) << "without field " << optional;
  }
  // The remaining eight fields have no fallback. Each message carries both index and name, so this
  // table also checks that fieldNames lines up with the indexes.
  const struct {
    int field;
    const char* message;
  } required[] = {
      {2, "Cannot read the saved game: field 2 (hintShown) is missing."},
      {3, "Cannot read the saved game: field 3 (builtTower) is missing."},
      {4, "Cannot read the saved game: field 4 (blocks) is missing."},
      {5, "Cannot read the saved game: field 5 (stage) is missing."},
      {6, "Cannot read the saved game: field 6 (day) is missing."},
      {7, "Cannot read the saved game: field 7 (goods) is missing."},
      {9, "Cannot read the saved game: field 9 (money) is missing."},
      {10, "Cannot read the saved game: field 10 (health) is missing."},
  };
  for (const auto& c : required) {
    auto pairs = fields();
    // Removing the pair lowers the count as well, so the failure comes from the missing field and
    // not from a body cut short.
    std::erase_if(pairs, [&](const auto& p) { return p.first == c.field; });
    try {
      decodeBody(body(pairs));
      ADD_FAILURE() << "read without field " << c.field;
    } catch (const StoreError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST_F(GameAdapters, FieldsOfTheWrongTypeCannotBeRead) {
  // Integer and number are separate types even though both are stored as eight-byte floating
  // point: tag 01 for the integer day, tag 02 for money. The tower case has the right outer type
  // and fails on its text key.
  const struct {
    int field;
    Bytes value;
    const char* message;
  } cases[] = {
      {9, tagged(Value::integer(5)), "Cannot read the saved game: field 9 (money) has the wrong type."},
      {6, tagged(Value::number(1.0)), "Cannot read the saved game: field 6 (day) has the wrong type."},
      {0, tagged(Value::integer(1)), "Cannot read the saved game: field 0 (name) has the wrong type."},
      {3, tagged(Value::map({{Value::text("x"), Value::integer(1)}})), "Cannot read the saved game: field 3 (builtTower) holds an entry of the wrong type."},
  };
  for (const auto& c : cases) {
    auto pairs = fields();
    // Appended after the good value, which it overrides because the last one counts.
    pairs.emplace_back(c.field, c.value);
    try {
      decodeBody(body(pairs));
      ADD_FAILURE() << "read field " << c.field;
    } catch (const StoreError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST_F(GameAdapters, EnumerationBytesNamingNoValueReadAsTheFirst) {
  auto pairs = fields();
  // Byte 3 is one past the three difficulties.
  pairs.emplace_back(1, hex("22 03"));
  // Byte 8 is one past the eight stages.
  pairs.emplace_back(5, hex("23 08"));
  // A map with one entry: key byte FF, which names no goods and so reads as Shoe, and the value
  // true.
  pairs.emplace_back(7, hex("0B 01 00 00 00 24 FF 03 01"));
  const GameContent r = decodeBody(body(pairs));
  EXPECT_EQ(r.difficulty, Difficulty::simple);
  EXPECT_EQ(r.stage, GameStage::cover);
  EXPECT_EQ(r.goods, (OrderedMap<allGoods, bool>{{allGoods::Shoe, true}}));
}

TEST_F(GameAdapters, EveryFieldSurvivesARoundTrip) {
  // Every field is given a value other than a new game's, so one that was not written or not read
  // would show up as a difference. The name has a letter outside ASCII.
  GameContent r = GameContent::newGame("Zoë");
  r.difficulty = Difficulty::tough;
  r.hintShown.set(GameStage::field, true);
  // Column 2 is one of the game's five, so the tower comes back without mending.
  r.builtTower.set(2, 6);
  r.blocks.set(6, 3);  // a kind appended after the defaults keeps its place
  r.stage = GameStage::ending;
  r.day = 42;
  r.goods.set(allGoods::Phone, true);
  r.savePosition = 2;
  r.money = 12.75;
  // 0.3 has no exact binary form, so equality holds only if the stored number keeps full
  // precision.
  r.health = 0.3;
  ByteWriter out;
  encodeFrameOf(out, Key{"2"}, r, registry);
  const auto frame = decodeFrame(out.bytes(), 0, registry);
  ASSERT_TRUE(frame && frame->value);
  EXPECT_EQ(*frame->value->as<GameContent>(), r);
  EXPECT_EQ(frame->value->as<GameContent>()->toString(), r.toString()) << "map entries keep their order";
}

}  // namespace
}  // namespace orvanta
