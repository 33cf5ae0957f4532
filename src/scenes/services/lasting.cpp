/*
 * Creates the services that have to survive a change of scene, each on a node marked by
 * AddLasting. BuildLastingServices adds them one after another under the root and ends with the
 * dialogs and the menu key.
 */
#include "core/main_manager.h"
#include "foundation/android/menu_button.h"
#include "foundation/net/halv_json_manager.h"
#include "scenes/services/services.h"
#include "services/ads/ad_components.h"
#include "services/ads/ad_manager.h"
#include "services/ads/admob_manager.h"
#include "services/analytics/affiliate_setting.h"
#include "services/analytics/firebase_manager.h"
#include "services/local_notification.h"

namespace scenes {
namespace {

// Each has a node of its own, because a singleton's copy takes its whole node with it.
void BuildMenuKey(engine::Node& root) {
  AddLasting(root, "AndroidManager").Add<Halvenor::Android::AndroidManager>();
  AddLasting(root, "DialogManager").Add<Halvenor::Android::Dialog::DialogManager>();
  // The dialog's two answers come back to this same node, under the method names given below. Both
  // node fields must therefore stay on it.
  auto& quit = AddLasting(root, "MenuKey").Add<Halvenor::Android::AndroidMenuButton>();
  quit.icon = Halvenor::Android::R::drawable::ic_dialog_info;
  quit.positiveSceneNode = quit.negativeSceneNode = quit.node();
  quit.positiveMethod = "Positive";
  quit.negativeMethod = "Negative";
}

}  // namespace

// The node is marked before it is returned, so whatever the caller adds is on a lasting node from
// the start. The tree owns it; callers get a reference.
engine::Node& AddLasting(engine::Node& root, std::string name) {
  engine::Node& node = root.AddChild(std::move(name));
  node.Add<Halv::DontDestroySceneNode>();
  return node;
}

void BuildLastingServices(engine::Node& root, MainManager& main) {
  AddLasting(root, "Halv.JsonManager").Add<Halv::JsonManager>();
  AddLasting(root, "AdManager").Add<Halv::Android::Ad::AdManager>();
  AddLasting(root, "AdmobManager").Add<AdmobManager>();
  // Of these services, this is the one that the main manager keeps a reference to.
  main.bannerAdCheck = AddLasting(root, "BannerAdCheck").Add<BannerAdCheck>();
  AddLasting(root, "FirebaseManager").Add<FirebaseManager>();
  AddLasting(root, "AffiliateSetting").Add<AffiliateSetting>();
  AddLasting(root, "LocalNotification").Add<Tilewick::LocalNotification::LocalNotificationController>();
  BuildMenuKey(root);
}

}  // namespace scenes
