#include "common/ui/untransobj.h"

namespace vek {

TXXForm::TXXForm(std::string name)
    : Name(std::move(name)), SelfEntry(std::make_unique<TXXComponent>(Name)) {}

TXXComponent& TXXForm::Add(std::unique_ptr<TXXComponent> c) {
  items_.push_back(std::move(c));
  return *items_.back();
}

TXXComponent* TXXForm::FindByName(const std::string& name) const {
  for (const auto& c : items_)
    if (c->Name == name) return c.get();
  return nullptr;
}

TXXForm& TXXForms::Add(std::unique_ptr<TXXForm> f) {
  items_.push_back(std::move(f));
  return *items_.back();
}

TXXForm* TXXForms::FindByName(const std::string& name) const {
  for (const auto& f : items_)
    if (f->Name == name) return f.get();
  return nullptr;
}

}  // namespace vek
