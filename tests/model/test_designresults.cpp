#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "common/resultrecords.h"
#include "model/designresults.h"
#include "tests/support/scratch.h"

namespace vek {
namespace {

using rec::TDesignResultRec;

// Record k of a small file: every field the summary holds differs from record to record and from
// station to station, and a few fields beyond it are set so that the whole record is compared.
std::unique_ptr<TDesignResultRec> Record(int k) {
  auto r = std::make_unique<TDesignResultRec>();
  r->MemberNumber = static_cast<std::int16_t>(10 + k);
  r->StationCount = static_cast<std::int16_t>(3 + k);
  r->MemberKind = static_cast<std::uint8_t>(k % 2);
  r->Weight = 0.25f * static_cast<float>(k + 1);
  for (int s = 0; s < rec::kMaxStations; ++s) {
    const auto i = static_cast<std::size_t>(s);
    r->ValueA[i] = static_cast<float>(100 * k + s);
    r->ValueB[i] = -static_cast<float>(100 * k + s) / 4;
    r->Stations[i].OverallMark = static_cast<std::uint8_t>((s + k) % 2);
    r->Stations[i].WebMark = static_cast<std::uint8_t>((s + k) % 3 != 0);
    r->Stations[i].FlangeMark = static_cast<std::uint8_t>(s % 4 != k % 4);
    r->Stations[i].LocalMark = 7;  // beside the marks the summary reads
    r->Stations[i].AllChecksMark = 9;
    r->Force(s + 1, 1, 2) = static_cast<float>(s) * 1.5f;
  }
  r->SetName(2, 3).Set("TH 5");
  return r;
}

void ExpectSameSummary(const rec::TDesignResultSummary& a, const rec::TDesignResultSummary& b) {
  EXPECT_EQ(a.MemberNumber, b.MemberNumber);
  EXPECT_EQ(a.StationCount, b.StationCount);
  EXPECT_EQ(a.MemberKind, b.MemberKind);
  EXPECT_EQ(a.Weight, b.Weight);
  for (std::size_t s = 0; s < rec::kMaxStations; ++s) {
    EXPECT_EQ(a.ValueA[s], b.ValueA[s]) << s;
    EXPECT_EQ(a.ValueB[s], b.ValueB[s]) << s;
    EXPECT_EQ(a.OverallMark[s], b.OverallMark[s]) << s;
    EXPECT_EQ(a.WebMark[s], b.WebMark[s]) << s;
    EXPECT_EQ(a.FlangeMark[s], b.FlangeMark[s]) << s;
  }
}

class DesignResults : public ::testing::Test {
 protected:
  // A design result file of `count` records.
  std::string WriteFile(int count) {
    rec::RecordFileWriter<TDesignResultRec> w;
    for (int k = 0; k < count; ++k) w.Add(*Record(k));
    const std::string path = dir.File("frame.pt");
    w.Commit(path);
    return path;
  }
  testsupport::ScratchDir dir;
};

TEST_F(DesignResults, ReadAsTheFileHoldsThemRecordBySummaryAndNumber) {
  const TDesignResults results = TDesignResults::ReadFile(WriteFile(3));
  ASSERT_EQ(results.size(), 3u);
  for (std::size_t k = 0; k < 3; ++k) {
    const auto expected = Record(static_cast<int>(k));
    // The summary and the number come from the bytes before the record is decoded, and agree
    // with the decoded record.
    EXPECT_EQ(results.MemberNumber(k), expected->MemberNumber);
    ExpectSameSummary(results.Summary(k), rec::SummaryOf(*expected));
    EXPECT_TRUE(results[k] == *expected) << k;
    ExpectSameSummary(results.Summary(k), rec::SummaryOf(*expected));
  }
  std::vector<int> numbers;
  for (const TDesignResultRec& r : results) numbers.push_back(r.MemberNumber);
  EXPECT_EQ(numbers, (std::vector<int>{10, 11, 12}));

  const TDesignResults none = TDesignResults::ReadFile(WriteFile(0));
  EXPECT_TRUE(none.empty());
}

TEST_F(DesignResults, CopiesAndChangesKeepToTheirOwnRecords) {
  TDesignResults a = TDesignResults::ReadFile(WriteFile(3));
  TDesignResults b = a;
  b[1].MemberNumber = 42;
  b[1].ValueA[0] = 5000;
  EXPECT_EQ(a[1].MemberNumber, 11);
  EXPECT_EQ(b.MemberNumber(1), 42);
  EXPECT_EQ(b.Summary(1).ValueA[0], 5000);
  EXPECT_EQ(a.Summary(1).ValueA[0], 100);

  // A record added after the file's is empty, also where the file had one before a shrink.
  b.resize(2);
  b.resize(4);
  ASSERT_EQ(b.size(), 4u);
  EXPECT_EQ(b.MemberNumber(2), 0);
  EXPECT_EQ(b[3].StationCount, 0);
  EXPECT_EQ(b.MemberNumber(1), 42);
  b.emplace_back().MemberNumber = 7;
  b.push_back(*Record(5));
  EXPECT_EQ(b.MemberNumber(4), 7);
  EXPECT_EQ(b[5].MemberNumber, 15);

  a = b;
  EXPECT_EQ(a.size(), 6u);
  EXPECT_EQ(a.MemberNumber(1), 42);
  b.clear();
  EXPECT_TRUE(b.empty());
  EXPECT_EQ(a[0].MemberNumber, 10);
}

TEST_F(DesignResults, RecordsComeFromTheFileAsItWasOpened) {
  const TDesignResults results = TDesignResults::ReadFile(WriteFile(3));
  WriteFile(1);  // the next run's file takes the name; the open one keeps its records
  ASSERT_EQ(results.size(), 3u);
  EXPECT_TRUE(results[2] == *Record(2));
  EXPECT_EQ(results.MemberNumber(1), 11);

  // A file cut short in place by another program: a record it no longer holds is refused, the
  // summaries read on opening stay.
  const std::string path = WriteFile(3);
  const TDesignResults cut = TDesignResults::ReadFile(path);
  std::filesystem::resize_file(path, rec::kDesignResultRecSize);
  EXPECT_TRUE(cut[0] == *Record(0));
  EXPECT_THROW(cut[1], rec::RecordFileError);
  ExpectSameSummary(cut.Summary(2), rec::SummaryOf(*Record(2)));
}

TEST_F(DesignResults, AFileOfPartRecordsOrNoneIsRefused) {
  const std::string path = WriteFile(2);
  std::filesystem::resize_file(path, rec::kDesignResultRecSize * 2 - 1);
  EXPECT_THROW(TDesignResults::ReadFile(path), rec::RecordFileError);
  EXPECT_THROW(TDesignResults::ReadFile(dir.File("missing.pt")), rec::RecordFileError);
  EXPECT_THROW(TDesignResults::ReadFile(dir.Path().string()), rec::RecordFileError);
}

}  // namespace
}  // namespace vek
