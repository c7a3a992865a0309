#include "engine/platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "host_frame_windows.h"
#include "renderer_choice.h"
#include "sdl_input.h"

namespace engine {

namespace {

// SDL is started once per process and stays up: tests open and close many windows. Says
// why when it cannot start.
std::optional<std::string> startSdl(bool headless) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return std::nullopt;
  if (headless) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // A headless window never has the focus, which would keep every gamepad quiet.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  }
#ifdef __linux__
  // A window on the desktop or none: when the display cannot be opened (gone, refusing
  // connections), SDL would fall back on drawing off screen and the game would run unseen.
  // A player's own SDL_VIDEODRIVER still wins over this.
  if (!headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
#endif
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_SCALING, "1");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    const char* display = headless ? nullptr : SDL_getenv("DISPLAY");
    if (display && *display) return std::string("cannot open the display \"") + display + "\": " + SDL_GetError();
    return std::string("cannot start SDL: ") + SDL_GetError();
  }
  return std::nullopt;
}

// Gamepads are welcome, not needed: without them the game plays as before. They start
// once the first frame is up, which their start would only hold back, and
// are tried once: the sound starts on a thread of its own after that frame, and SDL must
// not start one of its parts there while it starts another here.
void startGamepads() {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The displays in SDL's order, the main one first, with the parts windows may take.
std::vector<Display> displays() {
  std::vector<Display> out;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect all, usable;
    if (SDL_GetDisplayBounds(i, &all) != 0) continue;
    if (SDL_GetDisplayUsableBounds(i, &usable) != 0) usable = all;
    out.push_back({{float(all.x), float(all.y), float(all.w), float(all.h)},
                   {float(usable.x), float(usable.y), float(usable.w), float(usable.h)}});
  }
  return out;
}

Uint32 rendererFlags(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(renderer, &info) == 0 ? info.flags : 0;
}

// The renderer that draws and why, on the console: a player whose window stays black, or
// slow, can tell which one drew.
void announce(SDL_Renderer* renderer, const char* when, const std::string& why) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  std::printf("orvanta: drawing with the %s (%s)%s: %s\n", (info.flags & SDL_RENDERER_SOFTWARE) ? "CPU" : "GPU",
              info.name ? info.name : "?", when, why.c_str());
  std::fflush(stdout);
}

// A renderer reset this many times within kResetSpanMs is failing, not recovering.
constexpr std::size_t kResetsToGiveUp = 3;
constexpr std::uint64_t kResetSpanMs = 60'000;
// A renderer failing frame after frame is checked no more often than this.
constexpr std::uint64_t kCheckSpacingMs = 1'000;

// The renderer of a window on screen, chosen as renderer_choice.h says, and the choice on
// the console.
SDL_Renderer* makeRenderer(SDL_Window* window, const char* softwareAdvice) {
  const RendererPlan plan = planRenderer(std::getenv(kRendererVariable), softwareAdvice);
  std::string why = plan.why;
  SDL_Renderer* renderer = nullptr;
  if (plan.gpuFirst) {
    // Everything is drawn in painter's order: no depth or stencil test ever runs. Without
    // those buffers a GL driver that draws on the CPU (Mesa's) may also take its fast path
    // for plain upright copies, which a depth buffer turns off for the whole frame.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
      why = std::string("the GPU renderer cannot be made: ") + SDL_GetError();
    } else if (auto failure = drawsNothing(renderer)) {
      why = "the GPU renderer draws nothing: " + *failure;
      SDL_DestroyRenderer(std::exchange(renderer, nullptr));
    }
  }
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (renderer) announce(renderer, "", why);
  return renderer;
}

}  // namespace

