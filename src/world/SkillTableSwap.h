#pragma once
// The hand-over from one skill class table to the next. Every skill blob read makes new skill
// objects, and a skill holds its template weakly, so a skill kept from the table before loses
// its template once that table is dropped. Used while the caller still holds the previous table,
// a swap finds for each kept skill the new table's skill of the same template id and point
// (level).
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/MyVector.h"

namespace qel {

class NClass;
class Skill;
class SkillTemplate;

// The hand-over from the class table a skill blob replaced to the one it read.
class SkillTableSwap {
 public:
  // `current`: the table read, by class id; it outlives the swap.
  explicit SkillTableSwap(const std::vector<std::shared_ptr<NClass>>& current);

  // The current table's skill of the kept skill's template id and point; none for none, for a
  // skill without a template, or when the current table has no such template or level.
  std::shared_ptr<Skill> counterpart(const std::shared_ptr<Skill>& kept) const;
  // The current table's class of the kept class's id, or none.
  std::shared_ptr<NClass> counterpart(const std::shared_ptr<NClass>& kept) const;

  void rebind(std::shared_ptr<Skill>& kept) const { kept = counterpart(kept); }
  // Each entry by its counterpart; the entries without one leave the list.
  void rebind(MyVector<std::shared_ptr<Skill>>& list) const;

 private:
  const std::vector<std::shared_ptr<NClass>>& current_;
  std::unordered_map<int, std::shared_ptr<SkillTemplate>> templates_;  // the current, by id
};

}  // namespace qel
