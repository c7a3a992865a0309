/*
 * Joins keyboard, game state and drawing in one loop. Held keys go to the GameMachine as move
 * events, its states come back through a subscription into motion_, and each update draws the
 * frame motion_ computes and reports the position to the machine. onLoad has to run before onMount
 * and update, because it fetches machine_.
 */
#include "field/player_component.h"

#include <SDL2/SDL_keycode.h>

#include <random>
#include <vector>

#include "engine/world/hitbox.h"
#include "engine/world/particles.h"
#include "field/game_provider.h"
#include "field/orvanta_game.h"
#include "field/player_movement.h"
#include "field/sizes.h"

namespace orvanta {

namespace {

using engine::world::SpriteAnimation;

// Standing shares its facing's first number with walking (0 front, 1 back, 2 side) but passes 1
// instead of the column count, so it holds a single frame.
SpriteAnimation animationFor(PlayerAnimation a, int columns) {
  switch (a) {
    case PlayerAnimation::front: return {0, columns, PlayerComponent::walkStepTime, true};
    case PlayerAnimation::back: return {1, columns, PlayerComponent::walkStepTime, true};
    case PlayerAnimation::side: return {2, columns, PlayerComponent::walkStepTime, true};
    case PlayerAnimation::idleFront: return {0, 1, PlayerComponent::walkStepTime, true};
    case PlayerAnimation::idleBack: return {1, 1, PlayerComponent::walkStepTime, true};
    case PlayerAnimation::idleSide: return {2, 1, PlayerComponent::walkStepTime, true};
  }
  return {};
}

// The arrows, and W A S D for a hand that rests on the left of the keyboard.
FieldKey fieldKey(engine::Key key) {
  switch (key) {
    case SDLK_UP:
    case SDLK_w: return FieldKey::up;
    case SDLK_DOWN:
    case SDLK_s: return FieldKey::down;
    case SDLK_LEFT:
    case SDLK_a: return FieldKey::left;
    case SDLK_RIGHT:
    case SDLK_d: return FieldKey::right;
    // Kept as `other` rather than dropped: keyboardMoves sends a stop for an empty list but
    // nothing for a list without arrows.
    default: return FieldKey::other;
  }
}

}  // namespace

void PlayerComponent::onLoad() {
  const SizeTable& sizes = cVectors();
  double r = sizes.vratio();
  auto hitbox = std::make_unique<engine::world::ShapeHitbox>(
      engine::world::HitboxShape::rectangle, engine::Size{float(79 * r), float(132 * r)},
      engine::world::CollisionType::passive);
  hitbox->anchor = engine::world::Anchor::center();
  hitbox->position = {float(128 * r), float(128 * r)};
  add(std::move(hitbox));
  priority = 20;
  auto image = world()->images().load(sheetAsset, engine::Smoothing::nearest);
  if (image) {
    auto sheet = std::make_shared<engine::world::SpriteSheet>(image.value(), engine::Size{framePixels, framePixels});
    columns_ = std::max(1, sheet->columns());
    setSheet(std::move(sheet));
  }
  anchor = engine::world::Anchor::center();
  Vec2 v256 = sizes.v256();
  size = {float(v256.x), float(v256.y)};
  // Reads columns_, so it has to follow the measuring of the sheet.
  showPose(motion_.pose());
  machine_ = &gameMachineOf(*this);
  world()->camera().follow(this);
}

void PlayerComponent::onMount() {
  motion_.mount(machine_->state());
  position = toPoint(motion_.position());
  // The callback captures this, as does the timer in showHurt, so onRemove cancels both handles.
  states_ = machine_->subscribe([this](const GameState& next) {
    if (motion_.onState(next)) showHurt();
  });
}

void PlayerComponent::onRemove() {
  states_.cancel();
  untint_.cancel();
}

void PlayerComponent::update(double dt) {
  AnimatedSpriteComponent::update(dt);
  PlayerMotion::Frame frame = motion_.advance(dt, cVectors().vratio(), fieldOf(*this).tileSize());
  priority = frame.priority;
  position = toPoint(frame.position);
  // A state sent out here reaches onState before showPose runs; frame is a copy, so the pose drawn
  // still belongs to this step.
  machine_->add(GameEvent::setPosition(frame.position));
  showPose(frame.pose);
}

void PlayerComponent::moveBy(Vec2 offset) {
  // Goes through motion_ because the next update would overwrite a change made to position alone.
  motion_.moveBy(offset);
  position = toPoint(motion_.position());
}

void PlayerComponent::showPose(PlayerPose pose) {
  setAnimation(animationFor(pose.animation, columns_));
  flipX = pose.flipped;
}

// With Up and Right held the machine gets (0, -1) and then (1, 0), and the second stays. W and the
// up arrow together give one move, and releasing one of them keeps him walking.
void PlayerComponent::onKeyEvent(const engine::KeyEvent& event) {
  std::vector<FieldKey> held;
  for (engine::Key k : event.pressed) held.push_back(fieldKey(k));
  for (Vec2 move : keyboardMoves(held)) machine_->add(GameEvent::move(move));
}

void PlayerComponent::showHurt() {
  tint = engine::Tint{engine::colors::red, 0.2f};
  static std::mt19937 random{std::random_device{}()};
  std::uniform_real_distribution<float> offset(-10, 10), speed(-200, 200);
  // The burst is added as a child, so the centre is in the player's own coordinates, not the
  // field's.
  engine::Point centre{size.width / 2, size.height / 2};
  std::vector<engine::world::Particle> drops;
  for (int i = 0; i < 20; ++i) {
    drops.push_back({centre + engine::Point{offset(random), offset(random)}, {speed(random), speed(random)},
                     {0, 200}, 2, engine::Color::argb(0xFFF44336)});
  }
  add(std::make_unique<engine::world::ParticleBurst>(std::move(drops), 0.2));
  untint_ = world()->after(engine::milliseconds(200), [this] { tint.reset(); });
}

}  // namespace orvanta
