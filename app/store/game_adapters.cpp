/*
 * Turns the game's record and enumerations into tagged bytes and back. Encoding writes a pair
 * count and then index and value pairs straight to the writer. Decoding first collects the values
 * by index, whatever order they come in, and then Fields checks presence and type while the record
 * is filled. A field that cannot be used ends in a StoreError naming it. The field indexes are
 * shared by encode, decode and fieldNames, so the three must change together.
 */
#include "game_adapters.h"

#include <array>
#include <optional>
#include <ostream>

#include "core/text_form.h"
#include "store_error.h"
#include "value_codec.h"

namespace orvanta {

// The cast to one byte is unchecked here; count matters only on reading.
template <class E, int count>
void EnumAdapter<E, count>::encode(ValueWriter& out, const E& value) const {
  out.bytes().u8(static_cast<std::uint8_t>(value));
}

template <class E, int count>
E EnumAdapter<E, count>::decode(ValueReader& in) const {
  const int index = in.bytes().u8();
  // With a count of 3, byte 2 reads as the third value and byte 3 falls back to the first. A value
  // added to an enumeration therefore needs a higher count, or it is written and then read back as
  // the first.
  return index < count ? static_cast<E>(index) : static_cast<E>(0);
}

// The member bodies live in this source file and the header only declares them, so these lines
// provide them to other files.
template class EnumAdapter<Difficulty, 3>;
template class EnumAdapter<GameStage, 8>;
template class EnumAdapter<allGoods, 4>;

namespace {

constexpr int fieldCount = 11;
// Indexed by the field number stored in the file, not by the order in which encode writes.
constexpr std::array<const char*, fieldCount> fieldNames = {"name",     "difficulty", "hintShown",    "builtTower", "blocks", "stage",
                                                            "day",      "goods",      "savePosition", "money",      "health"};

[[noreturn]] void unreadable(int field, const char* why) {
  throw StoreError(std::string("Cannot read the saved game: field ") + std::to_string(field) + " (" + fieldNames[field] + ") " + why);
}

// Pulls one kind of C++ value out of a decoded Value.
template <class T>
const T* extract(const Value& v) {
  // Gives null when the value holds another type. Integers and numbers are not converted into each
  // other, so an integer stored for money is refused. Enumerations take the last branch, as custom
  // values.
  if constexpr (std::is_same_v<T, std::int64_t>) return v.asInteger();
  else if constexpr (std::is_same_v<T, double>) return v.asNumber();
  else if constexpr (std::is_same_v<T, bool>) return v.asBool();
  else if constexpr (std::is_same_v<T, std::string>) return v.asText();
  else return v.as<T>();
}

class Fields {
 public:
  explicit Fields(std::array<std::optional<Value>, fieldCount> values) : values_(std::move(values)) {}

  template <class T>
  T required(int field) const {
    if (!values_[field]) unreadable(field, "is missing.");
    const T* v = extract<T>(*values_[field]);
    if (!v) unreadable(field, "has the wrong type.");
    return *v;
  }

  // Missing and null both read as absent.
  template <class T>
  std::optional<T> optional(int field) const {
    // encode writes null for an unset name, difficulty or slot. A value that is present but of the
    // wrong type still throws, through required.
    if (!values_[field] || values_[field]->isNull()) return std::nullopt;
    return required<T>(field);
  }

  template <class K, class V>
  OrderedMap<K, V> map(int field) const {
    if (!values_[field]) unreadable(field, "is missing.");
    const Value::Map* entries = values_[field]->asMap();
    if (!entries) unreadable(field, "has the wrong type.");
    OrderedMap<K, V> out;
    // Entries are added in stored order, and one bad key or value rejects the whole field.
    for (const auto& [key, value] : *entries) {
      const K* k = extract<K>(key);
      const V* v = extract<V>(value);
      if (!k || !v) unreadable(field, "holds an entry of the wrong type.");
      out.set(*k, *v);
    }
    return out;
  }

