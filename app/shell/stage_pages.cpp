// The router's table. Stages whose screens are not in the game yet show their name over
// a picture of the place.
#include "shell/placeholder_page.h"
#include "shell/stage_page.h"
#include "screens/field/field_game_page.h"
#include "screens/story/cover_page.h"
#include "screens/story/day_page.h"
#include "screens/story/ending_page.h"
#include "screens/story/get_wallet_page.h"
#include "screens/story/introduction_page.h"
#include "screens/story/shop_page.h"
#include "screens/tower/build_tower_page.h"

namespace orvanta {

namespace {

std::unique_ptr<engine::ui::Screen> placeholder(GameStage stage) {
  switch (stage) {
    case GameStage::tower: return std::make_unique<PlaceholderPage>("Tower", "assets/images/grey_sky.jpg");
    case GameStage::wallet: return std::make_unique<PlaceholderPage>("Wallet", "");
    default: return std::make_unique<PlaceholderPage>("Field", "assets/images/grey_sky.jpg");
  }
}

}  // namespace

std::unique_ptr<engine::ui::Screen> makeStagePage(GameStage stage, AppScope& scope) {
  GlobalMachine& machine = scope.globalMachine();
  switch (stage) {
    case GameStage::cover:
      return std::make_unique<CoverPage>(machine, scope.saveRepo());
    case GameStage::introduction:
      return std::make_unique<IntroductionPage>(machine);
    case GameStage::day:
      return std::make_unique<DayPage>(machine);
    case GameStage::field:
      // The day's field is made from the record; every way into the field carries one.
      if (const auto& record = machine.state().gameContent) {
        return std::make_unique<FieldGamePage>(machine, *record, scope.fieldMusic(), scope.preferences());
      }
      return placeholder(stage);
    case GameStage::shop:
      return std::make_unique<ShopPage>(machine);
    case GameStage::tower:
      // The tower is built from the record's stock; every way into the tower carries one.
      if (machine.state().gameContent) return std::make_unique<BuildTowerPage>(machine);
      return placeholder(stage);
    case GameStage::ending:
      return std::make_unique<EndingPage>(machine, scope.audio());
    case GameStage::wallet:
      if (const RewardLink* reward = scope.reward()) return std::make_unique<GetWalletPage>(machine, *reward);
      return placeholder(stage);
  }
  return placeholder(stage);
}

}  // namespace orvanta
