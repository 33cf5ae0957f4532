/*
 * Builds the server's route table by passing one Routes object through each family's function in
 * turn. The functions are declared here instead of in headers, so their definitions must stay
 * outside any anonymous namespace to link.
 */
#include "server/routes.h"

namespace server {

// A new family needs a call below as well: declared alone, it still links, but its paths are never
// added.
void AddAccountPaths(Routes& routes);
void AddBackupPaths(Routes& routes);
void AddFriendPaths(Routes& routes);
void AddHistoryPaths(Routes& routes);
void AddNoticePaths(Routes& routes);
void AddPurchasePaths(Routes& routes);
void AddDailyPaths(Routes& routes);
void AddInstallRewardPaths(Routes& routes);
void AddPromotionPaths(Routes& routes);
void AddEventPaths(Routes& routes);
void AddRankingPaths(Routes& routes);
void AddPresentPaths(Routes& routes);
void AddTransferPaths(Routes& routes);

Routes AllRoutes() {
  Routes routes;
  AddAccountPaths(routes);
  AddBackupPaths(routes);
  AddFriendPaths(routes);
  AddHistoryPaths(routes);
  AddNoticePaths(routes);
  AddPurchasePaths(routes);
  AddDailyPaths(routes);
  AddInstallRewardPaths(routes);
  AddPromotionPaths(routes);
  AddEventPaths(routes);
  AddRankingPaths(routes);
  AddPresentPaths(routes);
  AddTransferPaths(routes);
  return routes;
}

}  // namespace server
