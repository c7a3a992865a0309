// The field's music and sound effects played through the audio player the host registered. Without one
// (no sound device) the game runs silent; a track that cannot play is not the player's
// concern, so its error is dropped like every other sound failure.
#pragma once

#include <string>

#include "engine/runtime/audio_player.h"
#include "field/field_music.h"

namespace orvanta {

class AudioMusic final : public FieldMusic {
 public:
  // `player` may be null; it outlives this object.
  explicit AudioMusic(engine::AudioPlayer* player) : player_(player) {}

  void playMusic(const std::string& asset, double volume) override {
    if (player_) (void)player_->playMusic(asset, volume);
  }
  void stopMusic() override {
    if (player_) player_->stopMusic();
  }
  void holdMusic(bool held) override {
    if (player_) player_->holdMusic(held);
  }
  void playEffect(const std::string& asset, double volume) override {
    if (player_) (void)player_->playEffect(asset, volume);
  }

 private:
  engine::AudioPlayer* player_;
};

}  // namespace orvanta
