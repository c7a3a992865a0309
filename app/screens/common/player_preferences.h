// The player's preferences while the game runs: the sound levels and mute, full screen,
// and where the window was. Read from the player settings file at start and applied to
// the window and the sound system; every change the player makes is applied at once and
// written back; the window's place is written when the game closes.
//
// Keys that work on every screen (unless a name is being typed): F11 and Alt+Enter switch
// full screen, M mutes and unmutes. They are heard at the loop's unhandled stage, after
// the screen's views have let them by.
//
// A change is saved once the file system says it is kept (at once on a disk; in the
// browser once the page has stored the folder): a write that fails or a store that is
// refused gives the log one line, not one a press.
//
// The file lives beside the saves; nothing here touches the save box. Without a file (no
// documents folder), or with one that is there but could not be read, the preferences
// still work and are forgotten at the end: the file is never written over unread.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/audio_player.h"
#include "engine/runtime/loop.h"
#include "engine/state/lifetime.h"
#include "engine/state/listeners.h"
#include "store/file_system.h"
#include "store/player_settings.h"

namespace orvanta {

class PlayerPreferences {
 public:
  static constexpr double volumeStep = 0.1;

  // `audio` (null without a sound device) and `log` outlive this; `file` may be empty.
  PlayerPreferences(engine::Loop& loop, engine::AudioPlayer* audio, std::unique_ptr<FileSystem> fs,
                    std::filesystem::path file, std::ostream& log);
  ~PlayerPreferences();
  PlayerPreferences(const PlayerPreferences&) = delete;
  PlayerPreferences& operator=(const PlayerPreferences&) = delete;

  const PlayerSettings& settings() const { return settings_; }
  // Volumes are kept within 0..1 and to whole steps, so ten presses go from full to none.
  void setMusicVolume(double volume);
  void setEffectsVolume(double volume);
  void toggleMute();
  void toggleFullScreen();
  // Told after every change, whoever made it (a key, a button).
  [[nodiscard]] engine::Subscription onChange(std::function<void()> listener);

 private:
  void onInput(const engine::InputEvent& event);
  void change(const PlayerSettings& next);
  void applySound() const;
  void write();
  void written(const std::optional<std::string>& failure);

  engine::Loop& loop_;
  engine::AudioPlayer* audio_;
  std::unique_ptr<FileSystem> fs_;
  std::filesystem::path file_;
  std::ostream& log_;
  PlayerSettings settings_;
  bool writeFailed_ = false;
  engine::Listeners<void()> listeners_;
  engine::Subscription keys_;
  engine::Lifetime lifetime_;  // the file system's answers after the game has closed go nowhere
};

}  // namespace orvanta
