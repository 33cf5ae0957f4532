// A promo icon for one of the maker's other apps, drawn at random. Until both its picture and its link have arrived it
// shows a default picture and opens the maker's page.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/node.h"
#include "engine/ui/pointer.h"

namespace engine {
class Sprite;
struct Image;
}  // namespace engine

class IconManager : public engine::Component, public engine::PointerListener {
 public:
  enum class Mode { Init, Connect, Success, Failure, Complete };
  using UrlHandler = std::function<void(const std::string&)>;
  using IconHandler = std::function<void(const engine::Image&)>;

  static std::string Default();
  static void OpenUrl(const std::string& page);

  bool isInit = false;  // downloads a promo
  engine::Ref<engine::Sprite> material;
  std::string defaultIcon;

  std::string Url, Icon;  // where the link and the picture come from
  std::string url;
  std::shared_ptr<const engine::Image> icon;
  Mode mode = Mode::Init;

  void Init();
  void GetMore(UrlHandler SetUrl = {}, IconHandler SetIcon = {});
  void GetMore(const std::string& linkSource, UrlHandler SetUrl, const std::string& iconSource, IconHandler SetIcon);
  void SetSuccess();
  // Opens the promo's link, or else the given one.
  void OpenMore(const std::string& fallback = Default());

  void OnClick() override { OpenMore(); }
  void OnCreate() override;
  void OnEnable() override { Init(); }
  void OnStart() override { Init(); }
  void OnFrame() override;

 private:
  engine::Routine GetUrl(std::string source, UrlHandler SetUrl);
  engine::Routine GetIcon(std::string source, IconHandler SetIcon);
  void Fail(std::string_view reason);
};
