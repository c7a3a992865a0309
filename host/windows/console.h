// A windowed program has no console of its own. Started from a command prompt it writes
// to that prompt's console; under a debugger it opens one; otherwise what it prints goes
// nowhere, and no console window pops up.
#pragma once

void attachConsole();
