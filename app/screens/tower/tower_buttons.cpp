#include "screens/tower/tower_buttons.h"

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/ui/boxes.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"

namespace orvanta {

namespace {

using namespace engine::ui;
using engine::Point;

constexpr float kSide = 48;
constexpr float kIcon = 28;
constexpr float kLine = 3;
const engine::Color kBrown = engine::Color::rgb(0x795548);

void paintRotateLeft(engine::Canvas& canvas, engine::Size size) {
  // Most of a circle, open at the upper left, and at its top end an arrow head pointing
  // left: a turn against the clock.
  const float pi = std::numbers::pi_v<float>;
  const Point centre{size.width / 2, size.height * 0.55f};
  const float radius = size.width * 0.34f;
  std::vector<Point> arc;
  for (int i = 0; i <= 32; ++i) {
    const float a = -pi / 2 + pi * 1.6f * static_cast<float>(i) / 32;
    arc.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
  }
  canvas.strokePath(arc, kLine, engine::colors::white);
  const Point top = arc.front();
  const float head = size.width * 0.2f;
  canvas.fillPath({{top.x - head, top.y}, {top.x + head * 0.2f, top.y - head * 0.8f}, {top.x + head * 0.2f, top.y + head * 0.8f}},
                  engine::colors::white);
}

void paintExit(engine::Canvas& canvas, engine::Size size) {
  // A door frame open on the right, and an arrow leaving through it.
  const float w = size.width, h = size.height;
  canvas.strokePath({{w * 0.55f, h * 0.15f}, {w * 0.15f, h * 0.15f}, {w * 0.15f, h * 0.85f}, {w * 0.55f, h * 0.85f}}, kLine,
                    engine::colors::white);
  canvas.drawLine({w * 0.35f, h * 0.5f}, {w * 0.8f, h * 0.5f}, kLine, engine::colors::white);
  canvas.fillPath({{w * 0.95f, h * 0.5f}, {w * 0.72f, h * 0.32f}, {w * 0.72f, h * 0.68f}}, engine::colors::white);
}

// An icon that carries a name: what the harness and assistive tools find it by.
class NamedIcon final : public View {
 public:
  NamedIcon(std::string name, ViewPtr child) : View({std::move(child)}), name_(std::move(name)) {}
  std::string_view label() const override { return name_; }

 private:
  std::string name_;
};

}  // namespace

ViewPtr towerButton(TowerIcon icon, std::string name, std::function<void()> onPressed) {
  auto picture = painted(icon == TowerIcon::rotateLeft ? paintRotateLeft : paintExit);
  auto content = std::make_shared<NamedIcon>(std::move(name), sized(kIcon, kIcon, picture));
  auto square = sized(kSide, kSide, center(content));
  if (!onPressed) return decorated({.color = kBrown, .radius = 8}, square);
  return button(ButtonKind::raised, square, std::move(onPressed), {.fill = kBrown, .radius = 8, .padding = {}});
}

}  // namespace orvanta
