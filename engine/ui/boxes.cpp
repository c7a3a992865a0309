/*
 * Provides the basic visible views: decorated boxes, images, text, dividers and custom painting.
 * In layout a view picks its size from the constraints, and images and text also fetch what they
 * will draw; paint then works from that stored result and the final size_, so layout has to run
 * first. Painting uses the view's own coordinates, with (0, 0) at its top left corner. The
 * functions at the end are the way to make these views.
 */
#include "engine/ui/boxes.h"

#include <cstdio>

namespace engine::ui {

namespace {

class Decorated final : public View {
 public:
  // Without a child it wraps an empty view, so layout and painting need no special case.
  Decorated(Decoration d, ViewPtr child) : View({child ? std::move(child) : empty()}), d_(d) {}

 protected:
  void paint(Canvas& canvas) override {
    Rect box{0, 0, size_.width, size_.height};
    if (d_.color.a > 0) canvas.fillRoundedRect(box, d_.radius, d_.color);
    paintChildren(canvas);
    if (d_.borderWidth > 0 && d_.borderColor.a > 0) {
      // The border lies inside the box, over the content's edge.
      float h = d_.borderWidth / 2;
      // A stroke is centred on its outline, so the outline moves in by half the width. A border of
      // 2 on a box 100 wide runs along 1 to 99 and covers 0 to 2 at the left. The radius shrinks
      // by the same half to keep the outer corner in line with the fill.
      canvas.strokeRoundedRect({h, h, size_.width - d_.borderWidth, size_.height - d_.borderWidth},
                               std::max(0.f, d_.radius - h), d_.borderWidth, d_.borderColor);
    }
  }

 private:
  Decoration d_;
};

class ImageView final : public View {
 public:
  ImageView(std::string name, ImageOptions o) : name_(std::move(name)), o_(o) {}

 protected:
  Size performLayout(const Constraints& c, LayoutContext& ctx) override {
    auto loaded = ctx.images.load(name_, o_.smoothing);
    // If loading fails, an image from an earlier layout is kept; with none at all the natural size
    // is zero and paint draws nothing.
    if (loaded) image_ = loaded.value();
    Size natural = image_ ? Size{float(image_->width()), float(image_->height())} : Size{0, 0};
    if (o_.source) natural = {o_.source->width, o_.source->height};
    // A scale of 2 means two image pixels per unit, so 200x100 pixels take up 100x50.
    if (o_.scale > 0) natural = {natural.width / o_.scale, natural.height / o_.scale};
    // The fallback of 1 keeps the divisions by aspect below away from a zero height.
    float aspect = natural.height > 0 ? natural.width / natural.height : 1;
    Size want = natural;
    if (o_.width && o_.height) {
      // With both sides given the aspect is ignored here, and fit decides in paint how the picture
      // fills the box. With one side given the other follows: 100x50 with width 60 becomes 60x30.
      want = {*o_.width, *o_.height};
    } else if (o_.width) {
      want = {*o_.width, *o_.width / aspect};
    } else if (o_.height) {
      want = {*o_.height * aspect, *o_.height};
    }
    // Keep the aspect while shrinking into the room given.
    if (want.width > c.maxWidth) want = {c.maxWidth, o_.height && o_.width ? want.height : c.maxWidth / aspect};
    // Works on the result of the width step: 100x50 in a room of 80x20 first becomes 80x40, then
    // 40x20. With both sides set, just the side that is too long is cut.
    if (want.height > c.maxHeight) want = {o_.height && o_.width ? want.width : c.maxHeight * aspect, c.maxHeight};
    return c.constrain(want);
  }

  void paint(Canvas& canvas) override {
    if (!image_) return;
    Rect src = o_.source ? *o_.source : Rect{0, 0, float(image_->width()), float(image_->height())};
    Rect dst{0, 0, size_.width, size_.height};
    if (src.width <= 0 || src.height <= 0 || dst.width <= 0 || dst.height <= 0) return;
    float srcAspect = src.width / src.height, dstAspect = dst.width / dst.height;
    if (o_.fit == Fit::contain) {
      // Contain shrinks the target and centres it: a 200x100 picture in a 100x100 box is drawn
      // 100x50, starting at y = 25.
      if (srcAspect > dstAspect) {
        float h = dst.width / srcAspect;
        dst = {0, (dst.height - h) / 2, dst.width, h};
      } else {
        float w = dst.height * srcAspect;
        dst = {(dst.width - w) / 2, 0, w, dst.height};
      }
    } else if (o_.fit == Fit::cover) {
      // Cover crops the source instead: for the same picture and box, the middle 100x100 pixels
      // are taken, starting at x = 50. Any other fit stretches source to target.
      if (srcAspect > dstAspect) {
        float w = src.height * dstAspect;
        src = {src.x + (src.width - w) / 2, src.y, w, src.height};
      } else {
        float h = src.width / dstAspect;
        src = {src.x, src.y + (src.height - h) / 2, src.width, h};
      }
    }
    canvas.drawImage(*image_, src, dst, {.opacity = o_.opacity, .tint = o_.tint, .smoothing = o_.smoothing});
  }

