// The run texts: the table of bilingual texts from which the run takes the banner lines that
// open every run log.
#pragma once
#include <cstdint>
#include <string>

namespace vek {

// The table has rows 0 to 99 and columns 0 to 2: column 1 Vietnamese, column 2 English. The run
// reads only the banner rows of column 1; every other cell is empty.
inline constexpr std::uint16_t kRunTextRows = 100;
inline constexpr std::uint8_t kRunTextColumns = 3;
inline constexpr std::uint8_t kRunTextVietnamese = 1;
inline constexpr std::uint8_t kRunTextEnglish = 2;
inline constexpr std::uint16_t kRunBannerFirstRow = 53;
inline constexpr std::uint16_t kRunBannerLastRow = 56;

// The cell (row, column) of the table. A row of 100 or more or a column of 3 or more throws
// std::out_of_range.
std::string GetRunText(std::uint8_t column, std::uint16_t row);

// Logs the banner rows 53 to 56 of column 1 as plain lines (kind 3), whatever the user language.
void LogRunBanner();

}  // namespace vek
