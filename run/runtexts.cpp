#include "run/runtexts.h"

#include <stdexcept>
#include <string_view>

#include "common/runlog.h"

namespace vek {

namespace {

struct BannerRow {
  std::string_view vietnamese;
  std::string_view english;
};

// Rows 53 to 56: the program, its holder, the postal address, the telephone and fax numbers.
constexpr BannerRow kBanner[] = {
    {"    CHUONG TRINH PHAN TICH VA THIET KE KHUNG THEP VEK",
     "      VEK-STRUCTURAL ANALYSIS AND DESIGN FABRICATE STEEL FRAME"},
    {"    DON VI GIU BAN QUYEN: NHOM PHAT TRIEN CHUONG TRINH VEK",
     "    COPYRIGHT HOLDER: THE VEK DEVELOPMENT TEAM"},
    {"    DIA CHI: XEM TAI LIEU HUONG DAN SU DUNG CHUONG TRINH",
     "    ADDRESS: SEE THE PROGRAM'S USER GUIDE"},
    {"    DIEN THOAI, FAX: XEM TAI LIEU HUONG DAN SU DUNG CHUONG TRINH",
     "    TELEPHONE, FAX: SEE THE PROGRAM'S USER GUIDE"},
};

}  // namespace

std::string GetRunText(std::uint8_t column, std::uint16_t row) {
  if (row >= kRunTextRows)
    throw std::out_of_range("run text row " + std::to_string(row) + " is outside 0..99");
  if (column >= kRunTextColumns)
    throw std::out_of_range("run text column " + std::to_string(column) + " is outside 0..2");
  if (row < kRunBannerFirstRow || row > kRunBannerLastRow || column == 0) return {};
  const BannerRow& r = kBanner[row - kRunBannerFirstRow];
  return std::string(column == kRunTextVietnamese ? r.vietnamese : r.english);
}

void LogRunBanner() {
  for (std::uint16_t row = kRunBannerFirstRow; row <= kRunBannerLastRow; ++row)
    AddRunReportLine(3, GetRunText(kRunTextVietnamese, row));
}

}  // namespace vek
