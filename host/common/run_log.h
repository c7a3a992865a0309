// The log of a run, for the player to send when something goes wrong. From the start of a
// run, whatever the program and the libraries in it write to standard output and standard
// error still reaches the console where there is one, and also goes to orvanta.log in the
// documents folder, beside the player's settings; the log of the run before is kept as
// orvanta.previous.log. A crash (a fatal signal; on Windows also an exception nobody
// handles) writes its reason and the stack at that moment into it before the program ends.
#pragma once

#include <filesystem>

// Starts the crash report and the log in the documents folder (made when missing). Returns
// the log's path; empty when it cannot be written, which the console is told, and the game
// runs on with the console alone.
std::filesystem::path startRunLog();

// Where this run's log goes: orvanta.log in the documents folder (made when missing), the
// run before's moved aside to orvanta.previous.log. Empty without a documents folder, which
// the console is told.
std::filesystem::path freshRunLogFile();

// For the crash report's tests only: ORVANTA_TEST_CRASH=signal makes the program crash
// here with an invalid memory access, ORVANTA_TEST_CRASH=exception with an exception
// nobody catches. Without it, nothing happens.
void crashIfTestAsks();
