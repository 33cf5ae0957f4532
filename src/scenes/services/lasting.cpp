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
template <class T>
T& AddLasting(engine::Node& root, std::string name) {
  engine::Node& node = root.AddChild(std::move(name));
  node.Add<Halv::DontDestroySceneNode>();
  return node.Add<T>();
}

void BuildMenuKey(engine::Node& root) {
  AddLasting<Halvenor::Android::AndroidManager>(root, "AndroidManager");
  AddLasting<Halvenor::Android::Dialog::DialogManager>(root, "DialogManager");
  auto& quit = AddLasting<Halvenor::Android::AndroidMenuButton>(root, "MenuKey");
  quit.icon = Halvenor::Android::R::drawable::ic_dialog_info;
  quit.positiveSceneNode = quit.negativeSceneNode = quit.node();
  quit.positiveMethod = "Positive";
  quit.negativeMethod = "Negative";
}

}  // namespace

void BuildLastingServices(engine::Node& root, MainManager& main) {
  AddLasting<Halv::JsonManager>(root, "Halv.JsonManager");
  AddLasting<Halv::Android::Ad::AdManager>(root, "AdManager");
  AddLasting<AdmobManager>(root, "AdmobManager");
  main.bannerAdCheck = AddLasting<BannerAdCheck>(root, "BannerAdCheck");
  AddLasting<FirebaseManager>(root, "FirebaseManager");
  AddLasting<AffiliateSetting>(root, "AffiliateSetting");
  AddLasting<Tilewick::LocalNotification::LocalNotificationController>(root, "LocalNotification");
  BuildMenuKey(root);
}

}  // namespace scenes
