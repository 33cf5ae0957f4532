#include "server/routes.h"

namespace server {

void AddAccountPaths(Routes& routes);
void AddBackupPaths(Routes& routes);
void AddHistoryPaths(Routes& routes);
void AddNoticePaths(Routes& routes);

Routes AllRoutes() {
  Routes routes;
  AddAccountPaths(routes);
  AddBackupPaths(routes);
  AddHistoryPaths(routes);
  AddNoticePaths(routes);
  return routes;
}

}  // namespace server
