// Tells the server, once an installation, which link led a new player to the game.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/clock.h"
#include "engine/io/http.h"
#include "engine/scene/component.h"

namespace HV {

class InstallReferrer {
 public:
  using Pairs = engine::HttpForm;  // empty when the referrer has no query
  using Result = std::function<void(const std::string& referrer, int64_t click, int64_t begin, const Pairs& query)>;

  // One attempt is all there is: it counts as made before anything is known.
  static void Initialize(const std::string& generate_id);
  static void GetReferrer(Result result);
  static void Register(const std::string& generate_id, const std::string& referrer, int64_t click, int64_t begin);

  // Takes a local time.
  static int64_t ToUnixTime(const engine::DateTime& targetTime);

  // Kept in the preferences. The two times are in the plugin's own units.
  static bool IsRegistered();
  static void IsRegistered(bool value);
  static std::optional<std::string> Referrer();
  static void Referrer(const std::string& value);
  static int64_t Click();
  static void Click(int64_t value);
  static int64_t Begin();
  static void Begin(int64_t value);
  static Pairs Query();
  static void Query(const Pairs& value);

 private:
  static bool Store(const std::string& message);
};

// An object for the plugin to answer to. It goes with the answer.
class InstallReferrerReceiver : public engine::Component {
 public:
  using Handler = std::function<void(const std::string&)>;

  static void Create(const std::string& name, Handler onReceive);

  void OnReceive(const std::string& message);
  void Receive(engine::Message& message) override;

 private:
  Handler _onReceive;
};

}  // namespace HV
