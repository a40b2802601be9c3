// Texts that code shows by id and that carry their Vietnamese text with them, for what may be
// shown before a program has loaded its text table.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vek {

// The text of an id in the current table, or `otherwise` when the table has none.
std::string TextOr(std::int32_t id, std::string_view otherwise);

// A text that code shows by its id, with the Vietnamese text it carries for TextOr.
struct IdText {
  std::int32_t id;
  const char* vietnamese;
};
inline std::string TextOf(const IdText& t) { return TextOr(t.id, t.vietnamese); }

}  // namespace vek
