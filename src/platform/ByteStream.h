#pragma once
// Big-endian byte reader and writer, shared by protocol messages and records. Texts are written
// and read in the modified UTF-8 form with a 16-bit byte count. The reader throws GameError at the
// end of its data and on malformed text; it never allocates more than the bytes that remain.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Text.h"

namespace qel {

// The big-endian reader of a byte array.
class ByteReader {
 public:
  ByteReader() = default;
  explicit ByteReader(Bytes data) : data_(std::move(data)) {}
  ByteReader(const int8_t* p, size_t n) : data_(p, p + n) {}

  int8_t readByte();
  int readUnsignedByte();
  bool readBoolean();
  int16_t readShort();
  int readUnsignedShort();
  char16_t readChar();
  int32_t readInt();
  int64_t readLong();
  std::string readUTF();
  // Exactly n bytes (GameError when fewer remain or n is negative).
  Bytes readBytes(int64_t n);
  void readFully(int8_t* out, size_t n);
  // Up to n bytes into out; returns how many were taken (-1 at the end, as a stream read).
  int read(int8_t* out, int n);
  void skip(int64_t n);

  size_t available() const { return data_.size() - pos_; }
  size_t position() const { return pos_; }
  void setPosition(size_t pos);
  const Bytes& data() const { return data_; }

 private:
  void needBytes(size_t n) const;
  Bytes data_;
  size_t pos_ = 0;
};

// The big-endian writer into a growing byte array.
class ByteWriter {
 public:
  // The most bytes of a text field's encoded form (its byte count is 16 bits), and whether a
  // text fits in one.
  static constexpr size_t kMostUTFBytes = 65535;
  static bool fitsUTF(std::string_view text) { return modifiedUtf8Length(text) <= kMostUTFBytes; }

  void writeByte(int v) { data_.push_back(static_cast<int8_t>(v)); }
  void writeBoolean(bool v) { writeByte(v ? 1 : 0); }
  void writeShort(int v);
  void writeInt(int32_t v);
  void writeLong(int64_t v);
  // Throws GameError when the encoded text is longer than kMostUTFBytes.
  void writeUTF(std::string_view text);
  void write(const Bytes& bytes) { data_.insert(data_.end(), bytes.begin(), bytes.end()); }
  void write(const int8_t* p, size_t n) { data_.insert(data_.end(), p, p + n); }

  const Bytes& bytes() const { return data_; }
  Bytes take() { return std::move(data_); }
  size_t size() const { return data_.size(); }
  void clear() { data_.clear(); }

 private:
  Bytes data_;
};

}  // namespace qel
