/*
 * Pins the byte layout of a single frame and the line between a stop and an error. Frames are
 * built in two ways: frameOf runs the real encoder, while sealed wraps hand-written contents under
 * a good checksum, so that contents the encoder would not write still reach the decoder. Each
 * result then goes through decodeFrame, which yields nothing for unsound bytes and throws
 * StoreError for bad contents.
 */
#include "frame.h"

#include <gtest/gtest.h>

#include "store_error.h"
#include "store_test_support.h"

namespace orvanta {
namespace {

using testing::Bytes;
using testing::hex;
using testing::sealed;

// Empty on purpose: integers, texts and booleans need no adapter, and tag 33 has to stay unknown
// for the error case below.
const AdapterRegistry noAdapters;

Bytes frameOf(const Key& key, const Value* value) {
  ByteWriter out;
  encodeFrame(out, key, value, noAdapters);
  return out.bytes();
}

TEST(Frame, KeysOfBothKindsAndDeletions) {
  const Value one = Value::integer(1);
  const Bytes intKey = frameOf(Key{std::uint32_t{4000000000U}}, &one);
  // Length 22 is 4 length bytes, 5 for the key, 9 for the tagged integer and 4 of checksum. The
  // key 4000000000 is EE6B2800 in hex, stored low byte first.
  EXPECT_EQ(Bytes(intKey.begin(), intKey.begin() + 9), hex("16 00 00 00 00 00 28 6B EE"));

  const Bytes deletion = frameOf(Key{"1"}, nullptr);
  // The last four bytes, the checksum, are left out of the comparison.
  EXPECT_EQ(Bytes(deletion.begin(), deletion.end() - 4), hex("0B 00 00 00 01 01 31"));

  const Bytes both = [&] {
    Bytes b = intKey;
    b.insert(b.end(), deletion.begin(), deletion.end());
    return b;
  }();
  const auto first = decodeFrame(both, 0, noAdapters);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->key, Key{std::uint32_t{4000000000U}});
  EXPECT_EQ(*first->value->asInteger(), 1);
  // Offsets count from the start of the file: the second frame begins at 22 and the end is 22 + 11
  // = 33.
  const auto second = decodeFrame(both, first->length, noAdapters);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->key, Key{"1"});
  EXPECT_FALSE(second->value) << "no value bytes at all mark a deletion";
  EXPECT_FALSE(decodeFrame(both, first->length + second->length, noAdapters)) << "the end is a stop";
}

TEST(Frame, TextKeysUpTo255Bytes) {
  const std::string longest(255, 'k');
  const auto frame = decodeFrame(frameOf(Key{longest}, nullptr), 0, noAdapters);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->key, Key{longest});
  // A text key's length is stored in one byte, so 256 does not fit.
  EXPECT_THROW(frameOf(Key{longest + "k"}, nullptr), StoreError);
}

TEST(Frame, UnsoundBytesAreAStopNotAnError) {
  const Value v = Value::text("hello");
  const Bytes good = frameOf(Key{"0"}, &v);
  // The length 7 case really has seven bytes, so it does not run past the end; it is too small for
  // the length and checksum, which take eight.
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"fewer than four bytes", hex("10 00 00")},
      {"length below eight", hex("07 00 00 00 01 01 30")},
      {"length past the end", Bytes(good.begin(), good.end() - 1)},
      {"wrong checksum", [&] {
         Bytes b = good;
         b.back() ^= 0x01;
         return b;
       }()},
  };
  for (const auto& c : cases) EXPECT_FALSE(decodeFrame(c.bytes, 0, noAdapters)) << c.what;
}

TEST(Frame, BadContentUnderAGoodChecksumIsAnError) {
  const struct {
    const char* what;
    Bytes inner;
    const char* message;
  } cases[] = {
      {"key type 2", hex("02 00"), "Unsupported key type. Frame might be corrupted."},
      {"no key byte", {}, "Not enough bytes available."},
      {"text key past the frame", hex("01 05 30"), "Not enough bytes available."},
      {"integer key past the frame", hex("00 01 02"), "Not enough bytes available."},
      {"unknown tag", hex("01 01 30 21"), "Cannot read, unknown typeId: 33. Did you forget to register an adapter?"},
      {"value past the frame", hex("01 01 30 04 09 00 00 00 41"), "Not enough bytes available."},
  };
  for (const auto& c : cases) {
    try {
      decodeFrame(sealed(c.inner), 0, noAdapters);
      // Reached only when decodeFrame returned normally, which must not pass silently.
      ADD_FAILURE() << c.what << ": no error";
    } catch (const StoreError& e) {
      EXPECT_STREQ(e.what(), c.message) << c.what;
    }
  }
}

TEST(Frame, BytesBetweenValueAndChecksumAreSkipped) {
  const Bytes frame = sealed(hex("01 01 30 03 01 EE EE EE"));
  const auto decoded = decodeFrame(frame, 0, noAdapters);
  ASSERT_TRUE(decoded);
  EXPECT_TRUE(*decoded->value->asBool());
  EXPECT_EQ(decoded->length, frame.size());
}

}  // namespace
}  // namespace orvanta
