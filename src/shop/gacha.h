// The capsule machine of the dress-up room: it sets the price of a draw, picks a prize and one of its pieces by weight,
// grants it, and shows it while the capsule opens.
#pragma once

#include <string>
#include <vector>

#include "engine/io/record.h"
#include "engine/scene/node.h"
#include "shop/item_types.h"

class BuyDiamondButton;
class CageManager;
class HamsterAnimation;
class MessageWindow;
namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The clock of the capsule show; the scene says what each moment looks like.
class GachaAnimator : public engine::Component {
 public:
  float seconds = 1;
  std::function<void(float elapsed)> pose;

  void Play();
  float normalizedTime() const { return elapsed_ / seconds; }

  void OnFrame() override;

 private:
  float elapsed_ = 0;
};

class GachaTest : public engine::Component {
 public:
  struct RouletteList {
    int id = 0;
    int gacca_id = 0;
    int piece_id = 0;  // its prize; negative: the stand-in for that prize; 0: a price row
    int piece_weight = 0;
    std::string name;
    int weight = 0;
    shop::Category e_cat{};
    int e_id = 0, e_vol = 0, rare = 0;
    RECORD_FIELDS(id, gacca_id, piece_id, piece_weight, name, weight, e_cat, e_id, e_vol, rare)
  };

  // A prize.
  struct Category {
    struct Piece {
      int p_weight;
      ItemGrant grant;
      int rare;
    };
    int id = 1, r_id = 1, p_id = -1;
    int percentage = 0;
    std::vector<Piece> pieces;
  };

  static constexpr int DressGacha = 2;
  static constexpr int DefaultDressRoulettePrice = 15;
  static constexpr float GachaNextTime = 0.55f;
  static constexpr const char* BallSpriteName = "gacha_4";

  static std::vector<RouletteList> roulette_list;
  static inline bool GachaWindowOpenFlag = false;  // the next scene's gacha opens its window
  static inline bool TicketUseDress = false;

  static void LoadCollectionRoulette();
  static int DressRoulettePrice();
  static bool DressPayItem();  // true: diamonds; false: coins

  engine::Ref<MessageWindow> messageWindow;
  engine::Ref<GachaAnimator> gachaAnimator;
  engine::Ref<BuyDiamondButton> dressUpButton;
  engine::Ref<HamsterAnimation> hamsterAnimation;
  engine::Ref<CageManager> cageManager;
  engine::Ref<engine::Node> dressUpItem, gachaFree;
  engine::Ref<engine::Sprite> gachaItemSprite, newSprite, ballSprite, payItemSpriteDress, ticketDressSprite;
  engine::Refs<engine::Sprite> ballSpriteList;
  engine::Ref<engine::Label> gachaItemNum, dressUpLabel, priceLabelDress, coinNum, ticketDressNumLabel;

  std::vector<Category> categoryList;

  void OpenCollectionRouletteWindow();
  // The draw, after its price has been taken.
  void TouchStart(const std::string& gachaNo);
  void TouchSkipObject();
  void TouchCage();
  void CreateTarget(int n);

  void OnStart() override;
  void OnFrame() override;
  void Receive(engine::Message& message) override;

 private:
  static std::string SetBallSprite(int rare);

  const Category::Piece* Drawn() const;
  void UpdateGachaPrice();
  void ColourCapsules();
  void GetItem();
  void ShowPiece(const Category::Piece& piece);
  void FinishGachaAnimation();

  std::size_t prizeNo = 0, pieceListNo = 0;
  int gachaId = 0;
  bool gachaWindowOpenFlag = false;
};
