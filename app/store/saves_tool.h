// orvanta-saves, for players and support:
//   orvanta-saves show [FOLDER]   prints each slot's saved game in its text form
//   orvanta-saves check [FOLDER]  says whether the saves are sound and where damage starts
// FOLDER defaults to the documents folder the game saves in. The tool only reads: it opens
// the files read-only and takes no lock, so it works while the game runs. (A save being
// written at that moment can show as a damaged last frame; run it again.)
#pragma once

#include <iosfwd>
#include <span>
#include <string>

namespace orvanta {

// Arguments and output are UTF-8. Returns the process exit code: 0 sound, 1 damage found, 2 the tool could not do its job.
int runSavesTool(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace orvanta
