// The field's background music as the field world needs it: one looping track started
// at a volume, and stopped. The game wires it to the audio player; tests record it.
#pragma once

#include <string>

namespace orvanta {

class FieldMusic {
 public:
  virtual ~FieldMusic() = default;
  // Starts `asset` looping at `volume` (0..1), from its beginning.
  virtual void playMusic(const std::string& asset, double volume) = 0;
  virtual void stopMusic() = 0;
};

}  // namespace orvanta