Result<std::unique_ptr<Window>> Window::open(const WindowOptions& options) {
  using Opened = Result<std::unique_ptr<Window>>;
  std::unique_ptr<Window> w(new Window());
  w->headless_ = options.headless;
  w->headlessFocused_ = options.headlessFocused;
  w->width_ = options.width;
  w->height_ = options.height;
  w->input_ = std::make_unique<SdlInput>();
  if (auto failure = startSdl(options.headless)) return Opened::error(*failure);
  if (options.headless) {
    // A hidden window of the dummy driver: the software renderer draws into its surface,
    // and follows it through resizes without losing its textures.
    w->headlessScale_ = options.headlessScale;
    w->window_ = SDL_CreateWindow(options.title.c_str(), 0, 0, w->devicePixels(options.width),
                                  w->devicePixels(options.height), SDL_WINDOW_HIDDEN);
    if (!w->window_) return Opened::error(std::string("cannot open a headless window: ") + SDL_GetError());
    w->device_.replaceRenderer(SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE));
  } else {
    w->window_ = SDL_CreateWindow(options.title.c_str(), options.x.value_or(SDL_WINDOWPOS_CENTERED),
                                  options.y.value_or(SDL_WINDOWPOS_CENTERED),
                                  options.width, options.height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN |
                                      (options.borderless ? SDL_WINDOW_BORDERLESS : 0));
    if (!w->window_) return Opened::error(std::string("cannot open the window: ") + SDL_GetError());
    w->device_.replaceRenderer(makeRenderer(w->window_, options.softwareAdvice));
    // The CPU's renderer may say it waits for vsync, but it paces nothing: the loop does.
    const Uint32 flags = w->renderer() ? rendererFlags(w->renderer()) : 0;
    w->vsync_ = (flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (flags & SDL_RENDERER_SOFTWARE) == 0;
    w->normal_ = w->currentRect();
  }
  if (!w->renderer()) return Opened::error(std::string("cannot make a renderer: ") + SDL_GetError());
  SDL_SetRenderDrawBlendMode(w->renderer(), SDL_BLENDMODE_BLEND);
  return Opened::ok(std::move(w));
}

void Window::useSoftwareRenderer(const std::string& why) {
  replaced_ = true;
  // The old renderer takes its textures with it: their holders must let go first.
  device_.lose(RenderDevice::Loss::everything);
  SDL_DestroyRenderer(renderer());
  device_.replaceRenderer(nullptr);
  SDL_Renderer* renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    // The CPU's renderer was the last one to turn to: with none, nothing can be shown.
    std::fprintf(stderr, "cannot make the CPU's renderer: %s\n", SDL_GetError());
    std::abort();
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  device_.replaceRenderer(renderer);
  vsync_ = false;
  announce(renderer, " from now on", why);
}

void Window::deviceReset() {
  device_.lose(RenderDevice::Loss::everything);
  if (replaced_) return;  // the CPU's renderer is the last resort, whatever it says
  const std::uint64_t now = SDL_GetTicks64();
  std::erase_if(resets_, [now](std::uint64_t then) { return now - then >= kResetSpanMs; });
  resets_.push_back(now);
  if (resets_.size() >= kResetsToGiveUp) {
    useSoftwareRenderer("the renderer was reset " + std::to_string(resets_.size()) + " times within a minute");
  } else if (auto failure = drawsNothing(renderer())) {
    useSoftwareRenderer("the renderer draws nothing after a reset: " + *failure);
  }
}

bool Window::focused() const {
  if (headless_) return headlessFocused_;
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

Window::~Window() {
  input_.reset();  // its gamepads close before the window goes
  // Textures still held elsewhere go with the renderer; their holders are emptied first.
  device_.lose(RenderDevice::Loss::everything);
  if (renderer()) SDL_DestroyRenderer(renderer());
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
  SDL_GetRendererOutputSize(renderer(), &pw, &ph);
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

void Window::setFullScreen(bool on) {
  if (on == fullScreen_) return;
  if (on) windowed_ = placement();
  fullScreen_ = on;
  if (headless_) return;
#ifdef _WIN32
  if (auto frame = HostFrame::of(window_)) {
    if (on) {
      frame->coverMonitor();
    } else {
      frame->uncover(windowed_);
    }
    return;
  }
#endif
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

Rect Window::currentRect() const {
  int x = 0, y = 0, w = 0, h = 0, top = 0, left = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &w, &h);
  // A window put somewhere while hidden has its frame's corner put there, and the window
  // manager's frame goes round it when shown: told by that corner, a window opens where
  // it was closed instead of a title bar lower each time.
  if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) != 0) top = left = 0;
  return {float(x - left), float(y - top), float(w), float(h)};
}

