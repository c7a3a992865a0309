// Where there is no opening of libraries while the program runs (the browser build), the
// game code, the picture decoder, the network and the sound mixer are linked into the one
// program, and its host lists what each of those libraries exports under the library's
// file name. SharedLibrary then opens a file by that name (the folder does not matter) and
// finds the functions in the list; a name the host did not list is an error, as a missing
// file is elsewhere.
#pragma once

#include <map>
#include <string>

namespace engine {

using LinkedFunctions = std::map<std::string, void*>;

// Lists the library `fileName` ("app.so") and what it exports. Call before the engine
// starts; listing a name again replaces it.
void linkLibrary(const std::string& fileName, LinkedFunctions functions);

}  // namespace engine
