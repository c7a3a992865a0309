#include "engine/platform/window.h"

#include <SDL.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>

#include "renderer_choice.h"

namespace engine {

namespace {

// SDL is started once per process and stays up: tests open and close many windows.
void startSdl(bool headless) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_SCALING, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
  }
}

Uint32 rendererFlags(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 ? info.flags : 0;
}

// The renderer of a window on screen, chosen as renderer_choice.h says, and the choice on
// the console: a player whose window stays black, or slow, can tell which one drew.
SDL_Renderer* makeRenderer(SDL_Window* window, const char* softwareAdvice) {
  const RendererPlan plan = planRenderer(std::getenv(kRendererVariable), softwareAdvice);
  std::string why = plan.why;
  SDL_Renderer* renderer = nullptr;
  if (plan.gpuFirst) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
      why = std::string("the GPU renderer cannot be made: ") + SDL_GetError();
    } else if (auto failure = drawsNothing(renderer)) {
      why = "the GPU renderer draws nothing: " + *failure;
      SDL_DestroyRenderer(std::exchange(renderer, nullptr));
    }
  }
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return nullptr;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  std::printf("orvanta: drawing with the %s (%s): %s\n", (info.flags & SDL_RENDERER_SOFTWARE) ? "CPU" : "GPU",
              info.name ? info.name : "?", why.c_str());
  std::fflush(stdout);
  return renderer;
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options) {
  std::unique_ptr<Window> w(new Window());
  w->headless_ = options.headless;
  w->headlessFocused_ = options.headlessFocused;
  w->width_ = options.width;
  w->height_ = options.height;
  startSdl(options.headless);
  if (options.headless) {
    // A hidden window of the dummy driver: the software renderer draws into its surface,
    // and follows it through resizes without losing its textures.
    w->headlessScale_ = options.headlessScale;
    w->window_ = SDL_CreateWindow(options.title.c_str(), 0, 0, w->devicePixels(options.width),
                                  w->devicePixels(options.height), SDL_WINDOW_HIDDEN);
    if (!w->window_) throw std::runtime_error(std::string("cannot open a headless window: ") + SDL_GetError());
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  } else {
    w->window_ = SDL_CreateWindow(options.title.c_str(), options.x.value_or(SDL_WINDOWPOS_CENTERED),
                                  options.y.value_or(SDL_WINDOWPOS_CENTERED),
                                  options.width, options.height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN |
                                      (options.borderless ? SDL_WINDOW_BORDERLESS : 0));
    if (!w->window_) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    w->renderer_ = makeRenderer(w->window_, options.softwareAdvice);
    // The CPU's renderer may say it waits for vsync, but it paces nothing: the loop does.
    const Uint32 flags = w->renderer_ ? rendererFlags(w->renderer_) : 0;
    w->vsync_ = (flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (flags & SDL_RENDERER_SOFTWARE) == 0;
  }
  if (!w->renderer_) throw std::runtime_error(std::string("cannot make a renderer: ") + SDL_GetError());
  SDL_SetRenderDrawBlendMode(w->renderer_, SDL_BLENDMODE_BLEND);
  return w;
}

bool Window::focused() const {
  if (headless_) return headlessFocused_;
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

Window::~Window() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

Size Window::logicalSize() const {
  if (headless_) return {float(width_), float(height_)};
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {float(w), float(h)};
}

float Window::pixelScale() const {
  if (headless_) return headlessScale_;
  int lw = 0, lh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &lw, &lh);
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  return lw > 0 ? float(pw) / float(lw) : 1.0f;
}

void Window::resize(int width, int height) {
  if (headless_) {
    width_ = width;
    height_ = height;
    SDL_SetWindowSize(window_, devicePixels(width), devicePixels(height));
  } else {
    SDL_SetWindowSize(window_, width, height);
  }
}

int Window::devicePixels(int logical) const { return int(std::lround(float(logical) * headlessScale_)); }

SDL_Surface* Window::surface() const {
  if (!headless_) return nullptr;
  SDL_RenderFlush(renderer_);  // drawing is batched: finish it before anyone reads
  return SDL_GetWindowSurface(window_);
}

void Window::show() {
  if (!headless_) SDL_ShowWindow(window_);
}

void Window::present() { SDL_RenderPresent(renderer_); }

void Window::poll(std::vector<InputEvent>& out, int timeoutMs) {
  SDL_Event e;
  bool got = timeoutMs == 0 ? SDL_PollEvent(&e) : (timeoutMs < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, timeoutMs));
  while (got) {
    translate(&e, out);
    got = SDL_PollEvent(&e);
  }
}

void Window::translate(const void* raw, std::vector<InputEvent>& out) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
  switch (e.type) {
    case SDL_QUIT:
      out.emplace_back(CloseRequest{});
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = e.type == SDL_KEYDOWN;
      if (down) {
        pressed_.insert(e.key.keysym.sym);
      } else {
        pressed_.erase(e.key.keysym.sym);
      }
      out.emplace_back(KeyEvent{e.key.keysym.sym, down, pressed_});
      break;
    }
    case SDL_TEXTINPUT:
      out.emplace_back(TextInputEvent{e.text.text});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) {
        out.emplace_back(PointerEvent{e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::down : PointerPhase::up,
                                      float(e.button.x), float(e.button.y)});
      }
      break;
    case SDL_MOUSEMOTION:
      out.emplace_back(PointerEvent{PointerPhase::move, float(e.motion.x), float(e.motion.y)});
      break;
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      // One wheel notch scrolls about three lines of text.
      out.emplace_back(WheelEvent{float(x), float(y), e.wheel.preciseX * 48.f, -e.wheel.preciseY * 48.f});
      break;
    }
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          headlessFocused_ = true;
          out.emplace_back(FocusEvent{true});
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          headlessFocused_ = false;
          // Keys held while focus goes away never see their release.
          pressed_.clear();
          out.emplace_back(FocusEvent{false});
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
          out.emplace_back(ResizeEvent{});
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

}  // namespace engine
