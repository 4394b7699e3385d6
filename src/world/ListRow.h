#pragma once
// A row of the in-game screen's list windows (GameScr vList): a match, a ranking row.
namespace qel {

// A row of the in-game screen's list windows.
class ListRow {
 public:
  virtual ~ListRow() = default;
};

}  // namespace qel
