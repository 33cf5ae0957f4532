#include "server/service.h"

#include <random>

#include "engine/io/log.h"

namespace server {

Service::Service(const std::filesystem::path& folder, std::optional<uint64_t> seed)
    : context_{.folder = folder,
               .db = engine::OpenWorkingCopy(folder / "server.db", ""),
               // With the clock mixed in, a restarted run does not deal the same keys again.
               .random = engine::RandomSource((seed ? *seed : std::random_device()()) ^ engine::clock::Now()),
               .seeded = seed.has_value()},
      routes_(AllRoutes()) {
  context_.db.ExecuteScript("PRAGMA foreign_keys = ON; PRAGMA secure_delete = ON; PRAGMA busy_timeout = 2000");
  engine::Transaction transaction(context_.db);
  for (const std::string& sql : routes_.tables) context_.db.ExecuteScript(sql);
  transaction.Commit();
}

Reply Service::Handle(std::string_view path, std::string_view encodedForm, std::string origin) {
  std::scoped_lock lock(mutex_);
  Refusal refusal;
  try {
    const auto route = routes_.handlers.find(path);
    if (route == routes_.handlers.end()) Refuse(Status::NotFound, "no such path");
    Request request(context_, std::move(origin), encodedForm);
    engine::Transaction transaction(context_.db);
    Reply reply = route->second(request);
    transaction.Commit();
    return reply;
  } catch (const Refusal& thrown) {
    refusal = thrown;
  } catch (const std::exception& error) {
    refusal = {Status::Fault, error.what()};
  }
  const bool fault = refusal.status == Status::Fault;
  engine::Log(fault ? engine::LogLevel::Error : engine::LogLevel::Info,
              fmt::format("server: {}: {}", path, refusal.reason));
  return Reply("text/plain", fault ? "server fault" : refusal.reason, refusal.status);
}

}  // namespace server
