// The mixer's one music stream: a track decoded from its file as it plays, so a long one
// costs neither a pause to decode it whole nor the memory of its samples. The field's
// looping background track and the ending's track played once both go through it; they
// never sound together, and starting a track stops whichever was on the stream.
//
// The stream plays only while the window is in front and the game does not hold it, at
// the track's own volume scaled by the player's music level (silent when muted).
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/audio_player.h"
#include "sound_files.h"

namespace audio_player {

class MusicStream {
 public:
  // Which start a track came from; only that start can stop it.
  using Ticket = std::uint64_t;

  explicit MusicStream(bool foreground) : foreground_(foreground) {}
  ~MusicStream() { halt(); }
  MusicStream(const MusicStream&) = delete;
  MusicStream& operator=(const MusicStream&) = delete;

  // Starts `asset` at `volume`, `loops` more times after the first (-1: until stopped).
  engine::Result<Ticket> start(const engine::Assets& assets, const std::string& asset, double volume, int loops);
  // Stops the track of `ticket` if it is still the one on the stream.
  void stop(Ticket ticket);
  // Whether the track of `ticket` is on the stream and not yet played out (a paused
  // track is still playing).
  bool playing(Ticket ticket) const;
  // Stops whatever plays and closes its file.
  void halt();

  void setForeground(bool foreground);
  void hold(bool held);
  void setLevels(const engine::SoundLevels& levels);

 private:
  // Pauses or resumes the track so that it plays only in front and not held.
  void followPause();
  void applyVolume();

  Music music_;
  Ticket current_ = 0;
  Ticket lastTicket_ = 0;
  double trackVolume_ = 1.0;
  bool foreground_;
  bool held_ = false;
  engine::SoundLevels levels_;
};

}  // namespace audio_player
