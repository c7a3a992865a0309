#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "common/run_log.h"

// Standard output and error become two pipes; a thread for each copies what comes through
// to the console the program had (when it had one) and to the log. A crash first lets them
// copy what is in the pipes, then writes its report to both itself: the exception, and the
// stack walked from where it happened, each frame as module+offset and, where the module
// carries its symbol table, the function.

namespace {

HANDLE logFile = INVALID_HANDLE_VALUE;
HANDLE console[2] = {INVALID_HANDLE_VALUE, INVALID_HANDLE_VALUE};
HANDLE readEnds[2] = {nullptr, nullptr};
HANDLE copiers[2] = {nullptr, nullptr};
CRITICAL_SECTION writing;
volatile LONG crashing = 0;

bool usable(HANDLE h) { return h && h != INVALID_HANDLE_VALUE; }

void writeAll(HANDLE h, const char* data, DWORD size) {
  while (size > 0 && usable(h)) {
    DWORD n = 0;
    if (!WriteFile(h, data, size, &n, nullptr) || n == 0) return;
    data += n;
    size -= n;
  }
}

// To the console of the stream and to the log, one piece at a time.
void record(int stream, const char* data, DWORD size) {
  EnterCriticalSection(&writing);
  writeAll(console[stream], data, size);
  writeAll(logFile, data, size);
  LeaveCriticalSection(&writing);
}

void report(const std::string& text) { record(1, text.data(), DWORD(text.size())); }

DWORD WINAPI copy(void* which) {
  const int stream = int(reinterpret_cast<INT_PTR>(which));
  char buffer[8192];
  DWORD n = 0;
  while (ReadFile(readEnds[stream], buffer, sizeof buffer, &n, nullptr) && n > 0) record(stream, buffer, n);
  return 0;
}

// Closes the program's ends of the pipes and lets the copiers write down what is left in
// them, for at most two seconds.
void letTheCopiersFinish() {
  std::fflush(stdout);
  std::fflush(stderr);
  _close(1);
  _close(2);
  if (copiers[0] && copiers[1]) WaitForMultipleObjects(2, copiers, TRUE, 2000);
}

// The function of a module at `rva`, from the COFF symbol table the module's file carries
// (the build's programs and libraries do; a stripped one has none): the nearest function
// symbol below it, and how far past its start.
std::string functionAt(const std::wstring& file, DWORD64 rva) {
  HANDLE f = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (!usable(f)) return {};
  LARGE_INTEGER size{};
  std::vector<unsigned char> data;
  if (GetFileSizeEx(f, &size) && size.QuadPart < (256 << 20)) {
    data.resize(std::size_t(size.QuadPart));
    DWORD n = 0;
    if (!ReadFile(f, data.data(), DWORD(data.size()), &n, nullptr) || n != data.size()) data.clear();
  }
  CloseHandle(f);
  auto fits = [&](std::size_t at, std::size_t bytes) { return at + bytes <= data.size(); };
  if (!fits(0, sizeof(IMAGE_DOS_HEADER))) return {};
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(data.data());
  if (!fits(std::size_t(dos->e_lfanew), sizeof(IMAGE_NT_HEADERS64))) return {};
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(data.data() + dos->e_lfanew);
  const IMAGE_FILE_HEADER& header = nt->FileHeader;
  const std::size_t sectionsAt = std::size_t(dos->e_lfanew) + offsetof(IMAGE_NT_HEADERS64, OptionalHeader) + header.SizeOfOptionalHeader;
  const std::size_t symbolsAt = header.PointerToSymbolTable;
  const std::size_t count = header.NumberOfSymbols;
  if (symbolsAt == 0 || !fits(sectionsAt, header.NumberOfSections * sizeof(IMAGE_SECTION_HEADER)) ||
      !fits(symbolsAt, count * IMAGE_SIZEOF_SYMBOL + 4)) {
    return {};
  }
  const auto* sections = reinterpret_cast<const IMAGE_SECTION_HEADER*>(data.data() + sectionsAt);
  const std::size_t stringsAt = symbolsAt + count * IMAGE_SIZEOF_SYMBOL;
  DWORD64 best = 0;
  std::string name;
  for (std::size_t i = 0; i < count; ++i) {
    IMAGE_SYMBOL symbol;
    std::memcpy(&symbol, data.data() + symbolsAt + i * IMAGE_SIZEOF_SYMBOL, sizeof symbol);
    const int section = symbol.SectionNumber;
    if (section > 0 && section <= header.NumberOfSections && ISFCN(symbol.Type)) {
      const DWORD64 start = sections[section - 1].VirtualAddress + DWORD64(symbol.Value);
      if (start <= rva && start >= best) {
        best = start;
        if (symbol.N.Name.Short != 0) {
          name.assign(reinterpret_cast<const char*>(symbol.N.ShortName), strnlen(reinterpret_cast<const char*>(symbol.N.ShortName), 8));
        } else if (fits(stringsAt + symbol.N.Name.Long, 1)) {
          const char* text = reinterpret_cast<const char*>(data.data() + stringsAt + symbol.N.Name.Long);
          name.assign(text, strnlen(text, data.size() - stringsAt - symbol.N.Name.Long));
        }
      }
    }
    i += symbol.NumberOfAuxSymbols;
  }
  if (name.empty()) return {};
  char offset[32];
  std::snprintf(offset, sizeof offset, "+0x%llx", static_cast<unsigned long long>(rva - best));
  return name + offset;
}

// "module+0xOFFSET (function+0xOFFSET)" for an address in the program.
std::string describe(DWORD64 address) {
  HMODULE module = nullptr;
  char line[160];
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          reinterpret_cast<LPCWSTR>(address), &module)) {
    std::snprintf(line, sizeof line, "0x%llx", static_cast<unsigned long long>(address));
    return line;
  }
  wchar_t path[MAX_PATH];
  const DWORD n = GetModuleFileNameW(module, path, MAX_PATH);
  const std::wstring file(path, n);
  const std::wstring base = file.substr(file.find_last_of(L"\\/") + 1);
  std::string moduleName;
  for (wchar_t c : base) moduleName += c < 128 ? char(c) : '?';
  const DWORD64 rva = address - reinterpret_cast<DWORD64>(module);
  std::snprintf(line, sizeof line, "%s+0x%llx", moduleName.c_str(), static_cast<unsigned long long>(rva));
  const std::string function = functionAt(file, rva);
  return function.empty() ? std::string(line) : std::string(line) + " (" + function + ")";
}

