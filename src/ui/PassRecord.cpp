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

// "\0QP1": no text written by an earlier version starts with a NUL byte.
constexpr std::array<int8_t, 4> kMarker{0, 'Q', 'P', '1'};
constexpr size_t kHeader = kMarker.size() + crypto_secretbox_NONCEBYTES;

void initSodium() {
  if (sodium_init() < 0) throw GameError("libsodium cannot start");
}

// Serialises making the key file between the slots of the process.
std::mutex& keyMutex() {
  static std::mutex* m = new std::mutex();
  return *m;
}

PassRecord::Key readKey(const std::filesystem::path& file) {
  std::optional<Bytes> data = readWholeFile(file);
  if (!data) throw GameError("cannot read the password key file");
  if (data->size() != PassRecord::kKeySize) throw GameError("the password key file is not a key");
  PassRecord::Key key{};
  std::memcpy(key.data(), data->data(), key.size());
  sodium_memzero(data->data(), data->size());
  return key;
}

// Writes a new key beside the file and links it in place: another slot or process that made
// one first wins, and nobody ever sees a half-written key.
void makeKey(const std::filesystem::path& file) {
  makeFolders(file.parent_path());
  PassRecord::Key key{};
  randombytes_buf(key.data(), key.size());
  std::filesystem::path tmp = file;
  tmp += ".new" + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0)
    throw GameError(std::string("cannot make the password key file: ") + std::strerror(errno));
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
  initSodium();
  std::lock_guard<std::mutex> g(keyMutex());
  std::filesystem::path file = keyFile();
  std::error_code ec;
  if (create && !std::filesystem::exists(file, ec)) makeKey(file);
  return readKey(file);
}

bool PassRecord::isSealed(const Bytes& record) {
  return record.size() >= kMarker.size() &&
         std::equal(kMarker.begin(), kMarker.end(), record.begin());
}

Bytes PassRecord::seal(const std::string& password, const Key& key) {
  initSodium();
  Bytes out(kHeader + crypto_secretbox_MACBYTES + password.size());
  auto* p = reinterpret_cast<unsigned char*>(out.data());
  std::memcpy(p, kMarker.data(), kMarker.size());
  unsigned char* nonce = p + kMarker.size();
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(p + kHeader, reinterpret_cast<const unsigned char*>(password.data()),
                        password.size(), nonce, key.data());
  return out;
}

std::optional<std::string> PassRecord::open(const Bytes& record, const Key& key) {
  initSodium();
  if (!isSealed(record) || record.size() < kHeader + crypto_secretbox_MACBYTES) return std::nullopt;
  const auto* p = reinterpret_cast<const unsigned char*>(record.data());
  std::string clear(record.size() - kHeader - crypto_secretbox_MACBYTES, '\0');
  if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(clear.data()), p + kHeader,
                                 record.size() - kHeader, p + kMarker.size(), key.data()) != 0)
    return std::nullopt;
  return clear;
}

void PassRecord::save(const std::string& password) {
  guard("PassRecord.save", [&] {
    Key key = userKey(true);
    Bytes sealed = seal(password, key);
    sodium_memzero(key.data(), key.size());
    RMS::saveRMS(kRecord, sealed);
  });
}

std::string PassRecord::load() {
  std::optional<Bytes> record = RMS::loadRMS(kRecord);
  if (!record) return "";
  if (!isSealed(*record)) {
    // Written in the clear by an earlier version.
    std::string plain = decodeUtf8(*record);
    sodium_memzero(record->data(), record->size());
    save(plain);
    return plain;
  }
  std::optional<std::string> clear;
  guard("PassRecord.load", [&] {
    Key key = userKey(false);
    clear = open(*record, key);
    sodium_memzero(key.data(), key.size());
    if (!clear) throw GameError("the password record does not open under the user's key");
  });
  return clear.value_or("");
}

}  // namespace qel
