#include "tools/autoplay/autoplay.h"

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

}  // namespace orvanta::autoplay