void writeStack(CONTEXT context) {
  report("orvanta: the stack when it crashed:\n");
  for (int frame = 0; frame < 64 && context.Rip; ++frame) {
    report("  " + describe(context.Rip) + "\n");
    DWORD64 imageBase = 0;
    PRUNTIME_FUNCTION function = RtlLookupFunctionEntry(context.Rip, &imageBase, nullptr);
    if (!function) {  // a leaf function: its caller's address is on top of the stack
      if (!context.Rsp) break;
      context.Rip = *reinterpret_cast<DWORD64*>(context.Rsp);
      context.Rsp += 8;
      continue;
    }
    void* handlerData = nullptr;
    DWORD64 establisher = 0;
    RtlVirtualUnwind(UNW_FLAG_NHANDLER, imageBase, context.Rip, function, &context, &handlerData, &establisher, nullptr);
  }
}

const char* exceptionName(DWORD code) {
  switch (code) {
    case EXCEPTION_ACCESS_VIOLATION: return "an invalid memory access";
    case EXCEPTION_STACK_OVERFLOW: return "a stack overflow";
    case EXCEPTION_ILLEGAL_INSTRUCTION: return "an illegal instruction";
    case EXCEPTION_INT_DIVIDE_BY_ZERO: return "a division by zero";
    default: return "an exception nobody handled";
  }
}

// Reports one crash (the first, should a report crash too) and ends the program.
[[noreturn]] void crash(const std::string& reason, const CONTEXT& context, UINT exitCode) {
  if (InterlockedExchange(&crashing, 1) == 0) {
    letTheCopiersFinish();
    report("\norvanta: crashed: " + reason + "\n");
    writeStack(context);
    if (usable(logFile)) FlushFileBuffers(logFile);
  }
  TerminateProcess(GetCurrentProcess(), exitCode);
  for (;;) Sleep(INFINITE);
}

LONG WINAPI onUnhandledException(EXCEPTION_POINTERS* pointers) {
  const DWORD code = pointers->ExceptionRecord->ExceptionCode;
  char reason[96];
  std::snprintf(reason, sizeof reason, "exception 0x%08lx, %s", static_cast<unsigned long>(code), exceptionName(code));
  crash(reason, *pointers->ContextRecord, code);
}

[[noreturn]] void crashHere(const std::string& reason) {
  CONTEXT context{};
  RtlCaptureContext(&context);
  crash(reason, context, 3);
}

void onTerminate() {
  std::string reason = "an exception nobody caught";
  if (const std::exception_ptr thrown = std::current_exception()) {
    try {
      std::rethrow_exception(thrown);
    } catch (const std::exception& e) {
      reason += std::string(": ") + e.what();
    } catch (...) {
    }
  }
  crashHere(reason);
}

void onAbort(int) { crashHere("SIGABRT, the program aborted"); }

}  // namespace

std::filesystem::path startRunLog() {
  InitializeCriticalSection(&writing);
  SetUnhandledExceptionFilter(onUnhandledException);
  std::set_terminate(onTerminate);
  std::signal(SIGABRT, onAbort);
  // The stack overflow's report needs some stack of its own.
  ULONG reserve = 64 * 1024;
  SetThreadStackGuarantee(&reserve);

  const std::filesystem::path path = freshRunLogFile();
  if (path.empty()) return {};
  logFile = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  HANDLE writeEnds[2] = {nullptr, nullptr};
  if (!usable(logFile) || !CreatePipe(&readEnds[0], &writeEnds[0], nullptr, 0) ||
      !CreatePipe(&readEnds[1], &writeEnds[1], nullptr, 0)) {
    std::fprintf(stderr, "orvanta: cannot write the log %s (error %lu): this run keeps none\n", path.string().c_str(),
                 GetLastError());
    return {};
  }
  std::fflush(stdout);
  std::fflush(stderr);
  // Copies of the console's handles: moving the streams onto the pipes closes the originals.
  for (int stream = 0; stream < 2; ++stream) {
    const HANDLE original = GetStdHandle(stream == 0 ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (usable(original)) {
      DuplicateHandle(GetCurrentProcess(), original, GetCurrentProcess(), &console[stream], 0, FALSE, DUPLICATE_SAME_ACCESS);
    }
  }
  for (int stream = 0; stream < 2; ++stream) {
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(writeEnds[stream]), _O_BINARY);
    _dup2(fd, stream + 1);
    _close(fd);
    SetStdHandle(stream == 0 ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(stream + 1)));
    copiers[stream] = CreateThread(nullptr, 0, copy, reinterpret_cast<void*>(INT_PTR(stream)), 0, nullptr);
  }
  // Every line reaches the log as it is written, not when a buffer fills.
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  std::setvbuf(stderr, nullptr, _IONBF, 0);
  std::atexit(letTheCopiersFinish);
  return path;
}
