#include "engine/platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>

#include "renderer_choice.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX  // std::min and std::max, not the Windows macros
#endif
#include <SDL_syswm.h>
#include <windows.h>

#include "engine/embed/embedding.h"
#endif

namespace engine {

namespace {

// SDL is started once per process and stays up: tests open and close many windows.
void startSdl(bool headless) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return;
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
    if (display && *display) {
      throw std::runtime_error(std::string("cannot open the display \"") + display + "\": " + SDL_GetError());
    }
    throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
  }
}

// Gamepads are welcome, not needed: without them the game plays as before. They start
// once the first frame is up, which their start (about 1 ms) would only hold back, and
// are tried once: the sound starts on a thread of its own after that frame, and SDL must
// not start one of its parts there while it starts another here.
void startGamepads() {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// What a gamepad's button stands for on the keyboard; 0 for a button the game leaves alone.
Key keyOfPadButton(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return SDLK_RETURN;
    case SDL_CONTROLLER_BUTTON_B: return SDLK_ESCAPE;
    case SDL_CONTROLLER_BUTTON_START: return SDLK_PAUSE;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return SDLK_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return SDLK_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return SDLK_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return SDLK_RIGHT;
    default: return 0;
  }
}

// A resting stick is never quite in the middle: within this much of it, it rests.
constexpr float kStickDeadZone = 0.25f;

#ifdef _WIN32
// The host's top-level window that frames this one, or null when this one is on its own.
HWND frameOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info)) return nullptr;
  HWND own = info.info.win.window;
  HWND root = GetAncestor(own, GA_ROOT);
  return root && root != own ? root : nullptr;
}

Rect rectOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return {float(r.left), float(r.top), float(r.right - r.left), float(r.bottom - r.top)};
}

BOOL CALLBACK addMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (!GetMonitorInfoW(monitor, &info)) return TRUE;
  const RECT& m = info.rcMonitor;
  const unsigned dpi = orv_get_dpi_for_monitor(reinterpret_cast<intptr_t>(monitor));
  const ScaledDisplay display{{float(m.left), float(m.top), float(m.right - m.left), float(m.bottom - m.top)},
                              dpi > 0 ? float(dpi) / 96.f : 1.f};
  auto& out = *reinterpret_cast<std::vector<ScaledDisplay>*>(list);
  if (info.dwFlags & MONITORINFOF_PRIMARY) {
    out.insert(out.begin(), display);
  } else {
    out.push_back(display);
  }
  return TRUE;
}

// The monitors in desktop pixels with their scales, the main one first. (SDL's display
// bounds are in its own scaled points here, not the pixels the frame is placed in.)
std::vector<ScaledDisplay> monitors() {
  std::vector<ScaledDisplay> out;
  EnumDisplayMonitors(nullptr, nullptr, addMonitor, reinterpret_cast<LPARAM>(&out));
  return out;
}

