// The POSIX file work on its own: the platform's file system on Linux, and the files under
// the browser's, which live in the page's memory.
#pragma once

#include <functional>
#include <memory>

#include "file_system.h"

namespace orvanta {

std::unique_ptr<FileSystem> posixFileSystem(std::function<void()> beforeLocking);

}  // namespace orvanta
