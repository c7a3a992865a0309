// The game's sounds, as a service a plugin provides (found through Services).
//
// Sounds are named like any game file ("assets/audio/zombie.mp3"). Effects are played once
// at a volume from 0 (silent) to 1 (as recorded) and kept in a cache once loaded. Music
// (one looping background track, or a SoundPlayer's track played once) is streamed; one
// track at a time, each start stopping the other. While the window is in the background
// or the game holds it (paused), the track waits; it goes on when both are over. The
// player's levels scale every sound on top of its own volume (music level for tracks).
//
// Every SoundPlayer must be gone before the AudioPlayer it came from.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/done.h"
#include "engine/runtime/result.h"
#include "engine/runtime/task.h"

namespace engine {

// Plays one track once, as music. Destroying it stops the track; its file is let go as
// soon as it has played out or been stopped.
class SoundPlayer {
 public:
  virtual ~SoundPlayer();
  // Completes once the sound is playing; fails if it cannot be loaded or played.
  virtual Task<Done> play(const std::string& asset) = 0;
  virtual void stop() = 0;
  virtual bool playing() const = 0;
};

// What the player set: music and effects from 0 (silent) to 1 (as recorded); muted
// silences both without forgetting them.
struct SoundLevels {
  double music = 1.0;
  double effects = 1.0;
  bool muted = false;
  bool operator==(const SoundLevels&) const = default;
};

class AudioPlayer {
 public:
  virtual ~AudioPlayer();
  // Loads every named sound into the cache; completes when all are loaded, or fails
  // naming each one that would not load (the others stay cached).
  virtual Task<Done> preload(std::vector<std::string> assets) = 0;
  virtual Result<Done> playEffect(const std::string& asset, double volume) = 0;
  // Starts the background track, replacing any other, looping until stopMusic().
  virtual Result<Done> playMusic(const std::string& asset, double volume) = 0;
  virtual void stopMusic() = 0;
  virtual std::unique_ptr<SoundPlayer> createPlayer() = 0;
  // Called as the window loses and regains the foreground.
  virtual void setForeground(bool foreground) = 0;
  // Applies at once, to sounds already playing too.
  virtual void setLevels(const SoundLevels& levels) = 0;
  // Holds the background track where it is (true) or lets it go on (false).
  virtual void holdMusic(bool held) = 0;
};

}  // namespace engine
