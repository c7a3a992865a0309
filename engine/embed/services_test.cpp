/*
 * Checks the engine's service registry with small fake services: lookup by interface type, refusal
 * of a second or null service, and destruction order. Two fakes write their names into a vector
 * the test owns, which turns the order of their destructors into something to compare.
 */
#include "engine/embed/services.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/embed/plugin_registrar.h"

namespace engine {
namespace {

struct Speaker {
  // Services deletes the object through the interface pointer it was given, so without a virtual
  // destructor ~Loud would not run.
  virtual ~Speaker() = default;
  virtual std::string say() const = 0;
};
struct Opener {
  virtual ~Opener() = default;
};

struct Loud final : Speaker {
  explicit Loud(std::vector<std::string>* gone = nullptr) : gone_(gone) {}
  ~Loud() override {
    if (gone_) gone_->push_back("loud");
  }
  std::string say() const override { return "HEY"; }
  std::vector<std::string>* gone_;
};
struct Door final : Opener {
  explicit Door(std::vector<std::string>* gone) : gone_(gone) {}
  ~Door() override { gone_->push_back("door"); }
  std::vector<std::string>* gone_;
};

TEST(Services, FoundByTheirInterfaceTypeAndAbsentOnesAreNull) {
  Services services;
  EXPECT_EQ(services.find<Speaker>(), nullptr);
  ASSERT_TRUE(services.provide<Speaker>("voice", std::make_unique<Loud>()));
  ASSERT_NE(services.find<Speaker>(), nullptr);
  EXPECT_EQ(services.find<Speaker>()->say(), "HEY");
  EXPECT_EQ(services.find<Opener>(), nullptr);
  // Lookup compares the exact type given to provide, so the concrete class finds nothing.
  EXPECT_EQ(services.find<Loud>(), nullptr) << "filed under the interface only";
}

TEST(Services, ASecondProviderIsAnErrorAndTheFirstStays) {
  RealClock clock;
  Loop loop(Window::open({.width = 32, .height = 32, .headless = true}).value(), Assets::fromProgram(), clock);
  Services services;
  PluginRegistrar first("audio_player", services, loop);
  PluginRegistrar second("other_audio", services, loop);
  ASSERT_TRUE(first.provide<Speaker>(std::make_unique<Loud>()));
  Speaker* kept = services.find<Speaker>();

  auto again = second.provide<Speaker>(std::make_unique<Loud>());
  ASSERT_FALSE(again);
  for (const char* part : {"'other_audio'", "'audio_player'", "Speaker"}) {
    EXPECT_NE(again.error().find(part), std::string::npos) << again.error();
  }
  EXPECT_EQ(services.find<Speaker>(), kept);

  // Opener has no provider yet, so only the null pointer can cause this refusal.
  auto empty = second.provide<Opener>(nullptr);
  EXPECT_FALSE(empty);
  EXPECT_EQ(services.find<Opener>(), nullptr);
}

TEST(Services, DestroyedInReverseOrderOfArrival) {
  std::vector<std::string> gone;
  {
    // The inner scope destroys the registry before the check, while the vector its services write
    // to still lives.
    Services services;
    ASSERT_TRUE(services.provide<Speaker>("a", std::make_unique<Loud>(&gone)));
    ASSERT_TRUE(services.provide<Opener>("b", std::make_unique<Door>(&gone)));
  }
  EXPECT_EQ(gone, (std::vector<std::string>{"door", "loud"}));
}

}  // namespace
}  // namespace engine