bool Window::normal() const {
  return (SDL_GetWindowFlags(window_) &
          (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) == 0;
}

WindowPlace Window::placement() const {
  if (fullScreen_) return windowed_;
  if (headless_) return {{headlessPlace_.rect.x, headlessPlace_.rect.y, float(width_), float(height_)}, headlessPlace_.maximised};
#ifdef _WIN32
  if (auto frame = HostFrame::of(window_)) return frame->place();
#endif
  // SDL tells only where the window is now: the place a maximised or minimised window goes
  // back to is the one it last had as a normal window.
  const bool maximised = (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0 || maximiseWhenShown_;
  return {normal() ? currentRect() : normal_, maximised};
}

void Window::place(const WindowPlace& where) {
  maximiseWhenShown_ = where.maximised;
  if (headless_) {
    headlessPlace_ = where;
    resize(int(where.rect.width), int(where.rect.height));
    return;
  }
#ifdef _WIN32
  if (auto frame = HostFrame::of(window_)) {
    frame->put(where.rect);
    maximiseOnceShown();
    return;
  }
#endif
  const Rect fitted = fitIntoWorkArea(where.rect, displays());
  SDL_SetWindowSize(window_, int(std::lround(fitted.width)), int(std::lround(fitted.height)));
  SDL_SetWindowPosition(window_, int(std::lround(fitted.x)), int(std::lround(fitted.y)));
  normal_ = fitted;
  maximiseOnceShown();
}

void Window::maximiseOnceShown() {
  if (!maximiseWhenShown_) return;
#ifdef _WIN32
  if (auto frame = HostFrame::of(window_)) {
    // The host shows its window once the first frame is drawn, as a normal window.
    if (!frame->shown()) return;
    maximiseWhenShown_ = false;
    frame->maximise();
    return;
  }
#endif
  if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN)) return;
  maximiseWhenShown_ = false;
  SDL_MaximizeWindow(window_);
}

int Window::devicePixels(int logical) const { return int(std::lround(float(logical) * headlessScale_)); }

SDL_Surface* Window::surface() const {
  if (!headless_) return nullptr;
  SDL_RenderFlush(renderer());  // drawing is batched: finish it before anyone reads
  return SDL_GetWindowSurface(window_);
}

void Window::show() {
  if (headless_) return;
  SDL_ShowWindow(window_);
  maximiseOnceShown();
}

void Window::present() {
  presented_ = true;
  SDL_ClearError();
  // Drawing waits in a batch until here: a frame the renderer could not draw fails now.
  const bool drawn = SDL_RenderFlush(renderer()) == 0;
  SDL_RenderPresent(renderer());
  const bool failed = !drawn || device_.takeFailures() > 0;
  if (replaced_) return;  // the CPU's renderer is the last resort
  std::optional<std::string> why = deviceGone(renderer(), SDL_GetError());
  // A texture too large for the device fails on every frame it is wanted: checking once a
  // second is enough to catch a renderer that has stopped, and costs a working one nothing.
  const std::uint64_t now = SDL_GetTicks64();
  if (!why && failed && (!lastCheck_ || now - *lastCheck_ >= kCheckSpacingMs)) {
    lastCheck_ = now;
    why = stillFailing(renderer());
  }
  if (!why) return;
  useSoftwareRenderer("the renderer stopped drawing: " + *why);
  redraw_ = true;
}

void Window::poll(std::vector<InputEvent>& out, int timeoutMs) {
  if (presented_ && !std::exchange(gamepadsTried_, true)) startGamepads();
  if (!headless_) maximiseOnceShown();
  SDL_Event e;
  if (std::exchange(redraw_, false)) {
    out.emplace_back(ResizeEvent{});
    timeoutMs = 0;
  }
  bool got = timeoutMs == 0 ? SDL_PollEvent(&e) : (timeoutMs < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, timeoutMs));
  while (got) {
    windowEvent(e, out);
    input_->translate(e, out);
    got = SDL_PollEvent(&e);
  }
}

void Window::windowEvent(const SDL_Event& e, std::vector<InputEvent>& out) {
  switch (e.type) {
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          headlessFocused_ = true;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
          headlessFocused_ = false;
          break;
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          if (!headless_ && normal()) normal_ = currentRect();
          break;
        default:
          break;
      }
      break;
    // Each asks for the whole picture again, as the window's exposure does. Direct3D 9
    // resets its off-screen pictures on every resize: only a device reset counts as failing.
    case SDL_RENDER_TARGETS_RESET:
      device_.lose(RenderDevice::Loss::targets);
      out.emplace_back(ResizeEvent{});
      break;
    case SDL_RENDER_DEVICE_RESET:
      deviceReset();
      out.emplace_back(ResizeEvent{});
      break;
    default:
      break;
  }
}

}  // namespace engine
