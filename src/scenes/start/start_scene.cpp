#include "core/app_frame.h"
#include "core/data/database_manager.h"
#include "core/data/save_data.h"
#include "core/main_manager.h"
#include "foundation/android/url_scheme.h"
#include "foundation/net/json_manager.h"
#include "foundation/resources.h"
#include "scenes/desktop/payment_sheet.h"
#include "scenes/services/services.h"
#include "scenes/start/start.h"

namespace scenes {
namespace {

// In the order of MainManager::BgmType and MainManager::SoundType.
constexpr const char* Music[] = {"BgmMap", "BgmGame", "BgmCage"};
// clang-format off
constexpr const char* Effects[] = {
    "BlockClash", "Bomb", "Damage", "EnemyExplosion", "FallFinish", "HeatSound", "LineRelease", "Rainbow", "Star",
    "TouchSound", "BlockSwap", "SpecialBlockCreate", "RainbowBlockCreate", "SpecialMixLine", "SpecialMixBomb",
    "ClearBlock", "MouseBorn", "MouseCrush", "LockCrush", "HinderCrush", "TimeBomb", "TimeCountDown", "StageClear",
    "GameOver", "GetNewCat", "GetDiamond", "BuyItem", "EatFood", "StageOpen", "StageLockOpen", "TouchToStart",
    "Dialog", "BookFlip", "GetExp", "LevelUp", "UseHammer", "Stroke", "RestTouchBonus",
};
// clang-format on
static_assert(std::size(Effects) == static_cast<size_t>(MainManager::SoundType::Max));

// Each has a node of its own, because a singleton's copy takes its whole node with it.
template <class Access, class Keeper>
Access& BuildDatabase(engine::Node& root, const std::string& name, bool logAhead) {
  engine::Node& node = root.AddChild(name + " database");
  auto& access = node.Add<Access>();
  access.dbManager = node.Add<DatabaseManager>(name, logAhead);
  node.Add<Keeper>();
  return access;
}

MainManager& BuildMainManager(engine::Node& node) {
  auto& main = node.Add<MainManager>();
  for (const std::string name : Music) main.bgmList.emplace_back("bgm_" + name, true);
  for (const std::string name : Effects) main.soundList.emplace_back("se_" + name);
  main.displayFillter =
      kit::View(node).Panel("Touch filter", kit::Layer::TouchFilter).Blocker("DisplayFillter").Hidden();
  BuildInformationDialog(node, main);
  BuildCatFoodMessage(node, main);
  return main;
}

}  // namespace

void BuildStartScene(engine::Node& root) {
  root.AddChild("Resources").Add<ResourcesManager>();
  // The save object sends requests and reads both databases as it wakes, so those come before it.
  root.AddChild("JsonManager").Add<JsonManager>();
  auto& user = BuildDatabase<ORMAccess, DBManagerBasic>(root, "user", true);
  auto& master = BuildDatabase<ORMAccessMst, DBManagerBasicMst>(root, "master", false);
  auto& save = AddLasting(root, "SaveData").Add<SaveData>();
  save.oRMAccess = user;
  save.oRMAccessMst = master;
  save.mainManager = BuildMainManager(AddLasting(root, "MainManager"));

  BuildSceneFade(root.AddChild("SceneManager2"));
  BuildLoadingIndicator(AddLasting(root, "Loading"));
  AddLasting(root, "BackButton").Add<AndroidBackButtonCustom>();
  AddLasting(root, "UrlScheme").Add<Halv::Android::UrlScheme>();
  BuildDesktopStore(AddLasting(root, "Store"));
  BuildLastingServices(root, *save.mainManager);

  // The colour of the fade, so that nothing flickers before the title.
  kit::View(root).Sprite("white", {0, 0}, {engine::ScreenWidth, engine::ScreenHeight}).color = kit::Cream;
  root.AddChild("StartManager").Add<StartManager>();
}

}  // namespace scenes
