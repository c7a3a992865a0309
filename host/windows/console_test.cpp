// The console's close requests, delivered to a window of the test's own as the system
// delivers them: on a thread of their own.
#include "console.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

class ConsoleCloses : public ::testing::Test {
 protected:
  void SetUp() override {
    window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override { DestroyWindow(window); }

  // Whether a close request is waiting in the window's queue (taken from it).
  bool closeRequested() {
    MSG message;
    return PeekMessageW(&message, window, WM_CLOSE, WM_CLOSE, PM_REMOVE) != 0;
  }

  HWND window = nullptr;
};

TEST_F(ConsoleCloses, CtrlCAndCtrlBreakCloseTheWindowAndKeepTheProcess) {
  ConsoleCloseRequests requests(window);
  for (DWORD event : {DWORD(CTRL_C_EVENT), DWORD(CTRL_BREAK_EVENT)}) {
    SCOPED_TRACE(event);
    BOOL handled = FALSE;
    std::thread([&] { handled = ConsoleCloseRequests::handler(event); }).join();
    EXPECT_TRUE(handled) << "the process would end at once, unsaved";
    EXPECT_TRUE(closeRequested());
  }
}

TEST_F(ConsoleCloses, AClosingConsoleWaitsUntilTheGameHasFinished) {
  auto requests = std::make_unique<ConsoleCloseRequests>(window);
  std::atomic<bool> handled = false;
  std::thread console([&] { handled = ConsoleCloseRequests::handler(CTRL_CLOSE_EVENT) != FALSE; });
  // The request arrives as the close button's would; the handler is still waiting then.
  MSG message;
  ASSERT_GT(GetMessageW(&message, window, WM_CLOSE, WM_CLOSE), 0);
  EXPECT_EQ(message.message, UINT(WM_CLOSE));
  EXPECT_FALSE(handled);
  requests.reset();
  console.join();
  EXPECT_TRUE(handled);
}

TEST_F(ConsoleCloses, LoggingOffIsLeftToTheWindowMessages) {
  ConsoleCloseRequests requests(window);
  EXPECT_FALSE(ConsoleCloseRequests::handler(CTRL_LOGOFF_EVENT));
  EXPECT_FALSE(ConsoleCloseRequests::handler(CTRL_SHUTDOWN_EVENT));
  EXPECT_FALSE(closeRequested());
}

}  // namespace
