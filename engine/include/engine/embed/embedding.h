/* The engine seen from a host program: a plain C interface, so that a host needs nothing
 * of the engine's C++ types except the plugin registrar it hands to plugin libraries.
 *
 * A host describes the game (OrvProject), creates an engine from it, then a view
 * controller of a pixel size: from then on the engine runs, and the game code's entry
 * point is started on the engine's first turn, after the host has registered its plugins.
 * Destroying the view controller shuts the engine and its view down.
 *
 * Errors: a function that fails returns NULL (or 0) and orv_last_error() says why.
 *
 * Everything here is called from the one thread that created the engine.
 */
#ifndef ENGINE_EMBED_EMBEDDING_H
#define ENGINE_EMBED_EMBEDDING_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
namespace engine {
class PluginRegistrar;
}
extern "C" {
#endif

#if defined(_WIN32)
#define ORV_API __declspec(dllexport)
#else
#define ORV_API __attribute__((visibility("default")))
#endif

typedef struct OrvEngine OrvEngine;
typedef struct OrvViewController OrvViewController;
typedef struct OrvView OrvView;
typedef struct OrvPluginRegistrar OrvPluginRegistrar;

/* What to run. Relative paths are taken from the folder of the running program, not from
 * the working directory, so the game starts the same from any shell or launcher. */
typedef struct OrvProject {
  /* The game's asset folder, "data/assets": asset names ("assets/audio/zombie.mp3") are
   * looked up in the folder that holds it. */
  const char* assets_path;
  /* The Windows host's contract names the ICU data file ("data\icudtl.dat"), so the field
   * stays; the engine reads nothing from it (its font library shapes and breaks text),
   * and NULL is fine. */
  const char* icu_data_path;
  /* The game code: a shared library ("data/app.so"). */
  const char* app_path;
  /* The exported C function started in the game code; NULL or "" means the default,
   * ORV_DEFAULT_ENTRY_POINT. */
  const char* entry_point;
  /* UTF-8 arguments handed to the entry point in order (the host's command line without
   * the program path). */
  const char* const* entry_arguments;
  size_t entry_argument_count;
} OrvProject;

#define ORV_DEFAULT_ENTRY_POINT "app_main"

/* Why the last failing call on this thread failed; "" when none has. */
ORV_API const char* orv_last_error(void);

/* Loads the game code and finds its entry point; NULL when the file or the entry point is
 * missing. The engine does not run yet. */
ORV_API OrvEngine* orv_engine_create(const OrvProject* project);
/* Only for an engine that never got a view controller (which owns it otherwise). */
ORV_API void orv_engine_destroy(OrvEngine* engine);

/* Opens the engine's view, width × height pixels, hidden, titled `title` (NULL: none) and
 * takes ownership of the engine, which runs from now on. NULL when the view cannot be
 * made (no display, for example); the engine is destroyed then. */
ORV_API OrvViewController* orv_view_controller_create(int width, int height, const char* title,
                                                      OrvEngine* engine);
ORV_API OrvEngine* orv_view_controller_get_engine(OrvViewController* controller);
ORV_API OrvView* orv_view_controller_get_view(OrvViewController* controller);
ORV_API void orv_view_controller_destroy(OrvViewController* controller);

/* Runs the engine until its view is closed or the game quits. A host with a message loop
 * of its own (Windows) drives the engine from that loop instead. */
ORV_API void orv_view_controller_run(OrvViewController* controller);

/* Shows the view's window. */
ORV_API void orv_view_show(OrvView* view);

/* The Windows host's contract has it pass WM_FONTCHANGE on, so the call stays. The engine
 * draws text only with the game's own font files (data/assets/fonts), so there is nothing
 * to reload: it is accepted and changes nothing. */
ORV_API void orv_engine_reload_system_fonts(OrvEngine* engine);

/* `callback(user_data)` runs once, right after the next frame has been presented. */
typedef void (*OrvFrameCallback)(void* user_data);
ORV_API void orv_engine_set_next_frame_callback(OrvEngine* engine, OrvFrameCallback callback, void* user_data);

/* Asks for a frame even though nothing changed. */
ORV_API void orv_engine_force_redraw(OrvEngine* engine);

/* The registrar to hand the plugin called `plugin_name`; the engine keeps it. */
ORV_API OrvPluginRegistrar* orv_engine_get_registrar_for_plugin(OrvEngine* engine, const char* plugin_name);

#if defined(_WIN32)
/* The Windows host's needs; they come with the Windows build of the engine. Handles are
 * passed as integers so this header needs no <windows.h>. */

/* The view's child window (HWND). */
ORV_API intptr_t orv_view_get_native_window(OrvView* view);
/* Offers a message of the host's top-level window to the engine first. Returns 1 and sets
 * `result` when the engine handled it, 0 when the host should. */
ORV_API int orv_view_controller_handle_top_level_window_message(OrvViewController* controller, intptr_t hwnd,
                                                               uint32_t message, uintptr_t wparam,
                                                               intptr_t lparam, intptr_t* result);
/* The host's window has moved to a monitor of `dpi` (96 means no scaling) and the view's
 * window already fills its new client area: the view draws at the new scale from its next
 * frame on, laid out anew. */
ORV_API void orv_view_controller_set_dpi(OrvViewController* controller, unsigned dpi);
/* The DPI of a monitor (HMONITOR); 96 means no scaling. */
ORV_API unsigned orv_get_dpi_for_monitor(intptr_t monitor);
/* After the process got a console of its own, points the engine's output streams at it. */
ORV_API void orv_resync_output_streams(void);
#endif

#ifdef __cplusplus
}

/* What a plugin library's registration function takes (see plugin_registrar.h). */
ORV_API engine::PluginRegistrar& orv_plugin_registrar_of(OrvPluginRegistrar* registrar);
#endif

#endif /* ENGINE_EMBED_EMBEDDING_H */
