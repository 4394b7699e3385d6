#include "platform/Log.h"

#include <cstdio>
#include <mutex>

namespace qel {

namespace {
std::mutex& logMutex() {
  static std::mutex m;
  return m;
}
std::string* g_out = nullptr;
std::string* g_err = nullptr;

// One line to the capture in force (read under the lock), else to the stream.
void writeLine(std::string* const& capture, std::FILE* stream, std::string_view line) {
  std::lock_guard<std::mutex> g(logMutex());
  if (capture) {
    capture->append(line).push_back('\n');
    return;
  }
  std::fwrite(line.data(), 1, line.size(), stream);
  std::fputc('\n', stream);
  std::fflush(stream);
}
}  // namespace

struct LogCapture::Impl {
  std::string out, err;
};

void printLine(std::string_view line) {
  writeLine(g_out, stdout, line);
}

void printErrLine(std::string_view line) {
  writeLine(g_err, stderr, line);
}

LogCapture::LogCapture() : impl_(new Impl) {
  std::lock_guard<std::mutex> g(logMutex());
  g_out = &impl_->out;
  g_err = &impl_->err;
}

LogCapture::~LogCapture() {
  {
    std::lock_guard<std::mutex> g(logMutex());
    g_out = nullptr;
    g_err = nullptr;
  }
  delete impl_;
}

std::string LogCapture::out() const {
  std::lock_guard<std::mutex> g(logMutex());
  return impl_->out;
}
std::string LogCapture::err() const {
  std::lock_guard<std::mutex> g(logMutex());
  return impl_->err;
}
bool LogCapture::outHas(std::string_view s) const {
  return out().find(s) != std::string::npos;
}
bool LogCapture::errHas(std::string_view s) const {
  return err().find(s) != std::string::npos;
}

}  // namespace qel
