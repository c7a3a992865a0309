/*
 * Turns styled text into lines with measured widths, and those lines into textures for drawing.
 * layout() returns a cached result or has buildLayout() break the text, measuring with fonts that
 * font() opens on first use; fit() repeats this at shrinking sizes, and lineTexture() renders one
 * line at a time. Layout sizes are logical units while fonts are opened in whole pixels, so
 * pixelScale_ converts between the two. Each use stamps a layout or line texture with frame_, and
 * endFrame() must advance that count for stale entries to go; fonts stay open until destruction.
 */
#include "engine/render/fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// Frames a cached layout or line texture survives without being used.
constexpr std::uint64_t kKeepFrames = 120;

// Rounds to the nearest whole pixel but never below 1: size 16 at scale 1.5 gives 24, size 0.3 at
// scale 1 gives 1.
int pixelSizeFor(float logicalSize, float scale) { return std::max(1, int(std::lround(logicalSize * scale))); }

// Byte length of the UTF-8 sequence starting with `lead`.
std::size_t utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  // A stray continuation byte, such as 0x84, is stepped over on its own.
  return 1;
}

}  // namespace

Fonts::Fonts(RenderDevice& device, const Assets& assets) : device_(device), assets_(assets) {
  auto manifest = assets_.find("assets/fonts/fonts.txt");
  if (!manifest) {
    std::fprintf(stderr, "fonts: %s\n", manifest.error().c_str());
    // With no families known, font() yields null, and layouts then have zero widths and the
    // style's size as line height.
    return;
  }
  std::ifstream in(manifest.value());
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string family, file, bold;
    // Words are split at whitespace, so names cannot contain spaces; a missing third word leaves
    // `bold` empty.
    words >> family >> file >> bold;
    if (family.empty() || file.empty()) continue;
    // A family listed twice keeps its later files, while the first family listed stays the
    // default.
    families_[family] = Face{file, bold};
    if (defaultFamily_.empty()) defaultFamily_ = family;
  }
}

Fonts::~Fonts() {
  for (auto& [key, font] : openFonts_) {
    if (font) TTF_CloseFont(font);
  }
}

// Failed opens are stored as null under their key, so the message is printed once per family,
// weight and size. An unknown family falls back to the default face but is still keyed by the name
// asked for.
TTF_Font* Fonts::font(const TextStyle& style, int pixelSize) {
  const std::string& family = style.family.empty() ? defaultFamily_ : style.family;
  auto key = std::make_tuple(family, style.bold, pixelSize);
  if (auto it = openFonts_.find(key); it != openFonts_.end()) return it->second;
  TTF_Font* opened = nullptr;
  auto face = families_.find(family);
  if (face == families_.end()) face = families_.find(defaultFamily_);
  if (face != families_.end()) {
    bool ownBold = style.bold && !face->second.boldFile.empty();
    auto path = assets_.find("assets/fonts/" + (ownBold ? face->second.boldFile : face->second.file));
    if (path) opened = TTF_OpenFont(path.value().string().c_str(), pixelSize);
    if (!opened) {
      std::fprintf(stderr, "fonts: cannot open %s: %s\n", family.c_str(), path ? TTF_GetError() : path.error().c_str());
    } else if (style.bold && !ownBold) {
      TTF_SetFontStyle(opened, TTF_STYLE_BOLD);  // no bold file: let FreeType embolden
    }
  }
  openFonts_[key] = opened;
  return opened;
}

// The font reports pixels; dividing by the scale gives logical units, so 84 pixels at scale 2
// measure 42.
float Fonts::measure(TTF_Font* f, const std::string& text) const {
  if (!f || text.empty()) return 0;
  int w = 0, h = 0;
  TTF_SizeUTF8(f, text.c_str(), &w, &h);
  return float(w) / pixelScale_;
}

