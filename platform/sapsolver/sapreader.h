// Reader of the ".S2K" solver input.
#pragma once
#include <string_view>

#include "platform/sapsolver/sapmodel.h"

namespace sapsolver {

// Reads and checks a whole input (8-bit text, CR LF or LF) and resolves every reference.
// Throws InputError with the line number on the first fault.
Model ReadS2k(std::string_view bytes);

// The properties of a welded I section (I= replaces I33 and I22).
SectionProperties WeldedIProperties(const Section& s);

}  // namespace sapsolver
