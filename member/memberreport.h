// The reports of the member design program: "Dam.kq" (beam) and "Cot.kq" (column) in the work
// folder, TCVN3 text with CR LF, fixed-width right-aligned fields (widths in bytes). The title,
// the code line and the rule, then for code 1 to 3 the member data and the result line of the
// code. Each report is written whole: to a temporary file renamed over the old one.
#pragma once
#include <string>

namespace vek::member {

inline constexpr const char* kBeamReportFile = "Dam.kq";
inline constexpr const char* kColumnReportFile = "Cot.kq";

// The report's bytes (TCVN3, CR LF) from Member and CodeIndex.
std::string BeamReportBytes();
std::string ColumnReportBytes();

// Write the report; ok false (after the message through ShowNotice) when it cannot be written.
// ReportFileName takes the file's name.
void WriteBeamReport(bool& ok);
void WriteColumnReport(bool& ok);

}  // namespace vek::member
