/*
 * Runs one track at a time and hands out a ticket per start, so a late stop from a former owner
 * does nothing. Volume and pause state are kept as fields and applied again at each start.
 */
#include "music_stream.h"

namespace audio_player {

engine::Result<MusicStream::Ticket> MusicStream::start(const engine::Assets& assets, const std::string& asset,
                                                       double volume, int loops) {
  using R = engine::Result<Ticket>;
  auto music = loadMusic(assets, asset);
  if (!music) return R::error(music.error());
  // Halted only after the new file has loaded: if loading fails, the current track plays on.
  halt();
  music_ = std::move(music).value();
  trackVolume_ = volume;
  applyVolume();
  if (Mix_PlayMusic(music_.get(), loops) != 0) {
    std::string why = Mix_GetError();
    music_.reset();
    return R::error("cannot play \"" + asset + "\": " + why);
  }
  // Tickets count up from 1, and 0 means no track. After starts 1 and 2, stop(1) leaves track 2
  // alone.
  current_ = ++lastTicket_;
  // Started while the window is away or the game paused: it waits like a track that was
  // already playing.
  followPause();
  return R::ok(current_);
}

void MusicStream::stop(Ticket ticket) {
  if (ticket == current_) halt();
}

bool MusicStream::playing(Ticket ticket) const { return music_ && ticket == current_ && Mix_PlayingMusic(); }

void MusicStream::halt() {
  Mix_HaltMusic();
  music_.reset();
  current_ = 0;
}

void MusicStream::setForeground(bool foreground) {
  foreground_ = foreground;
  followPause();
}

void MusicStream::hold(bool held) {
  held_ = held;
  followPause();
}

void MusicStream::followPause() {
  if (!music_) return;
  bool pause = !foreground_ || held_;
  if (pause && !Mix_PausedMusic()) Mix_PauseMusic();
  if (!pause && Mix_PausedMusic()) Mix_ResumeMusic();
}

void MusicStream::setLevels(const engine::SoundLevels& levels) {
  levels_ = levels;
  applyVolume();
}

// A track at 0.5 with the music level at 0.5 gives 0.25, which is 32 of the mixer's 128.
void MusicStream::applyVolume() { Mix_VolumeMusic(mixerVolume(levels_.muted ? 0.0 : trackVolume_ * levels_.music)); }

}  // namespace audio_player
