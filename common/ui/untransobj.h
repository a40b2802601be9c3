// The translation map: which text properties of which components of which forms carry a text tag
// ("#id:default text"). Three levels of plain objects; each level owns what its list holds.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vek {

// One tagged property of a component: the property's name and the text id of its tag (0 when the
// digits of the tag are not a number).
struct TXXProperty {
  std::string PropName;
  std::int32_t TextId = 0;
};

// The tagged properties of one component, in the order its properties were scanned.
class TXXComponent {
 public:
  explicit TXXComponent(std::string name) : Name(std::move(name)) {}
  std::string Name;

  int Count() const { return static_cast<int>(props_.size()); }
  const TXXProperty& Items(int i) const { return props_.at(static_cast<std::size_t>(i)); }
  void Add(TXXProperty p) { props_.push_back(std::move(p)); }

 private:
  std::vector<TXXProperty> props_;
};

// One recorded form: its own tagged properties and an entry per tagged component it owns.
class TXXForm {
 public:
  explicit TXXForm(std::string name);
  std::string Name;
  std::unique_ptr<TXXComponent> SelfEntry;

  int Count() const { return static_cast<int>(items_.size()); }
  TXXComponent& Items(int i) const { return *items_.at(static_cast<std::size_t>(i)); }
  TXXComponent& Add(std::unique_ptr<TXXComponent> c);
  // The first entry whose name equals name exactly (case-sensitive), or nullptr.
  TXXComponent* FindByName(const std::string& name) const;

 private:
  std::vector<std::unique_ptr<TXXComponent>> items_;
};

// The map: one entry per recorded form.
class TXXForms {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  TXXForm& Items(int i) const { return *items_.at(static_cast<std::size_t>(i)); }
  TXXForm& Add(std::unique_ptr<TXXForm> f);
  TXXForm* FindByName(const std::string& name) const;

 private:
  std::vector<std::unique_ptr<TXXForm>> items_;
};

}  // namespace vek
