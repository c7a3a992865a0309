// The router's table. Each stage's page comes with the screen of that stage; until then
// the stage shows its name.
#include <array>

#include "core/placeholder_page.h"
#include "core/stage_page.h"

namespace orvanta {

namespace {

struct Route {
  GameStage stage;
  const char* title;
  const char* background;  // image asset, or "" for none
};

constexpr std::array<Route, 8> routes{{
    {GameStage::cover, "Cover", "assets/images/cover.jpg"},
    {GameStage::field, "Field", "assets/images/grey_sky.jpg"},
    {GameStage::introduction, "Introduction", "assets/images/home.png"},
    {GameStage::tower, "Tower", "assets/images/grey_sky.jpg"},
    {GameStage::shop, "Shop", ""},
    {GameStage::day, "Day", ""},
    {GameStage::ending, "Ending", "assets/images/shipping.jpg"},
    {GameStage::wallet, "Wallet", ""},
}};

}  // namespace

std::unique_ptr<StagePage> makeStagePage(GameStage stage, const StageContext&) {
  for (const auto& r : routes) {
    if (r.stage == stage) return std::make_unique<PlaceholderPage>(r.title, r.background);
  }
  return nullptr;  // not reached: every stage has a route
}

}  // namespace orvanta
