/*
 * Tests the folder lookup of the platform being built. On Windows it asks the real system;
 * elsewhere it feeds the parser sample texts, then runs the full lookup against a temporary HOME.
 */
#include "documents_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "store_test_support.h"

namespace orvanta {
namespace {

#ifdef _WIN32
TEST(DocumentsFolder, IsTheUsersKnownDocumentsFolder) {
  const std::filesystem::path folder = documentsFolder();
  EXPECT_TRUE(folder.is_absolute()) << folder;
  EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
  EXPECT_EQ(folder.filename(), "Documents") << folder;
}
#else
TEST(DocumentsFolder, ReadsTheXdgDocumentsLine) {
  const std::filesystem::path home = "/home/ann";
  // An empty expected path means the text gives no usable folder: a relative value, an unclosed
  // quote or no text.
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", "/home/ann/Dokumente"},
      {"# comment\n  XDG_DOCUMENTS_DIR=\"/data/papers\"", "/data/papers"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/\"", "/home/ann"},
      {"XDG_DOCUMENTS_DIR=\"$HOME/a\"\nXDG_DOCUMENTS_DIR=\"$HOME/b\"\n", "/home/ann/b"},
      {"XDG_DOCUMENTS_DIR=\"relative\"\n", ""},
      {"XDG_DOCUMENTS_DIR=\"$HOME/unclosed\n", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(xdgDocumentsFolder(c.text, home), std::filesystem::path(c.expected)) << c.text;
}

TEST(DocumentsFolder, UsesUserDirsAndFallsBackToDocumentsInHome) {
  testing::TempFolder home;
  // Copied into a string because the setenv below may invalidate the pointer getenv returned.
  const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", home.path().c_str(), 1);
  // With this set, the lookup could read a configuration outside the temporary home.
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(documentsFolder(), home.path() / "Documents");

  std::filesystem::create_directories(home.path() / ".config");
  // The temporary stream closes at the end of this statement, so the text is in the file before
  // documentsFolder reads it.
  std::ofstream(home.path() / ".config" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Papiere\"\n";
  EXPECT_EQ(documentsFolder(), home.path() / "Papiere");
  setenv("HOME", oldHome.c_str(), 1);
}
#endif

}  // namespace
}  // namespace orvanta
