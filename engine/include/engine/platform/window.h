// The window and its renderer. On screen: a resizable, high-DPI aware SDL window with a
// vsync'd GPU renderer, or the CPU's where the GPU's cannot draw. Headless: SDL's dummy
// video driver and the software renderer drawing into a surface whose pixels can be read
// back — the same drawing code either way.
//
// While the game runs, the renderer may lose its textures (see render_device.h): the
// window lets go of them as soon as it hears of it, and the next frame makes them again.
// A renderer that keeps failing — reset a third time within a minute, drawing nothing
// after a reset, or failing a frame and then the start-up check (renderer_choice.h) — is
// replaced by the CPU's, once, and the console says so; the frame it lost is drawn again.
//
// Everything outside is in logical pixels; pixelScale() says how many device pixels one
// logical pixel covers.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/input.h"
#include "engine/platform/window_place.h"
#include "engine/render/geometry.h"
#include "engine/render/render_device.h"
#include "engine/runtime/result.h"

union SDL_Event;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

class SdlInput;

struct WindowOptions {
  std::string title = "orvanta";
  int width = 1280;   // logical pixels
  int height = 720;
  std::optional<int> x{}, y{};  // where on the desktop; centred when unset
  bool headless = false;
  float headlessScale = 1.0f;  // device pixels per logical pixel when headless
  bool headlessFocused = true;  // whether a headless window starts in front, with the focus
  bool borderless = false;     // no frame of its own: a host's window frames it
  // Why the host would rather the CPU drew this window (null: no such wish). The renderer
  // is chosen as renderer_choice.h says; the player's ORVANTA_RENDERER still wins.
  const char* softwareAdvice = nullptr;
};

class Window {
 public:
  // Says why when the display, the window or its renderer cannot be had.
  static Result<std::unique_ptr<Window>> open(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Renderer* renderer() const { return device_.renderer(); }
  RenderDevice& device() { return device_; }
  SDL_Window* sdlWindow() const { return window_; }
  Size logicalSize() const;
  float pixelScale() const;
  bool headless() const { return headless_; }
  bool vsync() const { return vsync_; }
  // Whether the window has the keyboard focus now: in front of the player. A window that
  // is not shown yet has not.
  bool focused() const;

  // Headless only: a new size, as if the player dragged the window's corner.
  void resize(int width, int height);

  // Desktop full screen, or back to the window as it was. Where a host's window frames
  // this one (Windows), it is that window that fills the screen.
  void setFullScreen(bool on);
  bool fullScreen() const { return fullScreen_; }
  // The window's place on the desktop as it is when neither full screen, maximised nor
  // minimised (the place it goes back to), and whether it is maximised, in screen units
  // (window_place.h): desktop pixels on Linux, the corner that of the window manager's
  // frame and the size that of the window inside it; on Windows, where a host's window frames
  // this one, that window's outer rectangle in units of a 96-DPI screen, so that a place
  // kept across a change of the monitor's scale opens as large as before.
  WindowPlace placement() const;
  // Moves and sizes the window to a place in those units, fitted into the work area of
  // the display it lies on most (window_place.h); a maximised place is maximised once the
  // window is shown. Headless, the place is only taken as it is.
  void place(const WindowPlace& where);

  void show();
  // Shows the frame drawn, and checks that the renderer drew it (see above).
  void present();
  // Draws with a new renderer of the CPU's from now on, the textures made again on it,
  // and says on the console why: the renderer failed in a way the window cannot see for
  // itself (and tests make it fail so).
  void useSoftwareRenderer(const std::string& why);

  // Moves pending platform events into `out`; waits up to `timeoutMs` for the first one
  // (0 = do not wait, negative = wait until something happens). Gamepads are heard from
  // the first poll after the first frame was presented.
  void poll(std::vector<InputEvent>& out, int timeoutMs);

  // Headless: the surface drawn into, for reading pixels back (null on screen).
  SDL_Surface* surface() const;

 private:
  Window() = default;
  // The device lost every texture: those are made again; a renderer reset too often, or
  // drawing nothing since, is replaced by the CPU's.
  void deviceReset();
  int devicePixels(int logical) const;
  // What SDL says of the window itself rather than of the player's input.
  void windowEvent(const SDL_Event& event, std::vector<InputEvent>& out);
  // Maximises a window placed maximised, once it is on screen.
  void maximiseOnceShown();
  // On its own (no host's frame): where it is now, and whether it is a normal window
  // (neither maximised, minimised nor full screen).
  Rect currentRect() const;
  bool normal() const;

  SDL_Window* window_ = nullptr;
  RenderDevice device_;
  std::unique_ptr<SdlInput> input_;
  std::vector<std::uint64_t> resets_;  // when the renderer was reset lately, in ms of SDL's clock
  std::optional<std::uint64_t> lastCheck_;  // when a failing frame last had the renderer checked
  bool replaced_ = false;             // by the CPU's, for good
  bool redraw_ = false;               // a frame was lost with the renderer: the next poll asks again
  bool presented_ = false;            // a frame has been shown
  bool gamepadsTried_ = false;        // their start, once, on the poll after that
  bool headless_ = false;
  bool fullScreen_ = false;
  WindowPlace windowed_{};        // where it was before going full screen
  Rect normal_{};                 // on its own (no host's frame): where it last was as a normal window
  bool maximiseWhenShown_ = false;
  bool headlessFocused_ = true;  // follows the focus events, as the system does on screen
  bool vsync_ = false;
  float headlessScale_ = 1.0f;
  int width_ = 0;   // headless: its size, and where it was put
  int height_ = 0;
  WindowPlace headlessPlace_{};
};

}  // namespace engine
