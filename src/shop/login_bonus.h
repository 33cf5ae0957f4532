// The panel that greets the first visit of a day. The server decides whether it is one; the stage select's instance
// asks, and the room's instance then shows a second bonus with counters of its own.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "shop/roulette_manager.h"

class LoginBonusBase : public engine::Component {
 public:
  engine::Ref<engine::Sprite> icon, frame, check, filter;
  engine::Ref<engine::Label> dayLabel;
};

class LoginBonus : public engine::Component {
 public:
  enum class Items { None, Heart, Continue, Diamond1, Diamond2 };

  struct LoginBonusFlag {
    int bonus_flg = 0;
    int is_renzoku = 0;
    std::vector<RouletteManager::RouletteList> roulette_list;
    int roulette_haba_type = 1;
    RECORD_FIELDS(bonus_flg, is_renzoku, roulette_list, roulette_haba_type)
  };

  static inline bool isBonus = false;  // the room's bonus is still to be shown
  static inline int continueFlag = 0;

  static void SerializeRouletteList(const std::vector<RouletteManager::RouletteList>& list);
  static std::optional<std::vector<RouletteManager::RouletteList>> DeserializeRouletteList();
  static std::string GetDiamondText(int n);

  bool catBonusFlag = false;  // the room's instance
  engine::Ref<engine::Node> loginBonusPanel, dispFilter, bonusParticle;
  engine::Ref<engine::Sprite> loginBonusLogo;
  engine::Ref<MessageWindow> messageWindow;
  engine::Ref<engine::Label> totalLabel, continueLabel, itemLabel;
  engine::Ref<LoginBonusBase> bonusBase;
  engine::Vec3 offsetPos{0, 0, 0};
  int bonusTotalY = 1;
  std::vector<Items> items;
  std::array<engine::Vec2, 5> spriteScls;

  engine::Refs<LoginBonusBase> bonusList;

  // Null for the room's instance.
  void LoginBonusFlagSuccess(const LoginBonusFlag* reply);
  void close();
  void FinishClose();

  void OnStart() override { InitOpenAnimation(); }
  void OnFrame() override { UpdateOpenAnimation(); }
  void Receive(engine::Message& message) override;

 private:
  void InitOpenAnimation();
  void UpdateOpenAnimation();
  void InitLoginBonus();
  int CountDay();
  void MarkCell(LoginBonusBase& cell, int index, int today);
  void presentBonus(Items item);
  void Open();
  void ResultFadeFinish();

  bool particleFlag = false;
  bool loginBonusLogoFade = false;
};