// Puts the host's window at a place in screen units, centred on the main monitor's work
// area when the place would show on no monitor.
void putFrame(HWND frame, Rect where, UINT flags) {
  const std::vector<ScaledDisplay> all = monitors();
  Rect pixels = fromScreenUnits(where, all);
  std::vector<Rect> bounds;
  for (const auto& m : all) bounds.push_back(m.bounds);
  if (!showsOnSomeDisplay(pixels, bounds)) {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    pixels.x = float(work.left) + (float(work.right - work.left) - pixels.width) / 2;
    pixels.y = float(work.top) + (float(work.bottom - work.top) - pixels.height) / 2;
  }
  const int x = int(std::lround(pixels.x)), y = int(std::lround(pixels.y));
  // Onto its monitor first: one of another DPI resizes the window for itself as it
  // arrives, and the size set after that is the one that stands.
  SetWindowPos(frame, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
  SetWindowPos(frame, nullptr, x, y, int(std::lround(pixels.width)), int(std::lround(pixels.height)),
               SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE | flags);
}
#endif

std::vector<Rect> displays() {
  std::vector<Rect> out;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r;
    if (SDL_GetDisplayBounds(i, &r) == 0) out.push_back({float(r.x), float(r.y), float(r.w), float(r.h)});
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

bool showsOnSomeDisplay(Rect window, const std::vector<Rect>& displays) {
  // The title bar is what the player grabs: a good stretch of the top must be on a display.
  constexpr float strip = 32, grab = 64;
  Rect top{window.x, window.y, window.width, std::min(strip, window.height)};
  float need = std::min(grab, window.width);
  return std::any_of(displays.begin(), displays.end(), [&](const Rect& d) {
    Rect seen = top.intersect(d);
    return need > 0 && seen.width >= need && seen.height > 0;
  });
}

namespace {

// The display a rectangle overlaps most, each display's rectangle as `boundsOf` tells it;
// null when it overlaps none.
template <class BoundsOf>
const ScaledDisplay* mostOverlapped(Rect r, const std::vector<ScaledDisplay>& displays, BoundsOf boundsOf) {
  const ScaledDisplay* best = nullptr;
  float bestArea = 0;
  for (const auto& d : displays) {
    Rect seen = r.intersect(boundsOf(d));
    if (float area = seen.width * seen.height; area > bestArea) {
      best = &d;
      bestArea = area;
    }
  }
  return best;
}

Rect inUnits(const ScaledDisplay& d) { return {d.bounds.x, d.bounds.y, d.bounds.width / d.scale, d.bounds.height / d.scale}; }

}  // namespace

Rect toScreenUnits(Rect pixels, const std::vector<ScaledDisplay>& displays) {
  const ScaledDisplay* d = mostOverlapped(pixels, displays, [](const ScaledDisplay& each) { return each.bounds; });
  if (!d) return pixels;
  return {d->bounds.x + (pixels.x - d->bounds.x) / d->scale, d->bounds.y + (pixels.y - d->bounds.y) / d->scale,
          pixels.width / d->scale, pixels.height / d->scale};
}

Rect fromScreenUnits(Rect units, const std::vector<ScaledDisplay>& displays) {
  const ScaledDisplay* d = mostOverlapped(units, displays, inUnits);
  if (!d) {
    const float scale = displays.empty() ? 1.f : displays.front().scale;
    return {units.x, units.y, units.width * scale, units.height * scale};
  }
  return {d->bounds.x + (units.x - d->bounds.x) * d->scale, d->bounds.y + (units.y - d->bounds.y) * d->scale,
          units.width * d->scale, units.height * d->scale};
}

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
    w->device_.replaceRenderer(SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE));
  } else {
    w->window_ = SDL_CreateWindow(options.title.c_str(), options.x.value_or(SDL_WINDOWPOS_CENTERED),
                                  options.y.value_or(SDL_WINDOWPOS_CENTERED),
                                  options.width, options.height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN |
                                      (options.borderless ? SDL_WINDOW_BORDERLESS : 0));
    if (!w->window_) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
    w->device_.replaceRenderer(makeRenderer(w->window_, options.softwareAdvice));
    // The CPU's renderer may say it waits for vsync, but it paces nothing: the loop does.
    const Uint32 flags = w->renderer() ? rendererFlags(w->renderer()) : 0;
    w->vsync_ = (flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (flags & SDL_RENDERER_SOFTWARE) == 0;
  }
  if (!w->renderer()) throw std::runtime_error(std::string("cannot make a renderer: ") + SDL_GetError());
  SDL_SetRenderDrawBlendMode(w->renderer(), SDL_BLENDMODE_BLEND);
  return w;
}

