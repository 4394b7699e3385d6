#pragma once
// The steps every item built from a server message shares: a fresh item with its UI type and
// position, its template by a signed 16-bit id (an id the table lacks leaves none, no failure),
// and the entry of a window item list. Each case reads the rest of its own record.
#include <memory>

namespace qel {

class ByteReader;
class Item;

// The steps every item built from a server message shares.
class ItemRecord {
 public:
  // A new item, every field at zero but its UI type and position.
  static std::shared_ptr<Item> fresh(int typeUI, int indexUI);
  // Reads a signed 16-bit template id and sets the item's template from the item template table.
  static void readTemplate(ByteReader& in, Item& item);
  // The item's template type; an item without template is a failure.
  static int type(const Item& item);
  // Whether a record carries an upgrade byte for the item: template type 0 to 15 or 34. An item
  // without template is a failure.
  static bool hasUpgrade(const Item& item);
  // One window list entry of a list of UI type typeUI: a fresh item is stored in slot first,
  // locked for UI types 7 and 9, then takes the position byte (0 to 255) and the template.
  static void readListEntry(ByteReader& in, std::shared_ptr<Item>& slot, int typeUI);
};

}  // namespace qel
