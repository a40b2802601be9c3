// The one change path of the program: whatever edits the model, its selection or the way it is
// shown reports it here once, with the kind of change, when the edit is done. The path keeps the
// model's Modified mark and tells the one listener, which the main window installs: it repaints
// the views and refreshes the editing tool window once per report. Commands and dialogs never
// repaint, refresh or mark the model themselves.
#pragma once
#include <cstdint>
#include <functional>

namespace vek {

enum class ModelChange : std::uint8_t {
  Edit,       // the model's data changed: it is marked modified and no longer analysed (its
              // results are an older model's), the views and tools follow
  Selection,  // what is selected changed: the views and the tool window follow
  View,       // only how the model is shown changed: the views are repainted
};

// The listener (one at a time; nullptr: none, as in tests of a single dialog).
using ModelChangeListener = std::function<void(ModelChange)>;
void SetModelChangeListener(ModelChangeListener listener);

struct TModel;

// Reports a change: an Edit marks the model modified and clears its analysed mark
// (AnalysisPassed); then the listener hears of it.
void ModelChanged(ModelChange kind = ModelChange::Edit);
// The same for model m, the program's model or a working copy that is to take its place: a
// working copy is only marked (it is reported when it has taken the place).
void ModelChanged(TModel& m, ModelChange kind = ModelChange::Edit);

// The model was written to its file (or read from it): no longer modified.
void ModelSaved();

}  // namespace vek
