#include "ui/PassRecord.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include "platform/Files.h"
#include "platform/GameError.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/RMS.h"

namespace qel {

namespace {

// "\0QP2": the account and the password; "\0QP1", of an earlier version: the password alone. No
// text written in the clear by an earlier version starts with a NUL byte.
constexpr std::array<int8_t, 4> kMarker{0, 'Q', 'P', '2'};
constexpr std::array<int8_t, 4> kMarkerEarlier{0, 'Q', 'P', '1'};
constexpr size_t kHeader = kMarker.size() + crypto_secretbox_NONCEBYTES;
// The sealed text: the account's byte count (32 bits, big-endian), the account, the password.
constexpr size_t kAccountLength = 4;

bool startsWith(const Bytes& record, const std::array<int8_t, 4>& marker) {
  return record.size() >= marker.size() && std::equal(marker.begin(), marker.end(), record.begin());
}

void initSodium() {
  if (sodium_init() < 0) throw GameError("libsodium cannot start");
}

// Serialises making the key file between the slots of the process.
std::mutex& keyMutex() {
  static std::mutex* m = new std::mutex();
  return *m;
}

PassRecord::Key readKey(const std::filesystem::path& file) {
  // A larger file is refused unread, with a line giving its size.
  std::optional<Bytes> data = readWholeFile(file, PassRecord::kKeySize);
  if (!data) throw GameError("cannot read the password key file");
  if (data->size() != PassRecord::kKeySize) throw GameError("the password key file is not a key");
  PassRecord::Key key{};
  std::memcpy(key.data(), data->data(), key.size());
  sodium_memzero(data->data(), data->size());
  return key;
}

// Writes a new key beside the file and links it in place: another slot or process that made
// one first wins, and nobody ever sees a half-written key. The new file gets a name of its own,
// made exclusively, so that nothing planted under a name beside the key is ever written through.
void makeKey(const std::filesystem::path& file) {
  makeFolders(file.parent_path());
  std::string tmp = file.string() + ".newXXXXXX";
  int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0)
    throw GameError(std::string("cannot make the password key file: ") + std::strerror(errno));
  PassRecord::Key key{};
  randombytes_buf(key.data(), key.size());
  bool ok = ::fchmod(fd, 0600) == 0 &&
            ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) &&
            ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  sodium_memzero(key.data(), key.size());
  if (ok && ::link(tmp.c_str(), file.c_str()) != 0 && errno != EEXIST) ok = false;
  ::unlink(tmp.c_str());
  if (!ok) throw GameError("cannot write the password key file");
}

}  // namespace

std::filesystem::path PassRecord::keyFile() {
  return homeDir() / "Qel" / kKeyFile;
}

PassRecord::Key PassRecord::userKey(bool create) {
  std::lock_guard<std::mutex> g(keyMutex());
  std::filesystem::path file = keyFile();
  // Read once per key file: saves and loads under a slot lock touch no file for it.
  static auto* known = new std::optional<std::pair<std::string, Key>>();
  if (*known && (*known)->first == file.string()) return (*known)->second;
  std::error_code ec;
  if (create && !std::filesystem::exists(file, ec)) {
    initSodium();
    makeKey(file);
  }
  Key key = readKey(file);
  *known = std::make_pair(file.string(), key);
  return key;
}

void PassRecord::preloadKey() {
  std::error_code ec;
  if (std::filesystem::exists(keyFile(), ec))
    guard("PassRecord.preloadKey", [] { userKey(false); });
}

bool PassRecord::isSealed(const Bytes& record) {
  return startsWith(record, kMarker) || startsWith(record, kMarkerEarlier);
}

Bytes PassRecord::seal(const std::string& account, const std::string& password, const Key& key) {
  initSodium();
  std::string clear(kAccountLength, '\0');
  uint32_t n = static_cast<uint32_t>(account.size());
  for (size_t i = 0; i < kAccountLength; ++i)
    clear[i] = static_cast<char>(n >> (8 * (kAccountLength - 1 - i)));
  clear += account;
  clear += password;
  Bytes out(kHeader + crypto_secretbox_MACBYTES + clear.size());
  auto* p = reinterpret_cast<unsigned char*>(out.data());
  std::memcpy(p, kMarker.data(), kMarker.size());
  unsigned char* nonce = p + kMarker.size();
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(p + kHeader, reinterpret_cast<const unsigned char*>(clear.data()),
                        clear.size(), nonce, key.data());
  sodium_memzero(clear.data(), clear.size());
  return out;
}

std::optional<PassRecord::Sealed> PassRecord::open(const Bytes& record, const Key& key) {
  initSodium();
  if (!isSealed(record) || record.size() < kHeader + crypto_secretbox_MACBYTES) return std::nullopt;
  const auto* p = reinterpret_cast<const unsigned char*>(record.data());
  std::string clear(record.size() - kHeader - crypto_secretbox_MACBYTES, '\0');
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(clear.data()), p + kHeader,
                                 record.size() - kHeader, p + kMarker.size(), key.data()) != 0)
    return std::nullopt;
  Sealed out;
  if (!startsWith(record, kMarker)) {
    out.password = std::move(clear);
    return out;
  }
  if (clear.size() < kAccountLength) return std::nullopt;
  size_t n = 0;
  for (size_t i = 0; i < kAccountLength; ++i) n = (n << 8) | static_cast<unsigned char>(clear[i]);
  if (n > clear.size() - kAccountLength) {
    sodium_memzero(clear.data(), clear.size());
    return std::nullopt;
  }
  out.account = clear.substr(kAccountLength, n);
  out.password = clear.substr(kAccountLength + n);
  sodium_memzero(clear.data(), clear.size());
  return out;
}

void PassRecord::save(const std::string& account, const std::string& password) {
  guard("PassRecord.save", [&] {
    Key key = userKey(true);
    Bytes sealed = seal(account, password, key);
    sodium_memzero(key.data(), key.size());
    RMS::saveRMS(kRecord, sealed);
  });
}

std::string PassRecord::load(const std::string& account) {
  std::optional<Bytes> record = RMS::loadRMS(kRecord);
  if (!record) return "";
  if (!isSealed(*record)) {
    // Written in the clear by an earlier version.
    std::string plain = decodeUtf8(*record);
    sodium_memzero(record->data(), record->size());
    save(account, plain);
    return plain;
  }
  std::optional<Sealed> opened;
  bool ok = guard("PassRecord.load", [&] {
    Key key = userKey(false);
    opened = open(*record, key);
    sodium_memzero(key.data(), key.size());
    if (!opened) throw GameError("the password record does not open under the user's key");
    // The pair was torn between its two writes: the password is another account's.
    if (opened->account && *opened->account != account)
      throw GameError("the password record belongs to another account");
  });
  if (!ok) return "";
  // Sealed by an earlier version without its account.
  if (!opened->account) save(account, opened->password);
  return opened->password;
}

}  // namespace qel
