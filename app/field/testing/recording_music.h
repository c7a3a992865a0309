// The field's sounds for tests: it plays nothing and writes down what it was asked.
#pragma once

#include <string>
#include <vector>

#include "field/field_music.h"

namespace orvanta {

class RecordingMusic final : public FieldMusic {
 public:
  void playMusic(const std::string& asset, double volume) override {
    calls.push_back("play " + asset + " at " + std::to_string(volume));
  }
  void stopMusic() override { calls.push_back("stop"); }
  void holdMusic(bool held) override { calls.push_back(held ? "hold" : "go on"); }
  void playEffect(const std::string& asset, double volume) override {
    effects.push_back(asset + " at " + std::to_string(volume));
  }

  std::vector<std::string> calls;    // the music
  std::vector<std::string> effects;  // the sound effects
};

}  // namespace orvanta
