// Test double of the audio service: nothing sounds, every call is written down in order
// ("player", "play assets/audio/allegro.mp3", "stop", "release", "music ...", ...), so a
// test sees exactly what a screen asked of the sound system and when.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/audio_player.h"
#include "engine/runtime/executor.h"

namespace orvanta::testing {

// Each logged request adds a line to `calls`, and the players from createPlayer() write into that
// same list through a reference, so music, effects and players share one order. Every result is ok
// and every task comes back resolved, so no failure path of a caller runs. The object must outlive
// its players, since even their destructor writes here.
class RecordingAudio final : public engine::AudioPlayer {
 public:
  explicit RecordingAudio(engine::Executor& executor) : executor_(executor) {}

  std::vector<std::string> calls;

  // One entry per asset, so an empty list leaves no trace.
  engine::Task<engine::Done> preload(std::vector<std::string> assets) override {
    for (const auto& a : assets) calls.push_back("preload " + a);
    return done();
  }
  engine::Result<engine::Done> playEffect(const std::string& asset, double) override {
    calls.push_back("effect " + asset);
    return engine::Result<engine::Done>::ok({});
  }
  engine::Result<engine::Done> playMusic(const std::string& asset, double) override {
    calls.push_back("music " + asset);
    return engine::Result<engine::Done>::ok({});
  }
  void stopMusic() override { calls.push_back("stop music"); }
  void setForeground(bool) override {}
  // Levels are not logged; only the latest ones are kept, for a test to read.
  void setLevels(const engine::SoundLevels& l) override { levels = l; }
  void holdMusic(bool held) override { calls.push_back(held ? "hold music" : "release music"); }

  engine::SoundLevels levels;

  std::unique_ptr<engine::SoundPlayer> createPlayer() override {
    calls.push_back("player");
    return std::make_unique<Player>(*this);
  }

 private:
  class Player final : public engine::SoundPlayer {
   public:
    explicit Player(RecordingAudio& audio) : audio_(audio) {}
    ~Player() override { audio_.calls.push_back("release"); }
    engine::Task<engine::Done> play(const std::string& asset) override {
      audio_.calls.push_back("play " + asset);
      playing_ = true;
      return audio_.done();
    }
    void stop() override {
      audio_.calls.push_back("stop");
      playing_ = false;
    }
    // Stays true from play() until stop(), as no sound ever reaches an end by itself.
    bool playing() const override { return playing_; }

   private:
    RecordingAudio& audio_;
    bool playing_ = false;
  };

  // Resolved before it is returned, so a caller has no real loading or playback to wait for.
  engine::Task<engine::Done> done() {
    engine::Task<engine::Done> task(executor_);
    task.resolve({});
    return task;
  }

  engine::Executor& executor_;
};

}  // namespace orvanta::testing
