/*
 * Plays games without anyone at the controls and shows whether a second run ends like the first.
 * playGame lets a Bot drive a PlayedGame and packs the seed, plan details, inputs and last frame
 * into a Replay, which replayGame feeds back frame by frame. replayFieldDay repeats a single day
 * by turns and recorded time steps instead, and judge weighs its outcome against the recorded one.
 */
#include "tools/autoplay/autoplay.h"

#include "field/field_random.h"

namespace orvanta::autoplay {

PlayedResult playGame(const GamePlan& plan, const PlayedGameOptions& options,
                      const std::function<void(PlayedGame&)>& before) {
  PlayedGame game(options);
  if (before) before(game);
  Bot bot(game, plan);
  PlayedResult result;
  result.game = bot.play();
  result.saveFile = game.saveFileBytes();
  result.replay = {.seed = options.seed,
                   .difficulty = plan.difficulty,
                   .slot = plan.slot,
                   .name = plan.name,
                   .inputs = game.inputs(),
                   .lastFrame = game.frameNumber()};
  result.slowestFrame = game.slowestFrame();
  return result;
}

std::vector<std::uint8_t> replayGame(const Replay& replay, int paintEvery,
                                     const std::function<void(PlayedGame&)>& before) {
  PlayedGame game({.seed = replay.seed, .paintEvery = paintEvery});
  if (before) before(game);
  game.start();
  // Inputs must be in frame order. With inputs at frames 3, 3 and 7, the game runs until its
  // counter reads 3, takes both, then runs on to 7.
  for (const auto& input : replay.inputs) {
    while (game.frameNumber() < input.frame) game.frame();
    game.apply(input);
  }
  while (game.frameNumber() < replay.lastFrame) game.frame();
  return game.saveFileBytes();
}

ReplayedDay replayFieldDay(const FieldDayReplay& day, int paintEvery) {
  PlayedGame game({.width = day.width, .height = day.height, .pixelScale = day.pixelScale, .paintEvery = paintEvery});
  if (day.start.savePosition) game.putSavedGame(day.start);
  game.start();
  // Into the field as the day card leaves it: the record loaded, then the field. The
  // day's own seed is fixed after loading, over the one the game draws for a new day.
  game.machine().add(GlobalEvent::loadGame(day.start));
  FixedDaySeed seed(day.seed);
  game.machine().add(GlobalEvent::changeStage(GameStage::field));

  engine::TimePoint time = game.screen().clock().now();
  std::vector<engine::InputEvent> events;
  auto input = day.inputs.begin();
  // The last turn is included: lastTurn 99 means 100 turns, so stepsUs must hold 100 entries.
  for (std::uint64_t turn = 0; turn <= day.lastTurn; ++turn) {
    time += std::chrono::microseconds(day.stepsUs[turn]);
    events.clear();
    // Takes every input of this turn. They must be sorted by turn, as one left behind would hold
    // up all that follow.
    for (; input != day.inputs.end() && input->turn == turn; ++input) {
      // The window itself is resized before the turn runs, so the event arrives with the window
      // already at its new size.
      if (std::holds_alternative<engine::ResizeEvent>(input->event)) {
        game.screen().loop().window().resize(int(input->resizedTo.width), int(input->resizedTo.height));
      }
      events.push_back(input->event);
    }
    game.turnAt(time, events);
  }
  ReplayedDay replayed;
  // Read once all turns have run; leaving the field early does not cut the loop short.
  replayed.ended = game.stage() != GameStage::field;
  replayed.saveFile = game.saveFileBytes();
  // What the save file holds for the slot, read back, unless the day ended unsaved.
  if (replayed.ended && game.machine().state().gameContent && day.start.savePosition) {
    auto saved = game.savedGames();
    if (auto it = saved.find(*day.start.savePosition); it != saved.end()) replayed.record = it->second;
  }
  return replayed;
}

DayVerdict judge(const FieldDayReplay& day, const ReplayedDay& replayed) {
  if (day.saved) {
    if (!replayed.ended) return {false, "NOT the same as the game saved: the replay did not leave the field"};
    if (!replayed.record) return {false, "NOT the same as the game saved: the replay ended without saving"};
    if (encodeRecord(*replayed.record) != encodeRecord(*day.saved)) return {false, "NOT the same as the game saved"};
    return {true, "the same as the game saved"};
  }
  // Must come before the test of `ended`: a record is only read back from a day that ended, so
  // that test would accept it.
  if (replayed.record) return {false, "NOT as recorded: the replay saved a record where the game saved none"};
  if (replayed.ended) return {true, "ended without saving, as the recorded day did (a death or a quit)"};
  return {false,
          "cannot tell: the game saved nothing for the day and the replay did not leave the field (its window was "
          "closed during the day, or the replay lost its way)"};
}

std::uint64_t fingerprint(std::span<const std::uint8_t> bytes) {
  std::uint64_t hash = 0xcbf29ce484222325;
  // The product wraps modulo 2^64. Empty input returns the starting value unchanged.
  for (std::uint8_t b : bytes) hash = (hash ^ b) * 0x100000001b3;
  return hash;
}

}  // namespace orvanta::autoplay
