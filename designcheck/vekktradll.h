// The interface of the design-check library libVEKKTRADLL.so as its host sees it. The host opens
// the library by its file name in the program folder, finds the entries with dlsym and calls the
// steps in this order in every design pass:
//   DocTepTinCauHinhDLL, DocSoDoKetCauDLL, ToHopNoiLucThanhDLL, ToHopChuyenViDLL,
//   ToHopPhanLucDLL, and with design or check chosen DocSoLieuThietKeKiemTraDLL,
//   ThietKeKiemTraCauKienDLL, LuuTruKetQuaDLL, TimTietDienDLL;
// then the five flag functions knclsdx, odttsdx, odcbsdx, Dxsdx, dysdx. KiemTraSoDoDLL empties the
// structure lists; the host does not call it.
//
// A step that fails throws (a std::exception; catch it around each call). No entry returns an
// error code. The first step resets everything the library holds, so a library that stays loaded
// between passes starts every pass clean.
//
// AttachHostDLL, called once after opening the library and before the first step, hands the
// library the host's message sink (messages of the steps go to it; without it they go to standard
// error) and the host's program folder (where "vekin.sys" lies; without it the folder of the
// running program). Passing null leaves the library's own.
#pragma once

namespace vek {
class MessageSink;
}

extern "C" {

void DocTepTinCauHinhDLL();
void DocSoDoKetCauDLL();
void ToHopNoiLucThanhDLL();
void ToHopChuyenViDLL();
void ToHopPhanLucDLL();
void DocSoLieuThietKeKiemTraDLL();
void ThietKeKiemTraCauKienDLL();
void LuuTruKetQuaDLL();
void TimTietDienDLL();
void KiemTraSoDoDLL();

// Each returns one byte: 0 false, 1 true. A flag is true only when its check ran in this pass and
// held: a pass that checked no position, or no displacement against a given limit, reports that
// check false.
unsigned char knclsdx();  // strength of every treated position satisfied
unsigned char odttsdx();  // overall stability satisfied
unsigned char odcbsdx();  // local stability satisfied
unsigned char Dxsdx();    // horizontal node displacements within the allowed value
unsigned char dysdx();    // vertical node displacements within the allowed value

void AttachHostDLL(vek::MessageSink* sink, const char* programDir);
}

// Types of the entries for dlsym.
using VekStepProc = void (*)();
using VekFlagFunc = unsigned char (*)();
using VekAttachHostProc = void (*)(vek::MessageSink*, const char*);
