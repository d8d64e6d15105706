// Xvfb started for a test, without a shell.
#include "Platform/Tests/Support/TestXServer.h"
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

// How long the server may take to accept clients, and to end.
#define TXS_START_MS 20000
#define TXS_STOP_MS 5000

CTestXServer::CTestXServer() {
  int aiPipe[2];
  if (pipe2(aiPipe, O_CLOEXEC) != 0) {
    txs_strWhy = std::string("no pipe: ") + strerror(errno);
    return;
  }
  // The server writes the display number it chose to this descriptor, a
  // copy of the pipe's end without the close-on-exec flag.
  const int iServerFd = aiPipe[1] == 3 ? 4 : 3;
  const std::string strFd = std::to_string(iServerFd);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, aiPipe[1], iServerFd);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  // The server gets the default signal handlers, not the engine's.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t ssAll, ssNone;
  sigfillset(&ssAll);
  sigemptyset(&ssNone);
  posix_spawnattr_setsigdefault(&attr, &ssAll);
  posix_spawnattr_setsigmask(&attr, &ssNone);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
  const char *apchArguments[] = {"Xvfb", "-displayfd", strFd.c_str(), "-screen", "0", "640x480x24",
                                 "-nolisten", "tcp", nullptr};
  const int iError = posix_spawnp(&txs_pid, "Xvfb", &fa, &attr, (char *const *)apchArguments, environ);
  posix_spawn_file_actions_destroy(&fa);
  posix_spawnattr_destroy(&attr);
  close(aiPipe[1]);
  if (iError != 0) {
    txs_pid = -1;
    close(aiPipe[0]);
    txs_strWhy = std::string("Xvfb cannot start (scripts/setup.sh installs it): ") + strerror(iError);
    return;
  }
  // The number and a line feed come once the server accepts clients; the
  // pipe ends without them when it fails.
  std::string strNumber;
  for (;;) {
    pollfd pfd = {aiPipe[0], POLLIN, 0};
    const int iReady = poll(&pfd, 1, TXS_START_MS);
    if (iReady < 0 && errno == EINTR) continue;
    char ach[16];
    const ssize_t ct = iReady > 0 ? read(aiPipe[0], ach, sizeof(ach)) : 0;
    if (ct < 0 && errno == EINTR) continue;
    if (ct <= 0) break;
    strNumber.append(ach, (size_t)ct);
    if (strNumber.find('\n') != std::string::npos) break;
  }
  close(aiPipe[0]);
  const size_t iEnd = strNumber.find('\n');
  if (iEnd == std::string::npos || iEnd == 0 || strNumber.find_first_not_of("0123456789") != iEnd) {
    txs_strWhy = "Xvfb gave no display number";
    Stop();
    return;
  }
  txs_strDisplay = ":" + strNumber.substr(0, iEnd);
}

CTestXServer::~CTestXServer() { Stop(); }

void CTestXServer::Stop(void) {
  if (txs_pid <= 0) return;
  kill(txs_pid, SIGTERM);
  for (int iWaited = 0;; iWaited += 10) {
    const pid_t pid = waitpid(txs_pid, nullptr, WNOHANG);
    if (pid == txs_pid || (pid < 0 && errno != EINTR)) break;
    if (iWaited >= TXS_STOP_MS) {
      kill(txs_pid, SIGKILL);
      waitpid(txs_pid, nullptr, 0);
      break;
    }
    usleep(10000);
  }
  txs_pid = -1;
  txs_strDisplay.clear();
}