TextLayout Fonts::buildLayout(const std::string& text, const TextStyle& style, std::optional<float> maxWidth) {
  TextLayout out;
  out.style = style;
  TTF_Font* f = font(style, pixelSizeFor(style.size, pixelScale_));
  out.lineHeight = f ? float(TTF_FontLineSkip(f)) / pixelScale_ : style.size;
  auto push = [&](std::string line) {
    float w = measure(f, line);
    out.lines.push_back({std::move(line), w});
  };
  std::size_t start = 0;
  // `<=` lets an empty text yield one empty line, and "a\n" yield "a" plus an empty line.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string paragraph = text.substr(start, end - start);
    if (!maxWidth) {
      push(paragraph);
    } else {
      // Greedy: add words while the line fits; a word wider than a whole line is cut
      // between characters.
      std::string line;
      std::size_t i = 0;
      while (i < paragraph.size()) {
        std::size_t spaceEnd = paragraph.find_first_not_of(' ', i);
        if (spaceEnd == std::string::npos) break;
        std::size_t wordEnd = paragraph.find(' ', spaceEnd);
        if (wordEnd == std::string::npos) wordEnd = paragraph.size();
        std::string candidate = line + paragraph.substr(i, wordEnd - i);
        // Spaces are dropped at the start of a line but kept between words that share one.
        if (line.empty()) candidate = paragraph.substr(spaceEnd, wordEnd - spaceEnd);
        if (measure(f, candidate) <= *maxWidth + 0.01f) {
          line = std::move(candidate);
          i = wordEnd;
          continue;
        }
        if (!line.empty()) {
          push(std::move(line));
          line.clear();
          // The same word is tried again on an empty line, where it either fits or is cut.
          i = spaceEnd;
          continue;
        }
        // A lone word too wide: take as many characters as fit (at least one).
        std::size_t cut = spaceEnd;
        std::size_t next = cut + utf8Length(static_cast<unsigned char>(paragraph[cut]));
        while (next <= wordEnd) {
          // The first character is taken unmeasured, so a width narrower than one character still
          // gets a line.
          if (cut > spaceEnd && measure(f, paragraph.substr(spaceEnd, next - spaceEnd)) > *maxWidth) break;
          cut = next;
          if (next == wordEnd) break;
          next += utf8Length(static_cast<unsigned char>(paragraph[next]));
        }
        push(paragraph.substr(spaceEnd, cut - spaceEnd));
        // The rest of the word goes round again as a word of its own, so its last piece can share
        // a line with the words after it.
        i = cut;
      }
      push(std::move(line));
    }
    if (end == text.size()) break;
    start = end + 1;
  }
  // A trailing empty line from a wrap is noise, unless the text ended in "\n".
  while (out.lines.size() > 1 && out.lines.back().text.empty() && text.back() != '\n') out.lines.pop_back();
  float widest = 0;
  for (const auto& l : out.lines) widest = std::max(widest, l.width);
  out.size = {widest, out.lineHeight * float(out.lines.size())};
  return out;
}

const TextLayout& Fonts::layout(const std::string& text, const TextStyle& style, std::optional<float> maxWidth) {
  // The scale is in the key because widths depend on its rounded pixel size. No width limit is
  // stored as -1. Colour is left out, so asking in another colour recolours the same shared entry.
  auto key = std::make_tuple(text, style.family, style.bold, style.size, maxWidth.value_or(-1.f),
                             int(style.align), pixelScale_);
  auto it = layouts_.find(key);
  if (it == layouts_.end()) it = layouts_.emplace(key, LayoutEntry{buildLayout(text, style, maxWidth), 0}).first;
  it->second.used = frame_;
  it->second.layout.style.color = style.color;  // colour does not change the layout
  return it->second.layout;
}

const TextLayout& Fonts::fit(const std::string& text, const TextStyle& style, float minSize, Size box, bool wrap) {
  TextStyle tried = style;
  // A minimum above the style's size is lowered to it, giving a single try. From 28 with minimum
  // 12 the sizes run 28, 27 and so on to 12; from 20.5 with minimum 20 they are 20.5 and 20.
  minSize = std::max(1.f, std::min(minSize, style.size));
  // Sizes are tried a whole logical pixel apart, largest first.
  for (float size = style.size;; size = std::max(minSize, size - 1)) {
    tried.size = size;
    const TextLayout& l = layout(text, tried, wrap ? std::optional<float>(box.width) : std::nullopt);
    bool fits = l.size.width <= box.width + 0.01f && l.size.height <= box.height + 0.01f;
    if (fits || size <= minSize) {
      // The flag is written into the cached layout itself, so it describes the box of the latest
      // fit() that returned this entry.
      const_cast<TextLayout&>(l).overflows = !fits;
      return l;
    }
  }
}

SDL_Texture* Fonts::lineTexture(const TextStyle& style, int pixelSize, const std::string& line, int* w, int* h) {
  // An empty line has no texture, and `w` and `h` are left unwritten.
  if (line.empty()) return nullptr;
  const std::string& family = style.family.empty() ? defaultFamily_ : style.family;
  // A changed loss count means the device has lost its textures, so the cached ones are dropped
  // and rendered again on demand.
  if (linesLosses_ != device_.losses()) {
    lines_.clear();
    linesLosses_ = device_.losses();
  }
  auto key = std::make_tuple(family, style.bold, pixelSize, line);
  auto it = lines_.find(key);
  if (it == lines_.end()) {
    LineEntry entry;
    if (TTF_Font* f = font(style, pixelSize)) {
      // Rendered in white and keyed without colour, so one texture can be tinted for differently
      // coloured text.
      if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255})) {
        entry.texture = DeviceTexture(device_, SDL_CreateTextureFromSurface(device_.renderer(), s));
        entry.w = s->w;
        entry.h = s->h;
        SDL_FreeSurface(s);
        if (entry.texture) SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
      }
    }
    // A failed render is stored as well, so it is not retried each frame.
    it = lines_.emplace(key, std::move(entry)).first;
  }
  it->second.used = frame_;
  *w = it->second.w;
  *h = it->second.h;
  return it->second.texture.get();
}

void Fonts::endFrame() {
  ++frame_;
  // Sweeping only every 60th frame means an unused entry goes 121 to 180 frames after its last
  // use: one last used at frame 60 survives the sweep at 180 and goes at 240.
  if (frame_ % 60 != 0) return;
  std::erase_if(layouts_, [&](const auto& kv) { return frame_ - kv.second.used > kKeepFrames; });
  for (auto it = lines_.begin(); it != lines_.end();) {
    if (frame_ - it->second.used > kKeepFrames) {
      it = lines_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