void Window::useSoftwareRenderer(const std::string& why) {
  replaced_ = true;
  // The old renderer takes its textures with it: their holders must let go first.
  device_.lose(RenderDevice::Loss::everything);
  SDL_DestroyRenderer(renderer());
  device_.replaceRenderer(nullptr);
  SDL_Renderer* renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) throw std::runtime_error(std::string("cannot make the CPU's renderer: ") + SDL_GetError());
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
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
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
  if (HWND frame = frameOf(window_)) {
    // The classic way for a framed window: drop the frame and cover the monitor; the host
    // sizes this view to its window as usual.
    LONG style = GetWindowLongW(frame, GWL_STYLE);
    if (on) {
      MONITORINFO monitor{};
      monitor.cbSize = sizeof(monitor);
      GetMonitorInfoW(MonitorFromWindow(frame, MONITOR_DEFAULTTONEAREST), &monitor);
      const RECT& m = monitor.rcMonitor;
      SetWindowLongW(frame, GWL_STYLE, style & ~WS_OVERLAPPEDWINDOW);
      SetWindowPos(frame, HWND_TOP, m.left, m.top, m.right - m.left, m.bottom - m.top,
                   SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
    } else {
      SetWindowLongW(frame, GWL_STYLE, style | WS_OVERLAPPEDWINDOW);
      putFrame(frame, windowed_, SWP_FRAMECHANGED);
    }
    return;
  }
#endif
  SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

Rect Window::placement() const {
  if (fullScreen_) return windowed_;
  if (headless_) return {0, 0, float(width_), float(height_)};
#ifdef _WIN32
  if (HWND frame = frameOf(window_)) return toScreenUnits(rectOf(frame), monitors());
#endif
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &w, &h);
  return {float(x), float(y), float(w), float(h)};
}

void Window::place(Rect where) {
  if (headless_) {
    resize(int(where.width), int(where.height));
    return;
  }
#ifdef _WIN32
  if (HWND frame = frameOf(window_)) {
    putFrame(frame, where, 0);
    return;
  }
#endif
  bool seen = showsOnSomeDisplay(where, displays());
  SDL_SetWindowSize(window_, int(where.width), int(where.height));
  if (seen) {
    SDL_SetWindowPosition(window_, int(where.x), int(where.y));
  } else {
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
}

int Window::devicePixels(int logical) const { return int(std::lround(float(logical) * headlessScale_)); }

SDL_Surface* Window::surface() const {
  if (!headless_) return nullptr;
  SDL_RenderFlush(renderer());  // drawing is batched: finish it before anyone reads
  return SDL_GetWindowSurface(window_);
}

void Window::show() {
  if (!headless_) SDL_ShowWindow(window_);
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
  SDL_Event e;
  if (std::exchange(redraw_, false)) {
    out.emplace_back(ResizeEvent{});
    timeoutMs = 0;
  }
  bool got = timeoutMs == 0 ? SDL_PollEvent(&e) : (timeoutMs < 0 ? SDL_WaitEvent(&e) : SDL_WaitEventTimeout(&e, timeoutMs));
  while (got) {
    translate(&e, out);
    got = SDL_PollEvent(&e);
  }
}

void Window::padKey(Key key, bool down, std::vector<InputEvent>& out) {
  if (down) {
    pressed_.insert(key);
  } else {
    pressed_.erase(key);
  }
  out.emplace_back(KeyEvent{key, down, pressed_});
}

void Window::padStick(int axis, int value, std::vector<InputEvent>& out) {
  float v = std::clamp(float(value) / 32767.f, -1.f, 1.f);
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
    stickX_ = v;
  } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
    stickY_ = v;
  } else {
    return;
  }
  float length = std::hypot(stickX_, stickY_);
  StickEvent now{};
  if (length > kStickDeadZone) {
    // From the edge of the dead zone the push counts from nothing, up to 1 at full tilt.
    float scale = std::min(1.f, (length - kStickDeadZone) / (1 - kStickDeadZone)) / length;
    now = {stickX_ * scale, stickY_ * scale};
  }
  if (now == stick_) return;
  stick_ = now;
  out.emplace_back(now);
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
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
        int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        if (!pads_.emplace(id, pad).second) SDL_GameControllerClose(pad);
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
        SDL_GameControllerClose(it->second);
        pads_.erase(it);
        // Whatever it held is let go: the player stops rather than walking on alone.
        for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
          if (Key key = keyOfPadButton(button); key && pressed_.contains(key)) padKey(key, false, out);
        }
        padStick(SDL_CONTROLLER_AXIS_LEFTX, 0, out);
        padStick(SDL_CONTROLLER_AXIS_LEFTY, 0, out);
      }
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (Key key = keyOfPadButton(e.cbutton.button)) padKey(key, e.type == SDL_CONTROLLERBUTTONDOWN, out);
      break;
    case SDL_CONTROLLERAXISMOTION:
      padStick(e.caxis.axis, e.caxis.value, out);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          headlessFocused_ = true;
          out.emplace_back(FocusEvent{true});
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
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
