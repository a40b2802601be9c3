// The fixed lines of the run log, as the run writes them (the blanks are part of the lines).
#pragma once

#include "common/idtext.h"

namespace vek {

// The passes.
inline constexpr const char* kLogSolving = " + Tính toán nội lực.";
inline constexpr const char* kLogSolverError = " + Có lỗi khi tính toán nội lực.";
inline constexpr const char* kLogPassHeading = "Tính toán lần thứ ";
inline constexpr const char* kLogAnalysisDone = "          Hoàn thành phân tích tính toán       ";
inline constexpr const char* kLogPassesEndedAt = "        Hoàn thành phân tích cho lần lặp thứ ";
inline constexpr const char* kLogMorePasses = "   Cần tăng thêm số lần lặp để thoả mãn các điều kiện!";
inline constexpr const char* kLogAnalysisError = "          Có lỗi khi phân tích tính toán       ";

// Preparation.
inline constexpr const char* kLogConnectionInputError = " + Có lỗi khi ghi tệp số liệu liên kết.";
inline constexpr const char* kLogTransferError = " + Có lỗi khi chuyển số liệu...";
// Writing the frame drawing data of an accepted structure failed.
inline constexpr const char* kLogFrameDrawingError = " + Có lỗi khi ghi số liệu bản vẽ khung.";

// The connection step.
inline constexpr const char* kLogConnectionsHeading = "Tính toán liên kết.";
inline constexpr const char* kLogReadingConnectionScheme = " + Đọc sơ đồ liên kết.";
inline constexpr const char* kLogConnectionDataMissing = " + Thiếu số liệu để tính toán liên kết.";
inline constexpr const char* kLogCalculatingConnections = " + Tính toán liên kết...";
// The one line of the log in the language's text table (without diacritics in Vietnamese, as it
// always stood): TextOf(kLogConnectionSchemeError).
inline constexpr IdText kLogConnectionSchemeError{3193, " + Co loi khi doc so do lien ket."};
inline constexpr const char* kLogConnectionsDone = "          Hoàn thành tính toán liên kết       ";
inline constexpr const char* kLogConnectionsError = "          Có lỗi khi tính toán liên kết      ";

// The drawing step.
inline constexpr const char* kLogDrawingHeading = "Xuất bản vẽ sang Autocad.";
inline constexpr const char* kLogPreparingConnectionDrawing = " + Chuẩn bị số liệu vẽ liên kết";
inline constexpr const char* kLogConnectionDrawingSchemeError = " + Có lỗi khi đọc sơ đồ liên kết.";
inline constexpr const char* kLogConnectionDrawingSchemeRead = " + Đọc sơ đồ liên kết";
inline constexpr const char* kLogConnectionDrawingConvertError = " + Có lỗi khi chuyển số liệu vẽ liên kết.";
inline constexpr const char* kLogConnectionDrawingConverted = " + Chuyển số liệu vẽ liên kết";
inline constexpr const char* kLogDrawingDataMissing = " + Lỗi! Thiếu số liệu để xuất kết quả bản vẽ.";
inline constexpr const char* kLogDrawingDataError = " + Có lỗi khi đọc số liệu vẽ.";
inline constexpr const char* kLogDrawingDataRead = " + Đọc số liệu vẽ.";
inline constexpr const char* kLogDrawingOutputError = " + Có lỗi khi kết xuất sang bản vẽ.";
inline constexpr const char* kLogDrawingOutput = " + Đang kết xuất sang bản vẽ.";
inline constexpr const char* kLogDrawingSaved = " + Xuất sang bản vẽ autocad thành công .";
inline constexpr const char* kLogDrawingSaveError = " + Có lỗi khi xuất bản vẽ.";
inline constexpr const char* kLogDrawingDone = "          Hoàn thành xuất bản vẽ sang Autocad       ";
inline constexpr const char* kLogDrawingFailed = "          Có lỗi khi xuất bản vẽ sang Autocad      ";

// Readiness and the end of a run.
inline constexpr const char* kLogCheckingModel = "Kiểm tra file số liệu";
inline constexpr const char* kLogCancelled = "          Đã huỷ bỏ quá trình tính toán       ";

}  // namespace vek
