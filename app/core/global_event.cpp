/*
 * Turns an event into its text form by visiting the variant with one overload per alternative.
 * Each overload formats its own payload and leaves the shared frame to one helper. An event added
 * to the variant without an overload here does not compile.
 */
#include "global_event.h"

#include "text_form.h"

namespace orvanta {

namespace {

// With no payload the parentheses stay empty: form("quit") gives "GlobalEvent.quit()".
std::string form(const char* variant, const std::string& payload = "") {
  return std::string("GlobalEvent.") + variant + "(" + payload + ")";
}

// The labels follow the builder functions and not the struct names, so SetDifficulty prints as
// "difficulty" and is easy to match with the call that made it.
struct Printer {
  using E = GlobalEvent;
  std::string operator()(const E::Name& e) const { return form("name", "name: " + e.name); }
  std::string operator()(const E::SetDifficulty& e) const {
    return form("difficulty", "difficulty: " + text::of(e.difficulty));
  }
  std::string operator()(const E::ChangeStage& e) const {
    return form("changeStage", "stage: " + text::of(e.stage));
  }
  std::string operator()(const E::UpdateBlock& e) const {
    return form("updateBlock", "blocks: " + text::of(e.blocks));
  }
  std::string operator()(const E::UpdateTower& e) const {
    return form("updateTower", "towerbuilt: " + text::of(e.towerbuilt));
  }
  std::string operator()(const E::AddBlock& e) const {
    return form("addBlock", "blocks: " + text::of(e.blocks));
  }
  std::string operator()(const E::DayPass&) const { return form("dayPass"); }
  std::string operator()(const E::SetSavePosition& e) const {
    return form("setSavePosition", "position: " + text::of(e.position));
  }
  std::string operator()(const E::UpdateMoney& e) const {
    return form("updateMoney", "money: " + text::of(e.money));
  }
  // The good prints in full, nested parentheses included, not just its type.
  std::string operator()(const E::Purchase& e) const {
    return form("purchase", "good: " + e.good.toString());
  }
  std::string operator()(const E::Quit&) const { return form("quit"); }
  std::string operator()(const E::UpdateHealth& e) const {
    return form("updateHealth", "health: " + text::of(e.health));
  }
  std::string operator()(const E::LoadGame& e) const {
    return form("loadGame", "game: " + e.game.toString());
  }
  std::string operator()(const E::FinishTutorial& e) const {
    return form("finishTutorial", "stage: " + text::of(e.stage));
  }
};

}  // namespace

// The chosen overload depends on the alternative held, not on the payload's type.
std::string GlobalEvent::toString() const { return std::visit(Printer{}, value); }

}  // namespace orvanta
