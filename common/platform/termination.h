// What a program ended by a signal still does on its way out.
#pragma once
#include <signal.h>

namespace vek {

// The signals that end the program with its cleanups (CleanUpOnTermination).
inline constexpr int kTerminationSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGPIPE};

// The set of kTerminationSignals.
inline sigset_t TerminationSignalSet() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kTerminationSignals) sigaddset(&set, signal);
  return set;
}

// Holds back the termination signals in the calling thread while it lives: one on the way waits
// until what the cleanups undo is whole again.
class TerminationSignalsHeld {
 public:
  TerminationSignalsHeld() {
    const sigset_t block = TerminationSignalSet();
    ::pthread_sigmask(SIG_BLOCK, &block, &was_);
  }
  ~TerminationSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &was_, nullptr); }
  TerminationSignalsHeld(const TerminationSignalsHeld&) = delete;
  TerminationSignalsHeld& operator=(const TerminationSignalsHeld&) = delete;

 private:
  sigset_t was_;
};

// Work to do on the way out of a program ended by SIGTERM, SIGHUP, SIGINT or SIGPIPE (kill, a
// closed terminal, Ctrl-C, a closed pipe of its output): each of these signals that stands at its
// default gets a handler that runs every cleanup registered (in the order of registration, each
// once however often registered), then ends the process as the signal would have. A signal the
// program or its starter ignores (nohup) or handles otherwise is left as it is. The signals are
// looked at again with each registration, so that one set back to its default since (a child
// process) is covered too. A cleanup may only make calls that are safe in a signal handler.
// The model locks (common/modellock.h) and the held scratch folders (HeldScratchFolder of
// common/platform/process.h: the run folders, the result views' folder) go so. A cleanup
// registered `first` runs before those registered before it (a run's files are put back while
// its model is still locked). While the cleanups run, the other signals wait.
void CleanUpOnTermination(void (*cleanup)(), bool first = false);

// Where the cleanups run: a signal delivered to any other thread of the process is passed on to
// `thread` (CurrentThreadId; 0: wherever it is delivered). The thread whose work the cleanups undo
// (a journal of kept files, KeptFileSet of common/platform/filejournal.h) names itself, so that
// holding the signals in that thread (pthread_sigmask) holds them for the whole process.
void PassTerminationSignalsTo(long thread);
long CurrentThreadId();

// Where a test stops the program as a user or the system would: when the variable VEK_STOP_AT
// reads "point:SIGNAL" (SIGNAL one of INT, TERM, HUP, KILL, STOP) and `point` is this point's
// name, the process sends itself that signal here (to this thread; to the process where this
// thread holds the signal back; STOP pauses the whole process until a SIGCONT, so that a test can
// change what the run finds next). Nothing happens otherwise. A point the run comes to more than
// once (the frame solved in each pass) stops it the first time only, whichever copy of this code
// (the program's or a library's) comes to it: the process marks it reached in its environment
// (VEK_STOP_REACHED, its number). The variable is read when a run begins (ReadStopPointForRun,
// called by RunFilesBesideModel; the program's run, not a library lent it, forgets the mark:
// `anew`), else at the first stop point.
void StopPointForTests(const char* point);
void ReadStopPointForRun(bool anew = true);

}  // namespace vek
