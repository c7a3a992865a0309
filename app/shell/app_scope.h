// The game's process-wide services, where every screen finds them: the save repository,
// handed in as the one existing SaveRepo, the field music, the audio service (null
// without a sound device), the way to the reward server (null where there is none, as in
// tests of other pages), the player's preferences (null in tests of pages that need
// none), and the GlobalMachine, made
// from the repository the first time a screen asks for it. The repository is the outer
// scope because the machine's maker needs it. All live as long as the scope, and the
// scope as long as the game.
#pragma once

#include <memory>

#include "core/global_machine.h"
#include "engine/runtime/audio_player.h"
#include "field/field_music.h"
#include "screens/common/player_preferences.h"
#include "screens/story/reward_link.h"
#include "store/save_repo.h"

namespace orvanta {

class AppScope {
 public:
  // `saveRepo`, `music`, `audio` and `reward` outlive the scope.
  AppScope(SaveRepo& saveRepo, FieldMusic& music, engine::AudioPlayer* audio = nullptr,
           const RewardLink* reward = nullptr, PlayerPreferences* preferences = nullptr)
      : saveRepo_(saveRepo), music_(music), audio_(audio), reward_(reward), preferences_(preferences) {}

  SaveRepo& saveRepo() { return saveRepo_; }
  FieldMusic& fieldMusic() { return music_; }
  engine::AudioPlayer* audio() { return audio_; }
  const RewardLink* reward() { return reward_; }
  PlayerPreferences* preferences() { return preferences_; }
  GlobalMachine& globalMachine();

 private:
  SaveRepo& saveRepo_;
  FieldMusic& music_;
  engine::AudioPlayer* audio_;
  const RewardLink* reward_;
  PlayerPreferences* preferences_;
  std::unique_ptr<GlobalMachine> globalMachine_;
};

}  // namespace orvanta
