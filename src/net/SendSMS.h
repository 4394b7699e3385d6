#pragma once
// The SMS sender, which the server can ask for: on this platform it sends nothing, shows nothing
// and reports nothing back.
#include <memory>
#include <string>

namespace qel {

class Command;

// The SMS sender, which sends nothing on this platform.
class SendSMS {
 public:
  // Returns at once; neither command is ever performed.
  static void send(const std::string& message, const std::string& address,
                   const std::shared_ptr<Command>& onSent,
                   const std::shared_ptr<Command>& onFailed);
};

}  // namespace qel