 private:
  std::array<std::optional<Value>, fieldCount> values_;
};

template <class K, class V, class WriteKey, class WriteValue>
void writeMap(ValueWriter& out, const OrderedMap<K, V>& map, WriteKey writeKey, WriteValue writeValue) {
  // The header announces the entry count, so each pass of the loop must write exactly one key and
  // one value.
  out.writeMapHeader(map.size());
  for (const auto& [key, value] : map) {
    writeKey(key);
    writeValue(value);
  }
}

// The stored heights of the game's columns, in column order; a column not stored is empty.
OrderedMap<std::int64_t, std::int64_t> gameColumns(const OrderedMap<std::int64_t, std::int64_t>& stored) {
  OrderedMap<std::int64_t, std::int64_t> tower;
  // The default record supplies both the columns and their empty height. Stored {0: 2, 7: 5}
  // becomes column 0 at 2, columns 1 to 4 at 0, and 7 is dropped. The temporary record lives until
  // the loop ends, because the loop holds a reference to its member.
  for (const auto& [column, empty] : GameContent{}.builtTower) tower.set(column, stored.valueOr(column, empty));
  return tower;
}

}  // namespace

void GameContentAdapter::encode(ValueWriter& out, const GameContent& r) const {
  ByteWriter& b = out.bytes();
  // Must equal the number of pairs written below, since decode reads exactly this many.
  b.u8(fieldCount);
  b.u8(0);
  // Unset fields are written as null rather than left out, which keeps the count at eleven.
  r.name ? out.writeText(*r.name) : out.writeNull();
  b.u8(1);
  r.difficulty ? out.writeCustom(*r.difficulty) : out.writeNull();
  b.u8(5);
  out.writeCustom(r.stage);
  b.u8(6);
  out.writeInteger(r.day);
  b.u8(8);
  r.savePosition ? out.writeInteger(*r.savePosition) : out.writeNull();
  b.u8(9);
  out.writeNumber(r.money);
  b.u8(10);
  out.writeNumber(r.health);
  const auto integer = [&](std::int64_t v) { out.writeInteger(v); };
  const auto boolean = [&](bool v) { out.writeBool(v); };
  b.u8(2);
  writeMap(out, r.hintShown, [&](GameStage s) { out.writeCustom(s); }, boolean);
  b.u8(3);
  writeMap(out, r.builtTower, integer, integer);
  b.u8(4);
  writeMap(out, r.blocks, integer, integer);
  b.u8(7);
  writeMap(out, r.goods, [&](allGoods g) { out.writeCustom(g); }, boolean);
}

GameContent GameContentAdapter::decode(ValueReader& in) const {
  std::array<std::optional<Value>, fieldCount> values;
  const int pairs = in.bytes().u8();
  for (int i = 0; i < pairs; ++i) {
    const int field = in.bytes().u8();
    // Read even when the index is unknown, because only reading the value moves past it to the
    // next pair.
    Value value = in.read();
    if (field < fieldCount) values[field] = std::move(value);
  }
  const Fields f(std::move(values));
  GameContent r;
  r.name = f.optional<std::string>(0);
  r.difficulty = f.optional<Difficulty>(1);
  r.hintShown = f.map<GameStage, bool>(2);
  const auto storedTower = f.map<std::int64_t, std::int64_t>(3);
  r.builtTower = gameColumns(storedTower);
  // The stored tower is kept apart so that a changed one can be noticed and both forms shown.
  if (!(r.builtTower == storedTower)) {
    console_ << "Saved tower " << text::of(storedTower) << " read as " << text::of(r.builtTower) << "." << std::endl;
  }
  r.blocks = f.map<std::int64_t, std::int64_t>(4);
  r.stage = f.required<GameStage>(5);
  r.day = f.required<std::int64_t>(6);
  r.goods = f.map<allGoods, bool>(7);
  r.savePosition = f.optional<std::int64_t>(8);
  r.money = f.required<double>(9);
  r.health = f.required<double>(10);
  return r;
}

void registerGameAdapters(AdapterRegistry& registry, std::ostream& console) {
  // The registry takes ownership of the adapters, but the record's adapter keeps only a reference
  // to console, so the stream must outlive the registry.
  registry.add(gameContentTypeId, std::make_unique<GameContentAdapter>(console));
  registry.add(difficultyTypeId, std::make_unique<DifficultyAdapter>());
  registry.add(gameStageTypeId, std::make_unique<GameStageAdapter>());
  registry.add(allGoodsTypeId, std::make_unique<allGoodsAdapter>());
}

}  // namespace orvanta
