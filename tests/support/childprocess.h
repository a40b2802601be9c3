// A piece of a test run in a child process (fork, no exec): as this user, or as another user and
// group where this process may switch (root), for the checks that need a second process or a
// second user. The child reports through its exit status.
#pragma once
#include <grp.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

namespace vek::testsupport {

// A user and a group that no account of a test machine uses, for the "other user" of a shared
// folder (numbers only: no account needs to exist).
inline constexpr uid_t kOtherUser = 47011;
inline constexpr gid_t kOtherGroup = 47012;
// A group the user of the files and the other user share (the "projects" group of a team).
inline constexpr gid_t kSharedGroup = 47013;

// Whether this process may act as another user (root).
inline bool CanSwitchUsers() { return ::geteuid() == 0; }

// The longest a child of a test may take (seconds): past it the child is ended, so that a test
// waiting on it never waits for ever.
inline constexpr unsigned kChildSeconds = 300;

// Sets the signals that end a process back to their defaults, as in a process started from an
// ordinary shell (a test started under nohup, or by a job runner, inherits some of them ignored).
inline void DefaultSignals() {
  for (const int s : {SIGTERM, SIGHUP, SIGINT, SIGPIPE, SIGALRM, SIGQUIT}) ::signal(s, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
}

// Waits for a child at most `seconds`, then kills it (SIGKILL) and reaps it. The wait status, or
// -1 when the child could not be waited for.
inline int WaitForChild(pid_t child, unsigned seconds = kChildSeconds) {
  int status = 0;
  for (unsigned tenths = 0; tenths < seconds * 10; ++tenths) {
    const pid_t r = ::waitpid(child, &status, WNOHANG);
    if (r == child) return status;
    if (r < 0) return -1;
    ::usleep(100000);
  }
  ::kill(child, SIGKILL);
  return ::waitpid(child, &status, 0) == child ? status : -1;
}

// Starts a child process that, with its signals at their defaults, runs `setup`, hands what it
// returned to this process (in `said`) and then waits until a signal ends it (end it with kill and
// reap it with WaitForChild). The child's number, or -1.
inline pid_t WaitingChild(const std::function<std::string()>& setup, std::string& said) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    DefaultSignals();
    ::alarm(kChildSeconds);
    const std::string text = setup() + "\n";
    if (::write(fds[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) ::_exit(1);
    for (;;) ::pause();
  }
  ::close(fds[1]);
  said.clear();
  char buffer[4096];
  for (ssize_t n; child > 0 && (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) {
    said.append(buffer, static_cast<std::size_t>(n));
    if (said.back() == '\n') break;
  }
  ::close(fds[0]);
  if (!said.empty()) said.pop_back();
  return child;
}

// Runs fn in a child process and gives its result (0 to 255), or -1 when the child ended
// otherwise (or took longer than kChildSeconds). With a user (CanSwitchUsers() only) the child
// first becomes that user, in group gid with the extra groups.
inline int InChild(const std::function<int()>& fn, uid_t uid = static_cast<uid_t>(-1),
                   gid_t gid = static_cast<gid_t>(-1), const std::vector<gid_t>& groups = {}) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (uid != static_cast<uid_t>(-1) &&
        (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(gid) != 0 ||
         ::setuid(uid) != 0))
      ::_exit(255);
    ::_exit(fn() & 0xff);
  }
  const int status = WaitForChild(child);
  if (status == -1 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace vek::testsupport
