/*
 * Carries each request from its path to a reply over one SQLite database. The constructor opens
 * the file, or falls back to memory, and has Prepare create the tables of all routes. Handle then
 * takes the lock, finds the handler, runs it in a transaction and commits, after which WriteOut
 * tries to bring a database held in memory back to disk. A refusal or another exception ends in an
 * error reply.
 */
#include "server/service.h"

#include <random>

#include "engine/io/files.h"
#include "engine/io/log.h"

namespace server {

namespace {

void Prepare(engine::Database& db, const Routes& routes) {
  // SQLite keeps foreign_keys per connection and ignores a change to it inside a transaction. So
  // this comes before the transaction and is repeated for each database opened; without it no
  // cascade would run.
  db.ExecuteScript("PRAGMA foreign_keys = ON; PRAGMA secure_delete = ON; PRAGMA busy_timeout = 2000");
  engine::Transaction transaction(db);
  for (const std::string& sql : routes.tables) db.ExecuteScript(sql);
  transaction.Commit();
}

}  // namespace

Service::Service(const std::filesystem::path& folder, std::optional<uint64_t> seed)
    : context_{.folder = folder,
               .db = engine::Database(":memory:"),
               // With the clock mixed in, a restarted run does not deal the same keys again.
               .random = engine::RandomSource((seed ? *seed : std::random_device()()) ^ engine::clock::Now()),
               .seeded = seed.has_value()},
      routes_(AllRoutes()) {
  // Declared outside the try so that the handler can tell a file that did not open from one that
  // opened but could not be prepared. The contents of the latter are carried over into memory.
  std::optional<engine::Database> opened;
  try {
    opened.emplace(engine::OpenWorkingCopy(File(), ""));
    Prepare(*opened, routes_);
    context_.db = std::move(*opened);
  } catch (const engine::DiskError& error) {
    // As the game does with its save: in memory until a request finds room, so that a full disk stops nothing.
    engine::LogError("server: {}", error.what());
    const std::string bytes = opened ? opened->Bytes() : "";
    if (!bytes.empty()) context_.db = engine::Database::FromBytes(bytes);
    Prepare(context_.db, routes_);
    // A file that is there but would not open is left alone.
    std::error_code unknown;
    // If it cannot be told whether the file exists, it counts as there, and WriteOut then never
    // writes over it.
    inMemory_ = opened || (!std::filesystem::exists(File(), unknown) && !unknown);
  }
}

std::filesystem::path Service::File() const { return context_.folder / "server.db"; }

void Service::WriteOut() {
  // A failed write leaves inMemory_ set, so the next request that succeeds tries again.
  if (!inMemory_ || !engine::WriteFile(File(), context_.db.Bytes())) return;
  try {
    engine::Database db = engine::OpenWorkingCopy(File(), "");
    Prepare(db, routes_);
    // Replaced only once the file's database is open and prepared; until then the one in memory
    // stays in use.
    context_.db = std::move(db);
    inMemory_ = false;
  } catch (const engine::DatabaseError& error) {
    engine::LogError("server: {}", error.what());
  }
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
    // The reply is returned only after the commit, so a commit that throws is answered as a fault
    // and not as a success.
    transaction.Commit();
    WriteOut();
    return reply;
  } catch (const Refusal& thrown) {
    refusal = thrown;
  } catch (const std::exception& error) {
    refusal = {Status::Fault, error.what()};
  }
  const bool fault = refusal.status == Status::Fault;
  engine::Log(fault ? engine::LogLevel::Error : engine::LogLevel::Info,
              fmt::format("server: {}: {}", path, refusal.reason));
  // The reason for a fault goes to the log alone; other refusals tell the caller theirs.
  return Reply("text/plain", fault ? "server fault" : refusal.reason, refusal.status);
}

}  // namespace server
