// The program's one message loop: every message of the thread's windows, the engine's
// turns among them, until the quit message.
#pragma once

void runMessageLoop();
