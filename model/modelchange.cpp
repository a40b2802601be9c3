#include "model/modelchange.h"

#include <utility>

#include "common/globalstate.h"
#include "model/globalmodel.h"

namespace vek {
namespace {

ModelChangeListener& Listener() {
  static ModelChangeListener listener;
  return listener;
}

void ResetListener() { Listener() = nullptr; }
[[maybe_unused]] const bool kListenerReset = RegisterStateReset(&ResetListener);

}  // namespace

void SetModelChangeListener(ModelChangeListener listener) { Listener() = std::move(listener); }

void ModelChanged(ModelChange kind) { ModelChanged(Model(), kind); }

void ModelChanged(TModel& m, ModelChange kind) {
  // The results beside the model are no longer those of the model as it stands.
  if (kind == ModelChange::Edit) {
    m.Modified = 1;
    m.AnalysisPassed = 0;
  }
  if (&m == &Model() && Listener()) Listener()(kind);
}

void ModelSaved() { Model().Modified = 0; }

}  // namespace vek
