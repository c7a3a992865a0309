/*
 * Plays the whole game without a person, on a clock that moves only when told to, with its saves
 * in a temporary folder of its own. Input enters through apply(), and frame() moves time on; with
 * uneven frames both end in turn(), which sets the clock, delivers the events and runs the loop
 * once. Each state change passes through seedDay(), which decides the random seed of the day. The
 * saves are read back from the file on disk, not from the repository in memory.
 */
#include "tools/autoplay/played_game.h"

#include <SDL.h>

#include <algorithm>
#include <random>
#include <stdexcept>
#include <thread>

#include "shell/theme.h"
#include "url_launcher/url_launcher_plugin.h"
#include "store/box.h"
#include "store/file_system.h"
#include "store/frame_log.h"
#include "store/game_adapters.h"

namespace orvanta::autoplay {

namespace {

using std::chrono::nanoseconds;

// A frame is 1/60 s: frame n ends n/60 s after the game began.
engine::TimePoint frameTime(std::uint64_t n) { return nanoseconds(std::int64_t(n) * 1'000'000'000 / 60); }

std::filesystem::path newDocumentsFolder() {
  std::random_device random;
  std::filesystem::path path;
  do {
    // create_directory returns false when the name is already taken, and the loop then draws
    // another. The folder is therefore new, and the destructor can delete it whole without
    // touching other files.
    path = std::filesystem::temp_directory_path() / ("orvanta-autoplay-" + std::to_string(random()));
  } while (!std::filesystem::create_directory(path));
  return path;
}

// Mixes the game's seed with a day's number, so that every day of a game and every game
// of a run differ; a day played again (after a death) mixes in its try as well, so that
// it comes out another way, as it does for a player.
std::uint32_t daySeed(std::uint32_t seed, std::int64_t day, int attempt) {
  // The first try leaves its number out, so a day seeded on arrival and the first walk onto its
  // field share one seed.
  std::seed_seq mix = attempt > 1 ? std::seed_seq{seed, std::uint32_t(day), 0x6f72766eu, std::uint32_t(attempt)}
                                  : std::seed_seq{seed, std::uint32_t(day), 0x6f72766eu};
  std::uint32_t out = 0;
  mix.generate(&out, &out + 1);
  return out;
}

}  // namespace

PlayedGame::PlayedGame(PlayedGameOptions options)
    : options_(std::move(options)),
      documents_(newDocumentsFolder()),
      harness_({.width = options_.width, .height = options_.height, .pixelScale = options_.pixelScale}),
      saves_(harness_.loop(), platformFileSystem(), console_),
      audio_(harness_.loop()),
      http_(harness_.loop().timers(), harness_.loop(), engine::HttpOptions{.caFile = options_.rewardCaFile}),
      registrar_("url_launcher", services_, harness_.loop()),
      reward_{http_, options_.rewardAddress, launcher(), console_},
      preferences_(harness_.loop(), &audio_, platformFileSystem(), {}, console_),
      scope_(saves_, music_, &audio_, &reward_, &preferences_),
      unevenSteps_(options_.unevenFrames) {
  applyTheme(appTheme(), harness_.loop());
  saves_.init(documents_);
  // The subscription follows later changes; the direct call below takes in the state the machine
  // already has.
  dayWatch_ = machine().subscribe([this](const GlobalState& state) { seedDay(state); });
  seedDay(machine().state());
  harness_.advance(100);  // the saves open on the loop
}

PlayedGame::~PlayedGame() {
  // The pages point into the scope: they go first.
  harness_.ui().show(nullptr);
  harness_.settle();
  // The callback holds a pointer to this object, so it is cut off before the members it uses are
  // destroyed.
  dayWatch_ = engine::Subscription();
  // With an error code remove_all reports a failure instead of throwing, which a destructor must
  // not do; the folder then simply stays behind.
  std::error_code ignored;
  std::filesystem::remove_all(documents_, ignored);
}

// Runs while the constructor is still initialising reward_, so options_, services_ and registrar_
// have to be declared before that member. Without the browser option nothing is registered and the
// reward gets a null launcher.
engine::UrlLauncher* PlayedGame::launcher() {
  if (!options_.browser) return nullptr;
  if (!registerUrlLauncherPlugin(registrar_)) throw std::runtime_error("the URL launcher did not register");
  return services_.find<engine::UrlLauncher>();
}

void PlayedGame::putSavedGame(const GameContent& game) {
  if (!game.savePosition) throw std::invalid_argument("a saved game needs its slot");
  saves_.saveGame(int(*game.savePosition), game);
  // Saving works on the loop, so the loop is run on before the caller continues.
  harness_.advance(100);
}

void PlayedGame::start() {
  router_ = &harness_.show<MainPage>(scope_);
}

// Counts the entries into the field for one day and reseeds from the second on. For day 3 the seed
// of try 1 is set when the day first appears; the first entry makes attempt_ 1 and keeps it; a
// death and a second entry make it 2 and bring a new seed. Day 4 starts again from 0. The day is
// checked before the entry is counted, so a state that changes both at once still counts as the
// first try.
void PlayedGame::seedDay(const GlobalState& state) {
  const bool intoField = state.stage == GameStage::field && seenStage_ != GameStage::field;
  seenStage_ = state.stage;
  if (!state.gameContent) return;
  if (state.gameContent->day != seededDay_) {
    seededDay_ = state.gameContent->day;
    attempt_ = 0;
    daySeed_.reset();
    daySeed_.emplace(daySeed(options_.seed, seededDay_, 1));
  }
  if (intoField && ++attempt_ > 1) {
    daySeed_.reset();
    daySeed_.emplace(daySeed(options_.seed, seededDay_, attempt_));
  }
}

void PlayedGame::apply(const RecordedInput& input) {
  RecordedInput at = input;
  // The recorded copy carries the number of the last frame played, whatever frame the caller had
  // filled in.
  at.frame = frame_;
  engine::InputEvent event;
  switch (input.kind) {
    case InputKind::keyDown:
      // The set changes before the event is built: a key going down is already in it, a key going
      // up no longer is.
      pressed_.insert(input.key);
      event = engine::KeyEvent{input.key, true, pressed_};
      break;
    case InputKind::keyUp:
      pressed_.erase(input.key);
      event = engine::KeyEvent{input.key, false, pressed_};
      break;
    case InputKind::pointerDown: event = engine::PointerEvent{engine::PointerPhase::down, input.at.x, input.at.y}; break;
    case InputKind::pointerMove: event = engine::PointerEvent{engine::PointerPhase::move, input.at.x, input.at.y}; break;
    case InputKind::pointerUp: event = engine::PointerEvent{engine::PointerPhase::up, input.at.x, input.at.y}; break;
    case InputKind::text: event = engine::TextInputEvent{input.text}; break;
  }
  if (options_.unevenFrames) {
    // The event gets a turn of its own at the present time: the clock stands still and no frame is
    // counted.
    turn(harness_.clock().now(), {event});
  } else {
    // Handled at once, and drawn with the next frame, as a real loop draws it.
    harness_.loop().inject(event);
  }
  if (options_.recordInputs) inputs_.push_back(std::move(at));
}

void PlayedGame::forgetSounds() {
  music_.calls.clear();
  music_.effects.clear();
  audio_.calls.clear();
}

// Both events fall between the same two frames, so no game time passes during the press.
void PlayedGame::tapAt(engine::Point at) {
  pointerDown(at);
  pointerUp(at);
}

// True means only that the text was found and its middle pressed, not that anything answered;
// false means nothing was pressed. Callers can therefore loop on it until a button is gone.
bool PlayedGame::tap(std::string_view text) {
  auto rect = harness_.find(text);
  if (!rect) return false;
  tapAt(rect->center());
  return true;
}

std::vector<engine::Rect> PlayedGame::findAll(std::string_view text) {
  harness_.settle();
  std::vector<engine::Rect> found;
  harness_.ui().visit([&](const engine::ui::View& v) {
    if (v.label() == text) found.push_back(v.screenRect());
  });
  // Sorted from top to bottom; views at the same height keep the order in which they were visited.
  std::stable_sort(found.begin(), found.end(), [](const engine::Rect& a, const engine::Rect& b) { return a.y < b.y; });
  return found;
}

void PlayedGame::paintPixels(bool on) {
  // The renderer draws only inside its viewport: an empty one lets every draw call of the
  // frame run its course and end before touching a pixel. Off-screen pictures (layers)
  // get their own viewport while they are painted, and are painted in full.
  static constexpr SDL_Rect nowhere{0, 0, 0, 0};
  // A null rectangle gives SDL back the whole target.
  SDL_RenderSetViewport(harness_.loop().window().renderer(), on ? nullptr : &nowhere);
}

engine::testing::Picture PlayedGame::picture() {
  paintPixels(true);
  auto picture = harness_.screenshot();
  // Puts painting back as the current frame had it: with paintEvery 4 it stays on at frame 8 and
  // goes off at frame 9.
  paintPixels(options_.paintEvery <= 1 || frame_ % std::uint64_t(options_.paintEvery) == 0);
  return picture;
}

void PlayedGame::frame() {
  // The difference of two absolute times keeps the rounding from adding up: the first step is
  // 16,666,666 ns, the second 16,666,667, and 60 steps make exactly one second.
  engine::Duration step = frameTime(frame_ + 1) - frameTime(frame_);
  if (options_.unevenFrames) step = std::chrono::microseconds(std::uniform_int_distribution<std::int64_t>(4'000, 40'000)(unevenSteps_));
  turnAt(harness_.clock().now() + step, {});
}

// Measures the real time a frame takes, while the game itself sees only the time passed in. The
// frame is counted first, so that the choice to paint goes by the number of the frame about to
// run.
void PlayedGame::turnAt(engine::TimePoint time, const std::vector<engine::InputEvent>& events) {
  auto began = std::chrono::steady_clock::now();
  ++frame_;
  if (options_.paintEvery > 1) paintPixels(frame_ % std::uint64_t(options_.paintEvery) == 0);
  turn(time, events);
  slowest_ = std::max(slowest_, nanoseconds(std::chrono::steady_clock::now() - began));
}

void PlayedGame::turn(engine::TimePoint time, const std::vector<engine::InputEvent>& events) {
  // The clock is set first, so the events and whatever the loop runs in this turn see the new
  // time.
  harness_.clock().setNow(time);
  for (const auto& event : events) harness_.loop().deliverNextTurn(event);
  harness_.loop().turn(0);
}

void PlayedGame::frames(int n) {
  for (int i = 0; i < n; ++i) frame();
}

// Sleeps in real time only: the game's clock does not move and no frame runs.
void PlayedGame::waitRealTime(std::chrono::milliseconds time) { std::this_thread::sleep_for(time); }

std::vector<std::uint8_t> PlayedGame::saveFileBytes() {
  // Saves are written on the loop, so it settles before the file is read. A file that can't be
  // opened gives no bytes.
  harness_.settle();
  auto path = BoxFiles::of(documents_, SaveRepo::boxName).data;
  std::vector<std::uint8_t> bytes;
  if (FILE* f = std::fopen(path.string().c_str(), "rb")) {
    std::uint8_t buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
  }
  return bytes;
}

std::map<std::int64_t, GameContent> PlayedGame::savedGames() {
  AdapterRegistry registry;
  // The adapters must be registered before the log is read, since decoding the games relies on
  // them.
  registerGameAdapters(registry);
  std::map<std::int64_t, GameContent> games;
  readLog(saveFileBytes(), registry, [&](DecodedFrame&& f, std::uint64_t) {
    const GameContent* game = f.value ? f.value->as<GameContent>() : nullptr;
    if (!game) return;
    // The slots are kept under their numbers written as text.
    if (const auto* key = std::get_if<std::string>(&f.key); key && !key->empty() && key->find_first_not_of("0123456789") == std::string::npos) {
      // When a slot occurs more than once in the log, the game read last stands.
      games.insert_or_assign(std::stoll(*key), *game);
    }
  });
  return games;
}

}  // namespace orvanta::autoplay
