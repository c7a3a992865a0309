// How big things are on the field.
//
// Everything is sized from the game area: the ratio is the shorter side over 960, and the
// size table `cVectors` scales a few square sizes by it. The game's rules make that table
// one for the whole run: each entry is fixed the first time it is read, and a later resize
// or a later field day reuses it, as do the catalogues built from it (the trash sizes).
// The table and its entries keep the names those rules give them. The tile size, in
// contrast, belongs to one day: each day's world takes it afresh from its own viewport.
#pragma once

#include <optional>

#include "field/geometry.h"

namespace orvanta {

// The field is a square of this many tiles on each side.
inline constexpr int fieldTiles = 35;

// A size ratio, 1 until the first resize. The game's is `instance`, which every day's
// sizing sets; a test sizes its own.
class Vectors {
 public:
  static Vectors instance;

  double ratio = 1;
  // ratio = min(size.x, size.y) / 960.
  void setRatio(Vec2 size);
};

// Square sizes scaled by the ratio, each fixed on its first read.
class SizeTable {
 public:
  explicit SizeTable(const Vectors& source) : source_(&source) {}

  Vec2 v32() const { return square(v32_, 32); }
  Vec2 v48() const { return square(v48_, 48); }
  Vec2 v64() const { return square(v64_, 64); }
  Vec2 v96() const { return square(v96_, 96); }
  Vec2 v128() const { return square(v128_, 128); }
  Vec2 v196() const { return square(v196_, 196); }
  Vec2 v256() const { return square(v256_, 256); }
  double vratio() const;

 private:
  Vec2 square(std::optional<Vec2>& slot, double side) const;

  const Vectors* source_;
  mutable std::optional<Vec2> v32_, v48_, v64_, v96_, v128_, v196_, v256_;
  mutable std::optional<double> vratio_;
};

// The process-wide table over Vectors::instance.
const SizeTable& cVectors();

// Side of one terrain tile: the shorter side of the viewport over 8, so the screen always
// shows at least 8 tiles along its shorter side.
double tileSizeFor(Vec2 viewport);

// Where the camera's centre may go so that the visible area never leaves the field.
// A viewport more than 4.375 times wider than high (or the reverse) inverts the rectangle;
// the camera decides what to do with that.
Rect cameraBounds(Vec2 viewport, double tileSize);

// The sizing state of one field day's world: the tile size is taken once, from the first
// size the world loads with, and never changes; the camera bounds follow every resize.
class FieldSizing {
 public:
  // `ratio` is the one each resize sets: the game's own, unless a test brings another.
  explicit FieldSizing(Vectors& ratio = Vectors::instance) : ratio_(&ratio) {}

  // Fixes the tile size from the viewport and returns the first camera bounds. Calling it
  // a second time is a programming error (std::logic_error).
  Rect fixTileSize(Vec2 viewport);

  // A change of the game area: updates the ratio, and once the tile size is known returns
  // the new camera bounds.
  std::optional<Rect> resize(Vec2 viewport);

  bool tileSizeReady() const { return tileSize_.has_value(); }
  // The tile size; only valid once tileSizeReady().
  double tileSize() const { return *tileSize_; }

 private:
  Vectors* ratio_;
  std::optional<double> tileSize_;
};

}  // namespace orvanta
