// libVeklketDLL.so, the connection calculation, loaded by name for the connection step of a run.
// The run lends it its message box and program folder (VekAttachHost, abi/libraryhost.h; the
// library finds the model through "vekin.sys" there), then calls GanTenFileDLL and
// DocSoDoVELKDLL, and when that read succeeded SuLySoLieu and TinhToanLienKet. The calculation
// leaves the connection results ".con" beside the model, and tells the host each joint it did not
// pass (VekHostServices::jointVerdict) in the order of ".con".
#pragma once

#include "abi/libraryhost.h"

extern "C" {

// A joint the calculation did not pass. The texts are valid during the call only.
struct VekJointVerdict {
  int node;            // its node
  int code;            // its type (column bases 22 to 25)
  int status;          // 1 not satisfied, 2 not computed
  const char* factor;  // its k as ".con" writes it ("1.018"; status 1)
  // The check that governs (status 1), or why it is not computed (status 2), as the
  // calculation's failure value (common/jointfailure.h: JointPart, JointCause; 0 for none) with
  // the values that go with it, as written.
  int part;
  int cause;
  int valueCount;
  const char* const* values;
};

void GanTenFileDLL();             // take the model's file names
unsigned char DocSoDoVELKDLL();   // read the connection input ".vel"; 1 read, 0 not
void SuLySoLieu();                // prepare the data
void TinhToanLienKet();           // compute the connections, write ".con"

}  // extern "C"

namespace vek::abi::veklketdll {

inline constexpr const char* kLibrary = "VeklketDLL";

using StepFn = decltype(&GanTenFileDLL);
using ReadFn = decltype(&DocSoDoVELKDLL);

inline constexpr const char* kAssignFiles = VEK_ABI_ENTRY_NAME(GanTenFileDLL);
inline constexpr const char* kRead = VEK_ABI_ENTRY_NAME(DocSoDoVELKDLL);
inline constexpr const char* kPrepare = VEK_ABI_ENTRY_NAME(SuLySoLieu);
inline constexpr const char* kCalculate = VEK_ABI_ENTRY_NAME(TinhToanLienKet);

inline constexpr const char* kExports[] = {kAssignFiles, kRead, kPrepare, kCalculate, kAttachHost};

}  // namespace vek::abi::veklketdll
