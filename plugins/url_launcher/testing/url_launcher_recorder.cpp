// Test program, not shipped: registered in the test's wine prefix as the program that opens
// https addresses, it writes the one address it is given, as UTF-8, into the file named by
// ORVANTA_OPENED_ADDRESS_FILE (first beside it, then renamed into place).
#include <windows.h>

#include <string>

int wmain(int argc, wchar_t** argv) {
  wchar_t target[MAX_PATH];
  if (argc != 2 || !GetEnvironmentVariableW(L"ORVANTA_OPENED_ADDRESS_FILE", target, MAX_PATH)) return 2;
  const std::wstring address = argv[1];
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, address.c_str(), int(address.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(std::size_t(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, address.c_str(), int(address.size()), utf8.data(), bytes, nullptr, nullptr);
  const std::wstring part = std::wstring(target) + L".part";
  HANDLE file = CreateFileW(part.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  DWORD written = 0;
  const bool ok = WriteFile(file, utf8.data(), DWORD(utf8.size()), &written, nullptr) && written == utf8.size();
  CloseHandle(file);
  return ok && MoveFileExW(part.c_str(), target, MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
