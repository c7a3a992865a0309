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

std::vector<std::uint8_t> replayGame(const Replay& replay, int paintEvery) {
  PlayedGame game({.seed = replay.seed, .paintEvery = paintEvery});
  game.start();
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
  for (std::uint64_t turn = 0; turn <= day.lastTurn; ++turn) {
    time += std::chrono::microseconds(day.stepsUs[turn]);
    events.clear();
    for (; input != day.inputs.end() && input->turn == turn; ++input) {
      if (std::holds_alternative<engine::ResizeEvent>(input->event)) {
        game.screen().loop().window().resize(int(input->resizedTo.width), int(input->resizedTo.height));
      }
      events.push_back(input->event);
    }
    game.turnAt(time, events);
  }
  ReplayedDay replayed;
  replayed.ended = game.stage() != GameStage::field;
  replayed.saveFile = game.saveFileBytes();
  // What the save file holds for the slot, read back, unless the day ended unsaved.
  if (replayed.ended && game.machine().state().gameContent && day.start.savePosition) {
    auto saved = game.savedGames();
    if (auto it = saved.find(*day.start.savePosition); it != saved.end()) replayed.record = it->second;
  }
  return replayed;
}

}  // namespace orvanta::autoplay
