/*
 * Keeps one settings value in step with the window, the sound and the file. The setters and the
 * mute and full-screen switches copy settings_, alter the copy and hand it to change(), which
 * stores it, applies the sound, writes the file and tells the listeners, in that order. The window
 * is handled apart: the constructor and toggleFullScreen() set it, and the destructor saves its
 * last place.
 */
#include "screens/common/player_preferences.h"

#include <SDL_keycode.h>

#include <algorithm>
#include <cmath>
#include <ostream>


namespace orvanta {

namespace {

// Snaps to tenths by whole-number rounding, so repeated steps gather no drift: 0.34 gives 3.4,
// then 3, then 0.3. Volumes out of range are clamped first.
double toStep(double volume) {
  const double stepsInAll = std::round(1 / PlayerPreferences::volumeStep);
  return std::round(std::clamp(volume, 0.0, 1.0) * stepsInAll) / stepsInAll;
}

bool altHeld(const engine::KeySet& keys) { return keys.contains(SDLK_LALT) || keys.contains(SDLK_RALT); }

engine::WindowPlace placeOf(const WindowPlacement& p) {
  return {{float(p.x), float(p.y), float(p.width), float(p.height)}, p.maximised};
}

WindowPlacement placementOf(const engine::WindowPlace& place) {
  const engine::Rect& r = place.rect;
  return {int(std::lround(r.x)), int(std::lround(r.y)), int(std::lround(r.width)), int(std::lround(r.height)),
          place.maximised};
}

}  // namespace

PlayerPreferences::PlayerPreferences(engine::Loop& loop, engine::AudioPlayer* audio, std::unique_ptr<FileSystem> fs,
                                     std::filesystem::path file, std::ostream& log)
    : loop_(loop), audio_(audio), fs_(std::move(fs)), file_(std::move(file)), log_(log) {
  if (!file_.empty()) {
    auto loaded = readPlayerSettings(*fs_, file_);
    settings_ = loaded.settings;
    if (!loaded.writable) file_.clear();  // kept as it is: this session's choices are forgotten
    if (loaded.problem) {
      log_ << *loaded.problem << '\n';
      // Puts a good file in place of a damaged one; when file_ was cleared above, write() does
      // nothing.
      write();
    }
  }
  applySound();
  engine::Window& window = loop_.window();
  // Placed before full screen, so the window has its old place to return to.
  if (settings_.window) window.place(placeOf(*settings_.window));
  if (settings_.fullScreen) window.setFullScreen(true);
  keys_ = loop_.onUnhandledInput([this](const engine::InputEvent& e) { onInput(e); });
}

PlayerPreferences::~PlayerPreferences() {
  // Where the window is now is where it opens next time.
  PlayerSettings last = settings_;
  last.window = placementOf(loop_.window().placement());
  // An empty size is not kept: the next start would ask for a window of no size.
  if (last.window->width <= 0 || last.window->height <= 0) return;
  if (last != settings_) {
    settings_ = last;
    write();
  }
}

void PlayerPreferences::setMusicVolume(double volume) {
  PlayerSettings next = settings_;
  next.musicVolume = toStep(volume);
  change(next);
}

void PlayerPreferences::setEffectsVolume(double volume) {
  PlayerSettings next = settings_;
  next.effectsVolume = toStep(volume);
  change(next);
}

void PlayerPreferences::toggleMute() {
  PlayerSettings next = settings_;
  next.muted = !next.muted;
  change(next);
}

void PlayerPreferences::toggleFullScreen() {
  engine::Window& window = loop_.window();
  PlayerSettings next = settings_;
  // The window is asked, not settings_, so the switch flips what is on screen even if the two
  // differ.
  next.fullScreen = !window.fullScreen();
  // The windowed place, taken before the window covers the screen.
  next.window = placementOf(window.placement());
  window.setFullScreen(next.fullScreen);
  change(next);
}

engine::Subscription PlayerPreferences::onChange(std::function<void()> listener) {
  return listeners_.add(std::move(listener));
}

void PlayerPreferences::onInput(const engine::InputEvent& event) {
  const auto* key = std::get_if<engine::KeyEvent>(&event);
  if (!key || !key->down) return;
  bool enter = key->key == SDLK_RETURN || key->key == SDLK_KP_ENTER;
  if (key->key == SDLK_F11 || (enter && altHeld(key->pressed))) {
    toggleFullScreen();
  } else if (key->key == SDLK_m && key->pressed.size() == 1) {
    // Size 1 means M is the only key held, so Ctrl+M does not mute.
    toggleMute();
  }
}

void PlayerPreferences::change(const PlayerSettings& next) {
  // An unchanged value, such as louder at full volume, causes no write and no notice.
  if (next == settings_) return;
  settings_ = next;
  applySound();
  write();
  listeners_.notify();
}

void PlayerPreferences::applySound() const {
  if (audio_) audio_->setLevels({settings_.musicVolume, settings_.effectsVolume, settings_.muted});
}

void PlayerPreferences::write() {
  if (file_.empty()) return;
  if (std::optional<std::string> failure = writePlayerSettings(*fs_, file_, settings_)) {
    written(failure);
    return;
  }
  fs_->whenKept(loop_, lifetime_.guard([this](const std::optional<std::string>& refused) { written(refused); }));
}

void PlayerPreferences::written(const std::optional<std::string>& failure) {
  // Said once, not on every press of a volume button.
  if (failure && !writeFailed_) log_ << "The player settings could not be saved: " << *failure << '\n';
  // A success clears the flag, so a later failure is logged again.
  writeFailed_ = failure.has_value();
}

}  // namespace orvanta
