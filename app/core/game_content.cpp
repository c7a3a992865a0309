#include "game_content.h"

#include "text_form.h"

namespace orvanta {

GameContent GameContent::newGame(std::string name) {
  GameContent record;
  record.name = std::move(name);
  return record;
}

std::string GameContent::toString() const {
  return "GameContent(name: " + text::of(name) + ", difficulty: " + text::of(difficulty) +
         ", hintShown: " + text::of(hintShown) + ", builtTower: " + text::of(builtTower) +
         ", blocks: " + text::of(blocks) + ", stage: " + text::of(stage) +
         ", day: " + text::of(day) + ", goods: " + text::of(goods) +
         ", savePosition: " + text::of(savePosition) + ", money: " + text::of(money) +
         ", health: " + text::of(health) + ")";
}

}  // namespace orvanta

namespace {

template <class T>
void mix(std::size_t& seed, const T& value) {
  // The shifted seed feeds into each step, so equal values in two fields do not cancel out as
  // under plain xor.
  seed ^= std::hash<T>{}(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

}  // namespace

std::size_t std::hash<orvanta::GameContent>::operator()(
    const orvanta::GameContent& r) const noexcept {
  std::size_t seed = 0;
  mix(seed, r.name);
  // An empty difficulty and the first one hash alike in some C++ libraries (the browser
  // build's): whether there is one is mixed in on its own.
  mix(seed, r.difficulty.has_value());
  if (r.difficulty) mix(seed, *r.difficulty);
  mix(seed, r.hintShown);
  mix(seed, r.builtTower);
  mix(seed, r.blocks);
  mix(seed, r.stage);
  mix(seed, r.day);
  mix(seed, r.goods);
  mix(seed, r.savePosition);
  mix(seed, r.money);
  mix(seed, r.health);
  return seed;
}
