// Opens a URL with the phone's app for its scheme.
#pragma once

#include "foundation/android/android_base.h"

namespace Halv::Android {

class UrlScheme : public AndroidBase<UrlScheme> {
 public:
  std::string ClassName() const override { return "com.halvenor.utility.UrlScheme"; }

  // `add` is escaped and joined to the URL. The plugin answers with a message to the object, if one is given.
  static void Open(const std::string& url, std::string_view add, engine::Target sceneNode,
                   const std::string& methodName);
};

}  // namespace Halv::Android
