// The joint and drawing files of an older design beside a model whose run designs it anew.
//
// The joints (".con") are computed from a run's forces and sections (".th", ".tdt") and the
// drawing (".lke", ".dxf") from its joints and frame drawing data (".khu"): a run whose passes
// analyse the frame (TH), or that designs it from scratch, makes those anew, so that the joint and
// drawing files an earlier run left describe another design. A shop sent such a folder would build
// the older frame. Those files go before the run's connection step: the ones the run makes again
// are replaced by its own steps, the others are removed here (a drawing made without the joints
// then draws no older joint). They are removed beside the model while the run's journal keeps the
// earlier run's files (run/runjournal.h), so that a run that is cancelled, fails a
// step, is not saved or is killed puts them back with the rest of the earlier run's files.
#pragma once
#include <string>
#include <vector>

#include "model/globalmodel.h"

namespace vek {

// The extensions of the joint and drawing files (of the table of companion files) that a run of
// the model, once its analysis has ended, leaves of an earlier run's: none where the run designed
// nothing anew (no pass analysed the frame and the design did not start from scratch); else every
// one that its connection step (LK with an accepted analysis) or its drawing step (BV with an
// accepted analysis) will not make again. A ".dwg" (the drawing of an older release) is never made
// again: the drawing is saved as ".dxf".
std::vector<std::string> OlderDesignFileExtensions(const TModel& m);

// Removes the files OlderDesignFileExtensions names beside the model `m` (its DataFileName) and
// says in the run log which were removed, and which could not be, with the system's reason.
// Called once a run's analysis has ended without a failed step, before its connection step; only
// while the run's journal keeps the earlier run's files.
void RemoveOlderDesignFiles(const TModel& m);

// Texts of the run log (common/texts/*/18810-olderdesign.txt).
inline constexpr int kTextOlderDesignRemoved = 18810;    // %1 the files
inline constexpr int kTextOlderDesignStays = 18811;      // %1 the file, %2 the reason

}  // namespace vek
