/*
 * Checks the value format from both sides: exact bytes for each kind, round trips, refusals with
 * their full messages, and adapters with their registry. The helpers encode and decode run one
 * Value through a fresh writer or reader, and readError turns a StoreError into its text for
 * comparison. Expected bytes are spelled out in hex, so a change to the stored format shows up
 * here even when writer and reader still agree with each other.
 */
#include "value_codec.h"

#include <gtest/gtest.h>

#include <cmath>

#include "store_error.h"
#include "store_test_support.h"

namespace orvanta {
namespace {

using testing::Bytes;
using testing::hex;

// Without a second argument the registry is empty, so only built-in kinds can be written.
Bytes encode(const Value& v, const AdapterRegistry& registry = {}) {
  ByteWriter out;
  ValueWriter(out, registry).write(v);
  return out.bytes();
}

Value decode(const Bytes& bytes, const AdapterRegistry& registry = {}) {
  ByteReader in(bytes);
  return ValueReader(in, registry).read();
}

// Returns the message of the StoreError, or "no error" when the bytes decode; other exceptions
// pass through and fail the test.
std::string readError(const Bytes& bytes) {
  try {
    decode(bytes);
  } catch (const StoreError& e) {
    return e.what();
  }
  return "no error";
}

TEST(ValueCodec, BuiltInKindsHaveTheirTagsAndBodies) {
  EXPECT_EQ(encode(Value()), hex("00"));
  // 3.0 as a double is 40 08 followed by six zero bytes, stored lowest byte first.
  EXPECT_EQ(encode(Value::integer(3)), hex("01 00 00 00 00 00 00 08 40"));
  EXPECT_EQ(encode(Value::number(-2.5)), hex("02 00 00 00 00 00 00 04 C0"));
  EXPECT_EQ(encode(Value::boolean(true)), hex("03 01"));
  EXPECT_EQ(encode(Value::text("Ann")), hex("04 03 00 00 00 41 6E 6E"));
  // 0B and a count of 1, then the key (04, length 1, 61 for "a"), then the value (03 00 for
  // false).
  EXPECT_EQ(encode(Value::map({{Value::text("a"), Value::boolean(false)}})), hex("0B 01 00 00 00 04 01 00 00 00 61 03 00"));
}

TEST(ValueCodec, ReadsBackWhatItWrites) {
  EXPECT_TRUE(decode(encode(Value())).isNull());
  // This is -2^53, within the range where a double holds every integer exactly.
  EXPECT_EQ(*decode(encode(Value::integer(-9007199254740992))).asInteger(), -9007199254740992);
  EXPECT_EQ(*decode(encode(Value::number(0.1))).asNumber(), 0.1);
  EXPECT_EQ(*decode(encode(Value::text(""))).asText(), "");
  // The keys go in as 2 then 1, so a reader that sorted them would be noticed.
  const Value map = decode(encode(Value::map({{Value::integer(2), Value::text("b")}, {Value::integer(1), Value::text("a")}})));
  ASSERT_EQ(map.asMap()->size(), 2U);
  EXPECT_EQ(*(*map.asMap())[0].first.asInteger(), 2) << "entries keep their order";
  EXPECT_EQ(*(*map.asMap())[1].second.asText(), "a");
}

TEST(ValueCodec, IntegersAreReadTruncatedTowardZero) {
  const struct {
    const char* bytes;
    std::int64_t expected;
  } cases[] = {
      {"01 33 33 33 33 33 33 07 40", 2},    // 2.9
      {"01 33 33 33 33 33 33 07 C0", -2},   // -2.9
      {"01 00 00 00 00 00 00 F0 7F", INT64_MAX},  // infinity is clamped, never undefined
  };
  for (const auto& c : cases) EXPECT_EQ(*decode(hex(c.bytes)).asInteger(), c.expected) << c.bytes;
  EXPECT_EQ(readError(hex("01 00 00 00 00 00 00 F8 7F")), "Cannot read an integer that is not a number.");
  EXPECT_TRUE(*decode(hex("03 07")).asBool()) << "any non-zero byte is true";
}

TEST(ValueCodec, TagsTheGameNeverWritesAreRefusedLikeUnregisteredOnes) {
  // 32, 33 and 255 lie in the adapter range and fail only because readError uses an empty
  // registry. The rest below 32 have no built-in meaning.
  for (int tag : {5, 6, 7, 8, 9, 10, 12, 13, 16, 17, 18, 31, 32, 33, 255}) {
    EXPECT_EQ(readError(Bytes{static_cast<std::uint8_t>(tag), 0, 0, 0, 0}),
              "Cannot read, unknown typeId: " + std::to_string(tag) + ". Did you forget to register an adapter?");
  }
}

TEST(ValueCodec, BodiesRunningPastTheWindowAndDeepNestingFail) {
  EXPECT_EQ(readError(hex("04 05 00 00 00 41 6E")), "Not enough bytes available.");
  EXPECT_EQ(readError(hex("02 00 00")), "Not enough bytes available.");
  // The count claims 4294967295 entries but no bytes follow, so the reserve is for 0 and the first
  // key fails.
  EXPECT_EQ(readError(hex("0B FF FF FF FF")), "Not enough bytes available.") << "a huge count reserves nothing silly";
  Bytes nested;
  // Each round opens a map of one entry with a null key, whose value is the next map. The limit
  // strikes at the key of the 32nd map, which would be the 33rd open read, well before the bytes
  // run out.
  for (int i = 0; i < 40; ++i) {
    for (std::uint8_t b : hex("0B 01 00 00 00 00")) nested.push_back(b);
  }
  EXPECT_EQ(readError(nested), "Cannot read, values are nested too deeply.");
}

struct Tile {
  int x;
};
class TileAdapter final : public TypedAdapter<Tile> {
 protected:
  // Only the body is written here; the writer has already put the tag in front of it.
  void encode(ValueWriter& out, const Tile& t) const override { out.bytes().u8(static_cast<std::uint8_t>(t.x)); }
  Tile decode(ValueReader& in) const override { return {in.bytes().u8()}; }
};

TEST(ValueCodec, AdaptersWriteUnderThirtyTwoPlusTheirId) {
  AdapterRegistry registry;
  // The highest id gives the highest tag: 223 + 32 = 255, or FF.
  registry.add(223, std::make_unique<TileAdapter>());
  EXPECT_EQ(encode(Value::custom(Tile{7}), registry), hex("FF 07"));
  EXPECT_EQ(decode(hex("FF 09"), registry).as<Tile>()->x, 9);
  // Asking for a type other than the one held gives nullptr rather than an exception.
  EXPECT_EQ(decode(hex("FF 09"), registry).as<int>(), nullptr);
}

TEST(ValueCodec, RegistryRefusesBadAndTakenIds) {
  AdapterRegistry registry;
  // Takes id 0 first, so the last case below meets an occupied slot.
  registry.add(0, std::make_unique<TileAdapter>());
  const struct {
    int id;
    const char* message;
  } cases[] = {
      {-1, "Cannot register an adapter for type id -1: type ids run from 0 to 223."},
      {224, "Cannot register an adapter for type id 224: type ids run from 0 to 223."},
      {0, "Cannot register an adapter for type id 0: the id is already taken."},
  };
  for (const auto& c : cases) {
    try {
      registry.add(c.id, std::make_unique<TileAdapter>());
      ADD_FAILURE() << "id " << c.id << " was accepted";
    } catch (const StoreError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(ValueCodec, WritingATypeWithoutAdapterNamesTheType) {
  try {
    encode(Value::custom(Tile{1}));
    ADD_FAILURE() << "no error";
  } catch (const StoreError& e) {
    // The text includes the anonymous namespace as the cxxabi branch of typeName spells it, so
    // moving or renaming Tile changes it.
    EXPECT_STREQ(e.what(), "Cannot write, unknown type: orvanta::(anonymous namespace)::Tile. Did you forget to register an adapter?");
  }
}

}  // namespace
}  // namespace orvanta
