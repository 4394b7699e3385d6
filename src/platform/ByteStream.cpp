/*
 * Decodes values through a cursor over an owned array and encodes them by appending to a growing
 * one. Reads check the bytes left through needBytes before they touch the array, except read(),
 * which takes what there is. The unsigned and character reads reuse the signed ones and only
 * reinterpret their bits.
 */
#include "platform/ByteStream.h"

#include <cstring>

#include "platform/GameError.h"

namespace qel {

void ByteReader::needBytes(size_t n) const {
  // Compared with what is left, not as pos_ + n, which could wrap for a huge n.
  if (n > available()) throw EndOfDataError("end of data");
}

int8_t ByteReader::readByte() {
  needBytes(1);
  return data_[pos_++];
}

int ByteReader::readUnsignedByte() {
  return static_cast<uint8_t>(readByte());
}

bool ByteReader::readBoolean() {
  return readByte() != 0;
}

int16_t ByteReader::readShort() {
  needBytes(2);
  // The uint8_t casts stop sign extension: bytes 1 and -128 give 256 + 128 = 384, where a plain
  // -128 would set all the high bits.
  uint16_t v = static_cast<uint16_t>((static_cast<uint8_t>(data_[pos_]) << 8) |
                                     static_cast<uint8_t>(data_[pos_ + 1]));
  pos_ += 2;
  return static_cast<int16_t>(v);
}

int ByteReader::readUnsignedShort() {
  return static_cast<uint16_t>(readShort());
}

char16_t ByteReader::readChar() {
  return static_cast<char16_t>(readUnsignedShort());
}

int32_t ByteReader::readInt() {
  needBytes(4);
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(data_[pos_ + i]);
  pos_ += 4;
  return static_cast<int32_t>(v);
}

int64_t ByteReader::readLong() {
  needBytes(8);
  uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v = (v << 8) | static_cast<uint8_t>(data_[pos_ + i]);
  pos_ += 8;
  return static_cast<int64_t>(v);
}

// The count is in encoded bytes, not characters. If the text is cut short or decoding throws, the
// cursor stays just past the count.
std::string ByteReader::readUTF() {
  size_t n = static_cast<size_t>(readUnsignedShort());
  needBytes(n);
  std::string_view raw(reinterpret_cast<const char*>(data_.data() + pos_), n);
  std::string text = fromModifiedUtf8(raw);
  pos_ += n;
  return text;
}

Bytes ByteReader::readBytes(int64_t n) {
  if (n < 0) throw GameError("negative length " + std::to_string(n));
  needBytes(static_cast<size_t>(n));
  Bytes out(data_.begin() + static_cast<long>(pos_), data_.begin() + static_cast<long>(pos_ + n));
  pos_ += static_cast<size_t>(n);
  return out;
}

void ByteReader::readFully(int8_t* out, size_t n) {
  needBytes(n);
  if (n) std::memcpy(out, data_.data() + pos_, n);
  pos_ += n;
}

// A request for nothing returns 0 even at the end; -1 comes only when n is positive and no byte is
// left.
int ByteReader::read(int8_t* out, int n) {
  if (n <= 0) return 0;
  if (available() == 0) return -1;
  size_t k = std::min(static_cast<size_t>(n), available());
  std::memcpy(out, data_.data() + pos_, k);
  pos_ += k;
  return static_cast<int>(k);
}

void ByteReader::skip(int64_t n) {
  if (n <= 0) return;
  needBytes(static_cast<size_t>(n));
  pos_ += static_cast<size_t>(n);
}

void ByteReader::setPosition(size_t pos) {
  // A position equal to the size is allowed and means the end.
  if (pos > data_.size()) throw GameError("position beyond data");
  pos_ = pos;
}

// Keeps the low 16 bits, high byte first: 258 becomes 1, 2. Counts up to 65535 therefore survive
// and come back through readUnsignedShort.
void ByteWriter::writeShort(int v) {
  data_.push_back(static_cast<int8_t>(v >> 8));
  data_.push_back(static_cast<int8_t>(v));
}

void ByteWriter::writeInt(int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  for (int s = 24; s >= 0; s -= 8) data_.push_back(static_cast<int8_t>(u >> s));
}

void ByteWriter::writeLong(int64_t v) {
  uint64_t u = static_cast<uint64_t>(v);
  for (int s = 56; s >= 0; s -= 8) data_.push_back(static_cast<int8_t>(u >> s));
}

void ByteWriter::writeUTF(std::string_view text) {
  std::string m = toModifiedUtf8(text);
  // Checked before anything is appended, so a refused text leaves the bytes written so far
  // unchanged.
  if (m.size() > kMostUTFBytes)
    throw GameError("encoded string too long: " + std::to_string(m.size()) + " bytes");
  writeShort(static_cast<int>(m.size()));
  data_.insert(data_.end(), m.begin(), m.end());
}

}  // namespace qel
