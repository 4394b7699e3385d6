#pragma once
// Rules the item-detail, clan and container cases share.

namespace qel {
class Char;
}

namespace qel::details {

// Plays the task effect (entry 21 of the effect table) once over the character; without that
// entry only the effect is left out.
void playTaskEffect(Char& c);

}  // namespace qel::details

namespace qel {
class ByteReader;
class Item;
}  // namespace qel

namespace qel::details {

// The option list of the item replies: entries (option template index, value) up to the end of
// the message, no count. A new list replaces the item's options first; a cut entry or an index
// outside the option table ends the list, the options read before it stay.
void readOptionList(Item& item, ByteReader& r);
// The counted option list of an item record: a count byte, then that many entries (option
// template index as an unsigned byte, value as an int). A new list replaces the item's options.
void readCountedOptions(Item& item, ByteReader& r);

}  // namespace qel::details
