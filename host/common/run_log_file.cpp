/*
 * Chooses where this run's log goes and moves the last one aside, without creating the new file.
 * Errors from making the folder or renaming are not reported, and the path is returned all the
 * same.
 */
#include <cstdio>
#include <exception>
#include <system_error>

#include "common/run_log.h"
#include "store/documents_folder.h"

std::filesystem::path freshRunLogFile() {
  std::filesystem::path folder;
  try {
    folder = orvanta::documentsFolder();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "orvanta: %s This run keeps no log.\n", e.what());
    return {};
  }
  const std::filesystem::path path = folder / "orvanta.log";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // Over the older one: only the run before is kept.
  if (std::filesystem::exists(path, error)) std::filesystem::rename(path, folder / "orvanta.previous.log", error);
  return path;
}
