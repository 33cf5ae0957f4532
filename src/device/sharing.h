// The phone's share sheet.
#pragma once

#include <memory>
#include <string>

namespace device {

class ShareSheet {
 public:
  // Null on a platform without one.
  static inline std::unique_ptr<ShareSheet> platform;

  virtual ~ShareSheet() = default;

  virtual void Share(const std::string& text, const std::string& url, const std::string& imagePath) = 0;
};

}  // namespace device