 private:
  std::string name_;
  ImageOptions o_;
  std::shared_ptr<Image> image_;
};

class TextView final : public View {
 public:
  TextView(std::string content, TextStyle style, std::optional<float> minSize, bool wrap)
      : content_(std::move(content)), style_(std::move(style)), minSize_(minSize), wrap_(wrap) {}
  std::string_view label() const override { return content_; }
  const TextStyle* textStyle() const override { return &style_; }

 protected:
  Size performLayout(const Constraints& c, LayoutContext& ctx) override {
    if (minSize_) {
      Size box{c.maxWidth, c.maxHeight};
      // With a minimum size set, the fonts get the whole box to fit the text into, down to that
      // size. Without one the style's size stands and only the width matters. Wrapping needs a
      // bounded width in both cases.
      layout_ = ctx.fonts.fit(content_, style_, *minSize_, box, wrap_ && c.boundedWidth());
    } else {
      layout_ = ctx.fonts.layout(content_, style_, wrap_ && c.boundedWidth() ? std::optional(c.maxWidth) : std::nullopt);
    }
    // Centred or right-aligned text lines up within all the width it is given.
    float w = layout_.size.width;
    if (style_.align != TextAlign::left && c.boundedWidth()) w = c.maxWidth;
    // Rounded up, so that a fraction of a unit does not make the box smaller than its text.
    return {std::ceil(w), std::ceil(layout_.size.height)};
  }

  void paint(Canvas& canvas) override {
    TextLayout l = layout_;
    // The final box may be wider than the measured text; alignment has to work across the box.
    l.size.width = size_.width;
    // Text too big for its box is cut at the box, not spilled over the neighbours.
    bool spills = layout_.size.height > size_.height + 0.5f || layout_.size.width > size_.width + 0.5f;
    if (spills) {
      canvas.save();
      canvas.clip({0, 0, size_.width, size_.height});
    }
    canvas.drawText(l, {0, 0});
    if (spills) canvas.restore();
  }

 private:
  std::string content_;
  TextStyle style_;
  std::optional<float> minSize_;
  bool wrap_;
  TextLayout layout_;
};

class Divider final : public View {
 public:
  Divider(Color color, float thickness, float space) : color_(color), thickness_(thickness), space_(space) {}

 protected:
  Size performLayout(const Constraints& c, LayoutContext&) override {
    // In unbounded width there is nothing to fill, so the line gets width 0. The height is at
    // least the thickness, even if space is smaller.
    return {c.boundedWidth() ? c.maxWidth : 0, std::max(space_, thickness_)};
  }
  void paint(Canvas& canvas) override {
    // Centred in the space: thickness 1 in a space of 16 starts at y = 7.5.
    canvas.fillRect({0, (size_.height - thickness_) / 2, size_.width, thickness_}, color_);
  }

 private:
  Color color_;
  float thickness_, space_;
};

class Painted final : public View {
 public:
  Painted(std::function<void(Canvas&, Size)> painter, ViewPtr child)
      : View(child ? std::vector<ViewPtr>{std::move(child)} : std::vector<ViewPtr>{}), painter_(std::move(painter)) {}

 protected:
  Size performLayout(const Constraints& c, LayoutContext& ctx) override {
    // With no child to give a size, the painter gets all the room offered.
    if (children_.empty()) return c.biggest();
    return View::performLayout(c, ctx);
  }
  void paint(Canvas& canvas) override {
    // Runs before the children, so the painter draws behind them.
    if (painter_) painter_(canvas, size_);
    paintChildren(canvas);
  }

 private:
  std::function<void(Canvas&, Size)> painter_;
};

}  // namespace

ViewPtr painted(std::function<void(Canvas&, Size)> painter, ViewPtr child) {
  return std::make_shared<Painted>(std::move(painter), std::move(child));
}
ViewPtr decorated(Decoration decoration, ViewPtr child) { return std::make_shared<Decorated>(decoration, std::move(child)); }
ViewPtr image(std::string name, ImageOptions options) { return std::make_shared<ImageView>(std::move(name), options); }
ViewPtr text(std::string content, TextStyle style) {
  return std::make_shared<TextView>(std::move(content), std::move(style), std::nullopt, true);
}
// Unlike text(), this passes a minimum size, which makes the view's layout fit the text to its
// box.
ViewPtr fittedText(std::string content, TextStyle style, float minSize, bool wrap) {
  return std::make_shared<TextView>(std::move(content), std::move(style), minSize, wrap);
}
ViewPtr divider(Color color, float thickness, float space) { return std::make_shared<Divider>(color, thickness, space); }

}  // namespace engine::ui
