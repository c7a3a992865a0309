/*
 * Asks the Windows shell for the current user's Documents folder, creating it if missing, and
 * turns a failure into a StoreError.
 */
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include "documents_folder.h"
#include "store_error.h"

namespace orvanta {

std::filesystem::path documentsFolder() {
  PWSTR path = nullptr;
  const HRESULT result = SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_CREATE, nullptr, &path);
  if (FAILED(result)) {
    // The shell's string must be freed on failure too; CoTaskMemFree accepts null.
    CoTaskMemFree(path);
    throw StoreError("Could not find the documents folder (error " + std::to_string(static_cast<unsigned long>(result)) + ").");
  }
  std::filesystem::path folder(path);
  CoTaskMemFree(path);
  return folder;
}

}  // namespace orvanta
