// Member depth profiles and taper lines.
//
// After a design pass every element carries the sections the design-check library requires at its
// output stations (ResultSections). A continuous member is built as welded I plates whose web
// depth varies linearly: one straight taper over the whole member, or, for a member with a bar of
// two section changes, two straight tapers meeting at a break point. These routines gather the
// required sections onto the elements, make the plates uniform along each member, build the
// member's depth profile (required depth against distance along the member) and search the
// lightest taper (or pair of tapers) that covers it. The choice stays on the member (GeomIndexB
// and its flags for a straight taper, GeomIndexA and its flags for a break point) until
// ClearGeometryFlags.
//
// Points are TMemberPoint values of the member's own plane: Along from the start joint of its
// first element, Across a depth (0 on the member axis, where all Stations lie).
#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "run/analysismodel.h"

namespace vek {

// ---- Geometry -------------------------------------------------------------------------------

// The absolute shoelace area of the closed polygon through the points in order.
Extended PolygonArea(const std::vector<TMemberPoint>& points);

// The point where the line through a and b meets the line through r perpendicular to the line
// from p to q. With p, q the first and last stations and r a station, the point of the line ab
// at that station. Lines that do not meet (ab parallel to the normal) give r.
TMemberPoint IntersectWithNormal(const TMemberPoint& a, const TMemberPoint& b,
                                 const TMemberPoint& p, const TMemberPoint& q,
                                 const TMemberPoint& r);

// The distance between two points of the member plane.
Extended PointDistance(const TMemberPoint& p, const TMemberPoint& q);

// The area under the taper line from s (start) to e (end) over the member from s0 to s1 (the
// first and last stations): PolygonArea of s0, s1, e, s.
Extended QuadArea(const TMemberPoint& s0, const TMemberPoint& s1, const TMemberPoint& e,
                  const TMemberPoint& s);

// The area under the profile polyline: PolygonArea of the profile points, then s1 and s0.
Extended ProfileArea(const std::vector<TMemberPoint>& profile, const TMemberPoint& s1,
                     const TMemberPoint& s0);

// The depth of the line through s and e at the distance `along` (s's depth when the two points
// stand at one distance).
Extended LineDepthAt(const TMemberPoint& s, const TMemberPoint& e, Extended along);

// True when at every profile point the line through s and e lies no more than 0.00001 below it.
bool LineCoversProfile(const TMemberPoint& s, const TMemberPoint& e,
                       const std::vector<TMemberPoint>& profile);

// ---- Break-point search -----------------------------------------------------------------------

// The search of one member with two section changes: for every profile point, the left taper
// ending at it (Points[0], Points[1], Flag2) and the right taper starting at it (Points[2],
// Points[3], Flag1).
class TFindFoint {
 public:
  std::vector<TMemberPoint> Points;   // the profile's stations on the axis
  std::vector<TMemberPoint> Outline;  // the profile points
  std::vector<TPointGroup> Groups;    // one per profile point after SearchBreakPoints

  void LoadProfile(const std::vector<TMemberPoint>& profile);
  void SearchBreakPoints();
  // Fills one half of group i: the left half when `left`, else the right half.
  void FindSegment(std::size_t i, bool left, TPointGroup& group) const;
  // The taper from u to v covers the profile points a to b, and the area under it over that
  // stretch is not smaller than the profile's.
  bool SegmentValid(std::size_t a, std::size_t b, const TMemberPoint& u,
                    const TMemberPoint& v) const;
  // The line through u and v at every profile point a to b lies no more than 0.00001 below it.
  bool SegmentCoversProfile(std::size_t a, std::size_t b, const TMemberPoint& u,
                            const TMemberPoint& v) const;
};

// ---- The steps on the analysis model ------------------------------------------------------------

// Every element's ResultSections := the records of DesignedSections with its number, in file
// order; then UnifyMemberPlates.
void GatherResultSections(TTructure& model);

// Per member: the flange thickness and web thickness of every result section := the largest found
// among the member's result sections, and its flange width := the largest among the elements of
// its design width: the elements whose design type fixes the width ("KTK=3,<width>") each that
// width's, the others together. A continuous rafter of two design types that fix different widths
// keeps each; the analysis then takes the widths the check takes. Depths stay. A member without
// result sections on its first element is left alone.
void UnifyMemberPlates(TTructure& model);

// Fills each member's Stations and Profile from its elements' result sections. At a joint
// between two elements the larger depth counts (the next element's first result section takes
// it) and the joint stands once.
void BuildMemberProfiles(TTructure& model);

// Fills each member's Groups: the accepted straight taper lines through pairs of profile points,
// or, for a member with two section changes, the break-point search.
void BuildProfileGroups(TTructure& model);

// Chooses each member's lightest accepted taper (GeomIndexB, GeomFlagB1, GeomFlagB2) or break
// point (GeomIndexA, GeomFlagA1, GeomFlagA2); ties go to the one found later. Nothing is set
// when nothing was accepted.
void LocateSectionChange(TTructure& model);

// Clears the group flags and the four choice flags of every member; the indices stay.
void ClearGeometryFlags(TTructure& model);

// The largest SectionChangeCount among the member's elements (0 when none).
std::int32_t MemberSectionChangeCount(const TTructure& model, const TTotalFrame& member);

}  // namespace vek
