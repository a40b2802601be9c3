// What every shared library of the system shares with its host: the export mark, the host
// services and the attach entry.
//
// A library holds its own copy of the foundation and asks its host for nothing at load time. What
// it needs of the host program (the message box, the run log and the folder of the main program)
// the host lends it for one use through the library's attach entry:
//
//   VekAttachHost(&services);   // before the first call of the use
//   ... calls of the library's entries ...
//   VekAttachHost(nullptr);     // at the end of the use
//
// Between the two the library's messages, questions, run log and diagnostic lines (the reasons the
// system gives for a file it cannot write) and the files it makes go to the host's callbacks, it finds its files in the
// host's program folder and the hand-over file of the host's run in the folder the host names;
// detached (or never attached) it writes its messages to standard error, answers every question
// with No, drops its run log lines, writes its diagnostic lines to standard error and finds the
// folder of the running executable. A null callback drops what it would take.
// The library copies the folder texts; the callbacks and their context must stay valid until the
// host detaches. A message that begins "#id:" and the Vietnamese text of id in the host's tables
// is shown with the text of id in the host's language in place of that text (common/idtext.h).
#pragma once

#include <stddef.h>

// Marks a definition as an entry of its library (the libraries compile with hidden visibility;
// the version script of each library lists the same names).
#define VEK_ABI_EXPORT __attribute__((visibility("default")))

// Turns an entry's name into its text for dlsym; the entry must be declared.
#define VEK_ABI_ENTRY_NAME(entry) (static_cast<void>(sizeof(&(entry))), #entry)

extern "C" {

struct VekJointVerdict;  // abi/veklketdll.h

// The services a host lends a library. Texts are UTF-8 and null-terminated.
//
// The struct grows by fields appended at its end, never otherwise: a host fills `size` with the
// size of the struct as it was built (sizeof), and a library uses only the fields that size
// covers (VEK_HOST_HAS), taking every other as null, so that a host built with an older header
// and a library built with a newer one (or the other way round) work together. A size smaller
// than the first field's end covers no field.
struct VekHostServices {
  unsigned long size;  // sizeof(VekHostServices) as the host was built
  void* context;                                          // handed back to both callbacks
  void (*showMessage)(void* context, const char* text);   // a message box with OK
  unsigned char (*askYesNo)(void* context, const char* text);  // 1 yes, 0 no
  const char* programDir;  // the folder of the main program, without a trailing '/'
  void (*addRunLogLine)(void* context, const char* line);  // a line of the run log, formatted
  // The folder of the hand-over file "vekin.sys" of the host's run, without a trailing '/';
  // null: the program folder.
  const char* handOverDir;
  void (*addDiagnostic)(void* context, const char* line);  // a line of the diagnostic log
  // A message box whose one button has the caption given (a text, or "#id:text" with a text id
  // of the host's tables); null shows the message through showMessage.
  void (*showMessageWithButton)(void* context, const char* text, const char* button);
  // A file the library is making whole (common/platform/files.h, FileMadeHook): told before it
  // takes its name (stage 0: open, 1: its bytes final) and once it has it (stage 2), with the
  // name it takes and the file open as `fd`, so that the host keeps account of it as of its own
  // (a run's journal). Returns 0, else the system's error number of an account that could not be
  // kept: the library's write then fails. Null: the host keeps no account.
  int (*fileMade)(void* context, const char* path, int fd, int stage);
  // A joint the connection calculation did not pass, as a value (abi/veklketdll.h), told once its
  // results are written, in their order. Null: the host takes none.
  void (*jointVerdict)(void* context, const VekJointVerdict* verdict);
  // The folder of the host's run, held open by the host (a descriptor of the process): the files
  // the library makes, replaces or removes beside the model of the hand-over file are reached
  // through it, never through the folder's name (common/platform/files.h, RunFilesBesideModel).
  // Null: no run holds one.
  const int* runFolder;
  // A file the library begins to make whole (common/platform/files.h, WriteFaultForFile): the
  // host counts it among the files of its run and returns the system's error number its write is
  // to fail with as a test has it find the disk full, else 0. Null: the library counts its own.
  int (*writeFault)(void* context, const char* path);
  // A file of the host's run folder the library opened to read (common/platform/files.h,
  // CheckFileRead), open as `fd`: the host, which keeps account of every file its run made, the
  // library's too, returns 0 where it is the file the run made at that name (or the run made none
  // of that name), else the system's error number the read fails with, the reason in its
  // diagnostic log. Null: the library asks its own account.
  int (*fileRead)(void* context, const char* path, int fd);
};

// Whether the services `host` lends cover the field `field` (its size reaches the field's end).
#define VEK_HOST_HAS(host, field)                                  \
  ((host)->size >= offsetof(VekHostServices, field) + sizeof((host)->field))

// The attach entry of a library that shows messages or reads files beside the main program.
// Null detaches.
void VekAttachHost(const VekHostServices* host);

}  // extern "C"

namespace vek::abi {

using AttachHostFn = decltype(&VekAttachHost);
inline constexpr const char* kAttachHost = VEK_ABI_ENTRY_NAME(VekAttachHost);

}  // namespace vek::abi
