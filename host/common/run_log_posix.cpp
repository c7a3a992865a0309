#include <execinfo.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "common/run_log.h"

// The copying is done by a process of its own, forked before anything else runs: it reads
// what the game writes (two pipes, standing in for standard output and error) and writes it
// to the console and the log. A crashing game cannot take down what it already wrote, and
// the crash report, written with nothing but write(2), reaches the log the same way.

namespace {

pid_t copier = -1;

void writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0 && fd >= 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    size -= std::size_t(n);
  }
}

void say(const char* text) { writeAll(STDERR_FILENO, text, std::strlen(text)); }

// Runs in the copier until both pipes are closed: by the game ending, or crashing. Should
// the game end while a program it started still holds them (a browser it opened), what is
// there is copied and the copier ends with the game.
[[noreturn]] void copyUntilTheGameEnds(int fromOut, int fromErr, int console[2], int log, pid_t game) {
  for (int s : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE}) signal(s, SIG_IGN);
  pollfd pipes[2] = {{fromOut, POLLIN, 0}, {fromErr, POLLIN, 0}};
  int open = 2;
  char buffer[8192];
  while (open > 0) {
    const bool gameGone = getppid() != game;
    const int ready = poll(pipes, 2, gameGone ? 0 : 500);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 && gameGone) break;
    for (int i = 0; i < 2 && ready > 0; ++i) {
      if (pipes[i].fd < 0 || !(pipes[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = read(pipes[i].fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        pipes[i].fd = -1;
        --open;
        continue;
      }
      writeAll(console[i], buffer, std::size_t(n));
      writeAll(log, buffer, std::size_t(n));
    }
  }
  _exit(0);
}

const char* signalName(int signal) {
  switch (signal) {
    case SIGSEGV: return "SIGSEGV, an invalid memory access";
    case SIGBUS: return "SIGBUS, an invalid memory access";
    case SIGILL: return "SIGILL, an illegal instruction";
    case SIGFPE: return "SIGFPE, an arithmetic fault";
    case SIGABRT: return "SIGABRT, the program aborted";
    default: return "a fatal signal";
  }
}

// Lets the copier write down what is in the pipes, for at most two seconds, before the
// program ends.
void letTheCopierFinish() {
  if (copier <= 0) return;
  close(STDOUT_FILENO);
  close(STDERR_FILENO);
  for (int waited = 0; waited < 200; ++waited) {
    if (waitpid(copier, nullptr, WNOHANG) != 0) return;
    const timespec tick{0, 10'000'000};
    nanosleep(&tick, nullptr);
  }
}

// The stack, then the copier's last copying; the program then ends with `signal`.
void writeStackAndEnd(int signal) {
  say("orvanta: the stack when it crashed:\n");
  void* frames[64];
  backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
  letTheCopierFinish();
  ::signal(signal, SIG_DFL);
  raise(signal);
}

void onFatalSignal(int signal) {
  say("\norvanta: crashed: ");
  say(signalName(signal));
  say("\n");
  writeStackAndEnd(signal);
}

void onTerminate() {
  say("\norvanta: crashed: an exception nobody caught");
  if (const std::exception_ptr thrown = std::current_exception()) {
    try {
      std::rethrow_exception(thrown);
    } catch (const std::exception& e) {
      say(": ");
      say(e.what());
    } catch (...) {
    }
  }
  say("\n");
  writeStackAndEnd(SIGABRT);
}

void startCrashReport() {
  // A stack of its own, so that a stack overflow can still be reported.
  static char alternate[64 * 1024];
  stack_t stack{};
  stack.ss_sp = alternate;
  stack.ss_size = sizeof alternate;
  sigaltstack(&stack, nullptr);
  void* warm[1];
  backtrace(warm, 1);  // loads what backtrace needs now, not in a crash
  struct sigaction action{};
  action.sa_handler = onFatalSignal;
  action.sa_flags = SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizers report a crash themselves, with more
  for (int s : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) sigaction(s, &action, nullptr);
#endif
  std::set_terminate(onTerminate);
}

}  // namespace

std::filesystem::path startRunLog() {
  startCrashReport();
  const std::filesystem::path path = freshRunLogFile();
  if (path.empty()) return {};
  const int log = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  int out[2], err[2];
  if (log < 0 || pipe2(out, O_CLOEXEC) != 0) {
    std::fprintf(stderr, "orvanta: cannot write the log %s (%s): this run keeps none\n", path.c_str(), std::strerror(errno));
    if (log >= 0) close(log);
    return {};
  }
  if (pipe2(err, O_CLOEXEC) != 0) {
    std::fprintf(stderr, "orvanta: cannot start the log (%s): this run keeps none\n", std::strerror(errno));
    close(out[0]);
    close(out[1]);
    close(log);
    return {};
  }
  std::fflush(stdout);
  std::fflush(stderr);
  int console[2] = {dup(STDOUT_FILENO), dup(STDERR_FILENO)};
  const pid_t game = getpid();
  copier = fork();
  if (copier == 0) {
    close(out[1]);
    close(err[1]);
    copyUntilTheGameEnds(out[0], err[0], console, log, game);
  }
  close(out[0]);
  close(err[0]);
  close(log);
  for (int fd : console) {
    if (fd >= 0) close(fd);
  }
  if (copier < 0) {
    std::fprintf(stderr, "orvanta: cannot start the log (%s): this run keeps none\n", std::strerror(errno));
    close(out[1]);
    close(err[1]);
    return {};
  }
  // From here on standard output and error are the pipes, for the programs the game starts too.
  dup2(out[1], STDOUT_FILENO);
  dup2(err[1], STDERR_FILENO);
  close(out[1]);
  close(err[1]);
  // A pipe would make standard output wait for a full buffer: each line goes as it is written.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  // Should the copier be gone, a line that cannot be written is lost, not the game.
  signal(SIGPIPE, SIG_IGN);
  std::atexit([] {
    std::fflush(stdout);
    std::fflush(stderr);
    letTheCopierFinish();
  });
  return path;
}
