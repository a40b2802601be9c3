// The rolled I-section rows agree with their own dimensions: A, Ix, Wx, Sx, Iy and Wy worked out
// from h, b, s, t and the radii (tests/support/rolledsection.h) within 2 % of the row (every row
// of the series keeps within 1.2 %), and the row's own moduli and radii of gyration with its
// moments of inertia within 1.5 % (Wx = 2 Ix/h, Wy = 2 Iy/b, i = sqrt(I/A)). A mistyped value
// leaves its row or borrows the next row's.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string_view>

#include "designcheck/steeltables.h"
#include "tests/support/rolledsection.h"

namespace vek::dc {
namespace {

void ExpectWithin(double given, double worked, double percent, const char* what,
                  std::string_view row) {
  EXPECT_LE(std::fabs(given - worked), percent / 100 * std::fabs(worked))
      << "I" << row << " " << what << ": " << given << " in the row, " << worked << " worked out";
}

TEST(RolledSectionRows, AgreeWithTheirDimensions) {
  for (const RolledSectionRow& r : BuiltInRolledSections()) {
    const auto w = testsupport::RolledFromDimensions(r.h, r.b, r.d, r.t, r.R, r.r);
    ExpectWithin(r.A, w.A, 2, "A", r.Name);
    ExpectWithin(r.Jx, w.Ix, 2, "Ix", r.Name);
    ExpectWithin(r.Wx, w.Wx, 2, "Wx", r.Name);
    ExpectWithin(r.Sx, w.Sx, 2, "Sx", r.Name);
    ExpectWithin(r.Jy, w.Iy, 2, "Iy", r.Name);
    ExpectWithin(r.Wy, w.Wy, 2, "Wy", r.Name);
    // h and b in mm, moduli in cm3, radii in cm.
    ExpectWithin(r.Wx, 2 * r.Jx / (r.h / 10), 1.5, "Wx = 2 Ix/h", r.Name);
    ExpectWithin(r.Wy, 2 * r.Jy / (r.b / 10), 1.5, "Wy = 2 Iy/b", r.Name);
    ExpectWithin(r.ix, std::sqrt(r.Jx / r.A), 1.5, "ix", r.Name);
    ExpectWithin(r.iy, std::sqrt(r.Jy / r.A), 1.5, "iy", r.Name);
  }
}

// The rows mended against the I-beam catalogue, by hand: I20 h 200, b 100, s 5.2, t 8.4 gives
// Ix 1840 (Wx 184 x 10 cm); I18a Wy = 2 x 114/10 = 22.8; I30 Sx 268; I36 A 61.9 (ix =
// sqrt(13380/61.9) = 14.70); I60 Ix = 2560 x 30 = 76800, listed 76806.
TEST(RolledSectionRows, MendedValues) {
  const auto& rows = BuiltInRolledSections();
  auto row = [&](std::string_view name) -> const RolledSectionRow& {
    for (const RolledSectionRow& r : rows)
      if (r.Name == name) return r;
    throw std::runtime_error("no row");
  };
  EXPECT_EQ(row("20").Jx, 1840);
  EXPECT_EQ(row("18a").Wy, 22.8);
  EXPECT_EQ(row("30").Sx, 268);
  EXPECT_EQ(row("36").A, 61.9);
  EXPECT_EQ(row("60").Jx, 76806);
}

}  // namespace
}  // namespace vek::dc
