// The field's sounds as the field world needs them: one looping background track started
// at a volume and stopped, and short effects played once (a zombie's growl, a swarm's
// whine, a blast). The game wires it to the audio player; tests record it.
#pragma once

#include <string>

namespace orvanta {

class FieldMusic {
 public:
  virtual ~FieldMusic() = default;
  // Starts `asset` looping at `volume` (0..1), from its beginning.
  virtual void playMusic(const std::string& asset, double volume) = 0;
  virtual void stopMusic() = 0;
  // Holds the track where it is while the field is paused (true), and lets it go on.
  virtual void holdMusic(bool held) = 0;
  // Plays `asset` once at `volume` (0..1), over whatever else is playing.
  virtual void playEffect(const std::string& asset, double volume) = 0;
};

}  // namespace orvanta
