// The commands of loads and combinations: the opening handlers of the Loads submenus and the
// commands of the Loads and Combinations menus and of their tool-window buttons. Each runs its
// dialog over the shell's window; the edit reports itself through the change path.
#pragma once
#include <span>

#include "common/ui/commandrows.h"

namespace vek {

// The rows of these commands (the order of the bars is app/commandtable.cpp's).
std::span<const CommandRow> LoadCommandRows();

void MnTaitrongClick();
void MnTTThanhClick();
void MnTohopClick();
void MnTruonghoptaiClick();
void MnDNTaiGioClick();
void MnDncauTrucClick();
void MnTTTLBTClick();
void MnTTTTClick();
void MnTTPBDClick();
void MnTTHTClick();
void MnTTNut_LucClick();
void MnTTNut_CVClick();
void MnTTGioClick();
void MnGanCauTrucClick();
void MnTTrongSanTuongClick();
void MnTenTHTClick();
void MnNhomTHTClick();
void MnNhapTHTClick();

}  // namespace vek
