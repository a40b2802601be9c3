// The recent-file list: up to four full paths of model files, the most recent first, kept in
// section Files of "Vekcfg.ini" as File1 to File4.
#pragma once
#include <string>
#include <vector>

namespace vek {

class TMRUList {
 public:
  static constexpr std::size_t kMaxItems = 4;

  const std::vector<std::string>& Items() const { return items_; }
  // Puts path first: a file already listed (by this path, or by another that leads to it through a
  // symbolic link) moves to the front under this path, a new one pushes the oldest out.
  void Add(const std::string& path);
  void Clear() { items_.clear(); }

  // Reads File1 to File4 of section Files in order, skipping empty values and entries that lead
  // to a file listed before them; a file that does not exist gives an empty list.
  void Load(const std::string& iniPath);
  // Writes section Files with one key per entry (keys beyond the entries are gone) and keeps the
  // file's other sections. False when the file cannot be written.
  bool Save(const std::string& iniPath) const;

 private:
  std::vector<std::string> items_;
};

// "Vekcfg.ini" in the user's configuration folder of the program (created when needed). Tests
// point it elsewhere; an empty text returns to the configuration folder.
std::string VekCfgPath();
void SetVekCfgPathOverride(const std::string& path);

}  // namespace vek
