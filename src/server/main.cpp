// felimoor-server: the local server on its own, so that two profiles can meet.
#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <csignal>

#include "engine/io/files.h"
#include "engine/io/folder_lock.h"
#include "engine/io/log.h"
#include "server/icons.h"
#include "server/listener.h"
#include "server/service.h"

int main(int argc, char** argv) {
  std::string folder;
  int port = 0;
  bool verbose = false;
  CLI::App cli("Felimoor's game server, for this machine only.", "felimoor-server");
  cli.add_option("--data-dir", folder, "Where the accounts are kept")->type_name("DIR")->required();
  cli.add_option("--port", port, "The port on 127.0.0.1 (default: any free one)")->check(CLI::Range(0, 65535));
  cli.add_flag("--verbose", verbose, "Log refused requests");
  cli.failure_message(
      [](const CLI::App*, const CLI::Error& error) { return fmt::format("felimoor-server: {}\n", error.what()); });
  // A bad option or --help returns from main here, before the folder is locked.
  CLI11_PARSE(cli, argc, argv);
  if (verbose) engine::SetLogLevel(engine::LogLevel::Info);

  // Blocked before any thread starts, so that only the wait below receives them.
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGINT);
  sigaddset(&stops, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stops, nullptr);

  try {
    engine::RequireAssets();
    const engine::FolderLock lock(folder);
    server::Service service(folder);
    server::DrawIcons();
    // Declared last and so destroyed first: serving ends before the service it uses goes away, and
    // the folder's lock is let go after both.
    const server::Listener listener(service, port);
    fmt::print("{}\n", listener.url());
    // Output to a pipe is buffered, so without this a program waiting for the address would not
    // get it while the server runs.
    std::fflush(stdout);
    int signal = 0;
    // Either signal ends the wait. Leaving the block then runs the destructors, and main returns
    // 0.
    sigwait(&stops, &signal);
  } catch (const std::exception& error) {
    fmt::print(stderr, "felimoor-server: {}\n", error.what());
    return 1;
  }
}
