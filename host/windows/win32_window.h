// A plain top-level window: created hidden with the system's frame at a place and size
// given for a 96-DPI screen and scaled to its monitor, a title bar that follows the app
// mode, and optionally one child window (the content) that fills its client area and has
// the keyboard focus. Subclasses add to it through handleMessage, afterCreate and
// beforeDestroy.
//
// All windows of the program share one window class, registered with the first and
// unregistered when the last Win32Window object goes. Everything here runs on the
// program's one thread.
#pragma once

#include <windows.h>

#include <string>

#include "window_geometry.h"

class Win32Window {
 public:
  Win32Window();
  virtual ~Win32Window();
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // Creates the window, hidden; false when it cannot be created or afterCreate() fails.
  bool create(const std::wstring& title, WindowPoint origin, WindowSize size);
  void show();
  // When set, the window's end ends the message loop.
  void setQuitOnClose(bool quitOnClose) { quitOnClose_ = quitOnClose; }
  void setChildContent(HWND content);
  void destroy();

  HWND handle() const { return window_; }

 protected:
  virtual LRESULT handleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  virtual bool afterCreate() { return true; }
  virtual void beforeDestroy() {}
  // The window has moved to a monitor of another DPI and the child fills its new client
  // area: what the content should now draw at.
  virtual void dpiChanged(const DpiLayout&) {}

  HWND childContent() const { return child_; }

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  void moveToDpi(const RECT& suggested, unsigned dpi);

  HWND window_ = nullptr;
  HWND child_ = nullptr;
  bool quitOnClose_ = false;
};
