// Asks for every picture, sound and glyph that the game can name, by the game's own tables where it has them.
#include <fmt/core.h>

#include <algorithm>
#include <cstring>

#include "board/board_test.h"
#include "board/sprite_names.h"
#include "core/game_test.h"
#include "core/hub/help_manager.h"
#include "engine/art/font.h"
#include "engine/art/library.h"
#include "engine/audio/ogg_file.h"
#include "engine/io/json.h"
#include "engine/text/strings.h"
#include "engine/text/utf8.h"
#include "engine/ui/sprite.h"
#include "progression/stage_data.h"
#include "progression/stage_map_manager.h"
#include "room/cat_manager.h"
#include "room/dress_up.h"
#include "scenes/hub/hub.h"
#include "scenes/map/routes.h"
#include "shop/buy_diamond_button.h"
#include "shop/buy_diamond_window.h"

namespace {

namespace fs = std::filesystem;
using engine::art::Library;
using shop::Category;

// Uses a non-fatal check, so one run reports each missing picture instead of stopping at the
// first. The quotes around the name make an empty one visible in the message.
void ExpectPicture(const std::string& name) { EXPECT_TRUE(engine::Sprite::Exists(name)) << '"' << name << '"'; }

// The pattern with each of 1 to `last`.
void ExpectNumbered(const std::string& pattern, int last) {
  // With a count of zero the loop would check nothing and the test would still pass, so counts
  // taken from the game's tables must be positive. For example, "dog_{}" with 7 asks for dog_1 to
  // dog_7.
  EXPECT_GT(last, 0) << pattern;
  for (int number = 1; number <= last; ++number) ExpectPicture(fmt::format(fmt::runtime(pattern), number));
}

// Walks the folder and its subfolders in no set order, and throws when the folder does not exist.
std::vector<fs::path> FilesUnder(const fs::path& folder) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  return files;
}

// Expects the sources to lie beside the asset folder, so the tests that read them need the source
// tree at hand.
fs::path SourceFolder() { return engine::AssetFolder().parent_path() / "src"; }

// The share of pixels that plainly differ in some channel.
float Difference(const engine::Image& a, const engine::Image& b) {
  // Both images must have the same dimensions: the loop runs over the first one's pixels and uses
  // the same index in the second.
  int differing = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    const auto apart = [&](int shift) {
      // Each channel is cast to int before subtracting, as an unsigned difference would wrap
      // round. Values 16 and 48 are 32 apart and count as different; 16 and 40 are exactly 24
      // apart and do not.
      return std::abs(int(a.pixels[i] >> shift & 255) - int(b.pixels[i] >> shift & 255)) > 24;
    };
    // The whole condition adds at most one per pixel, however many of its channels differ, which
    // keeps the result between 0 and 1.
    differing += apart(0) || apart(8) || apart(16) || apart(24);
  }
  return float(differing) / a.pixels.size();
}

class Assets : public GameTest {
 protected:
  static engine::Node& Scratch() { return engine::world::NewNode("Scratch"); }
};

TEST(Art, EveryPictureDrawsSomething) {
  Library library(engine::AssetPath("art"));
  EXPECT_THAT(library.errors(), testing::IsEmpty());
  for (const auto& [name, source] : library.sources()) {
    const auto size = library.Measure(name);
    // Brings the longer side to 32 pixels and keeps the proportions, so 64 by 16 is drawn at 32 by
    // 8. Rounding up below keeps a very thin side from shrinking to nothing.
    const float scale = 32 / std::max(size.width, size.height);
    const auto image = library.Rasterise(name, std::ceil(size.width * scale), std::ceil(size.height * scale));
    // The top byte is the pixel's opacity, and the shift binds before the comparison. Four pixels
    // above 32 of 255 are enough to tell a drawing from an empty picture.
    EXPECT_GE(std::ranges::count_if(image.pixels, [](uint32_t pixel) { return pixel >> 24 > 32; }), 4) << name;
  }
}

TEST(Art, NoTwoCatsLookAlike) {
  Library library(engine::AssetPath("art"));
  std::vector<engine::Image> cats;
  for (int cat = 1; cat <= CatManager::CatMax; ++cat) {
    cats.push_back(library.Rasterise(fmt::format("cat{}_1", cat), 55, 55));
    // Compares each cat with the earlier ones only, so each pair is met once. Cats are numbered
    // from 1 and the vector from 0, hence the index below. At 55 by 55 there are 3025 pixels, so
    // about 242 of them must differ.
    for (int other = 1; other < cat; ++other) {
      EXPECT_GT(Difference(cats.back(), cats[other - 1]), 0.08f) << "cats " << other << " and " << cat;
    }
  }
}

// Reaches the windows that no script opens.
TEST(Art, EveryNameWrittenInTheSourcesExists) {
  int found = 0;
  for (const fs::path& file : FilesUnder(SourceFolder())) {
    const std::string text = engine::ReadFile(file).value();
    for (const char* call : {".Icon(\"", ".Sprite(\"", ".Plate(\"", ".PictureButton(\"", "spriteName(\""}) {
      for (size_t at = text.find(call); at != text.npos; at = text.find(call, at + 1)) {
        const size_t first = at + std::strlen(call), end = text.find('"', first);
        // Skips an empty name, and a literal followed by a plus sign: in .Icon("dog_" + number)
        // the quoted part is only the start of a name and no picture need be called that.
        if (end == first || text.compare(end, 3, "\" +") == 0) continue;
        ExpectPicture(text.substr(first, end - first));
        ++found;
      }
    }
  }
  // Guards the search itself. If the calls above were renamed, nothing would match and the loops
  // would pass without checking a picture.
  EXPECT_GT(found, 100);
}

TEST(Art, TheFontsHaveEveryCharacterOfTheSourcesAndAssets) {
  std::map<char32_t, fs::path> used;
  for (const fs::path& folder : {SourceFolder(), engine::AssetFolder()}) {
    for (const fs::path& file : FilesUnder(folder)) {
      // A stage's layout is a code, not a text.
      if (file.extension() == ".ogg" || file.extension() == ".md" || file.parent_path().filename() == "stages")
        continue;
      for (const char32_t code : engine::utf8::Decode(engine::ReadFile(file).value())) {
        // Leaves out control characters, the space and the full-width space, which have no ink to
        // look for. try_emplace keeps the first file in which a character was met, and the failure
        // message names that one.
        if (code > U' ' && code != U'　') used.try_emplace(code, file);
      }
    }
  }
  // A character known to be in use shows that the files were read and decoded as UTF-8; with an
  // empty map the loop below would have nothing to test.
  EXPECT_TRUE(used.contains(U'猫'));
  for (const auto weight : {engine::FontWeight::Bold, engine::FontWeight::ExtraBold}) {
    engine::Font& font = engine::Font::Get(weight);
    for (const auto& [code, file] : used) {
      const auto inked = [](uint32_t pixel) { return pixel != 0; };
      // Having a glyph is not enough, since it may be blank: at least one pixel must be inked. The
      // glyph is drawn only once the font is known to have it.
      EXPECT_TRUE(font.Has(code) && std::ranges::any_of(font.Rasterise(code, 20, 0, 0).image.pixels, inked))
          << engine::utf8::Encode(code) << " in " << file;
    }
  }
}

TEST_F(Assets, CatsAndTheHamsterHaveEveryFrameAndPart) {
  // Ties the table of cats to the constant, by which other tests here count the cats.
  EXPECT_EQ(std::ssize(save().mst_catList), CatManager::CatMax);
  for (const CatManager::Motion& motion : CatManager().catMotion) {
    for (const std::string& frame : motion.spriteNameList) {
      for (const auto& cat : save().mst_catList) ExpectPicture(fmt::format("cat{}{}", cat.image_id, frame));
      // The hamster's body and head are separate pictures, and each needs the same frames as the
      // cats. The frame is a suffix put straight after the name.
      ExpectPicture("hamster_body" + frame);
      ExpectPicture("hamster_head" + frame);
    }
  }
  for (const DressType type : AllDressTypes) {
    for (int design = 1; design <= DressUp::GetTypeMaxNum(type); ++design) {
      ExpectPicture(DressUp::GetSpriteName(type, design, DressUp::No{}));
    }
  }
}

TEST_F(Assets, WhateverIsSoldOrWonHasItsPictures) {
  for (int row = 0; row < static_cast<int>(shop::ItemType::Max); ++row) {
    const shop::Item& item = BuyDiamondButton::itemList[shop::ItemType(row)];
    if (item.category != Category::Cat) ExpectPicture(item.itemSpriteName);
  }
  // One sprite serves all the categories, so its name is read right after each call that sets it,
  // before the next call can replace it. An empty result means that the category has no such
  // picture to check.
  auto& icon = Scratch().Add<engine::Sprite>();
  for (int number = 0; number <= static_cast<int>(Category::Sale); ++number) {
    const Category category{number};
    if (!BuyDiamondWindow::SetSpriteName(icon, category, 1).empty()) ExpectPicture(icon.spriteName());
    BuyDiamondWindow::SetTabSprite(icon, category);
    if (!icon.spriteName().empty()) ExpectPicture(icon.spriteName() + "_jp");
    if (!shop::IsFurniture(category)) continue;
    for (int item = 1; item <= BuyDiamondWindow::GetItemNum(category, true); ++item) {
      ExpectPicture(BuyDiamondWindow::GetShopItemSpriteName(category, item));
      const std::string piece = BuyDiamondWindow::GetItemSpriteName(category, item);
      // Food has no single picture but three numbered ones, so a piece called x needs x_1, x_2 and
      // x_3. Other furniture needs just the plain name.
      category == Category::Food ? ExpectNumbered(piece + "_{}", 3) : ExpectPicture(piece);
    }
  }
  // The parts are std::string rather than literals so that they can be joined with +. The suffix
  // goes after the number, as in gacha_4_2_top.
  for (const std::string part : {"", "_top", "_bottom"}) {
    ExpectPicture("gacha_4" + part);
    ExpectNumbered("gacha_4_{}" + part, 3);
  }
  for (const std::string feat : {"time", "login", "stage"}) ExpectNumbered("trophy_" + feat + "_{}", 3);
}

TEST_F(BoardTest, EveryBlockHasItsPicturesInEveryColour) {
  Prepare({"...", "...", "..."}, 5);
  Frames(1);
  // Stops here if the table and the enumeration of block types have different lengths, as the loop
  // would then not stand for every type.
  ASSERT_EQ(board->blockAttributeList.size(), static_cast<size_t>(BlockType::Total));
  for (const Block::Attribute& type : board->blockAttributeList) {
    std::vector<engine::SpriteName> names{type.onSpriteName, type.explosionMaterial};
    for (const auto* list : {&type.spriteNames, &type.particleMaterialList, &type.bonusParticleMaterialList,
                             &type.bigParticleMaterialList}) {
      names.insert(names.end(), list->begin(), list->end());
    }
    for (const engine::SpriteName& name : names) {
      // A type may leave some of its names empty, which means it has no such picture; only the
      // names that are filled in are checked.
      if (!name.empty()) ExpectPicture(name.name());
    }
  }
  // The number of colours comes from the board's own list, so a colour added there at once demands
  // its leaf and seed pictures too.
  const int colours = std::ssize(board->spriteNames);
  ExpectNumbered(board::spriteNameCloverLeaf + std::string("{}"), colours);
  for (const char* plant : board::spriteNamesSeed) {
    ExpectNumbered(engine::ReplaceAll(plant, board::spriteNamesSeedNo, board::spriteNamesColorSeedNo) + "_{}", colours);
  }
  std::ranges::for_each(board::plateSpriteNames, ExpectPicture);
  std::ranges::for_each(board::spriteNamesLoopPlate, ExpectPicture);
  std::ranges::for_each(board::spriteNamesRebornLock, ExpectPicture);
  ExpectNumbered("block_33_{}", 4);
  ExpectNumbered("combo_{}", 5);
  ExpectNumbered("combo_{}_jp", 5);
  for (int digit = 0; digit <= 9; ++digit) ExpectPicture(board::GetTimeBombSprite(digit));
}

TEST_F(Assets, EveryWorldHasItsMapAndItsShore) {
  const auto& [normal, difficult] = StageMapManager::StageMapList;
  // Divides rounding up, so that a last, partly filled world counts. With 20 stages to a map, 40
  // stages give 39 / 20 + 1 = 2 worlds and 41 give 40 / 20 + 1 = 3.
  const int worlds = (StageData::stageTotal() - 1) / normal.stageMax + 1;
  for (const std::string beyond : {"", "_sea"}) {
    ExpectNumbered(std::string(normal.bgName) + "{}" + beyond, worlds);
    ExpectNumbered(std::string(difficult.bgName) + "{}" + beyond, difficult.mapImageMax);
  }
  ExpectNumbered("stage_bg_{}", worlds);
  for (const std::string state : {"", "_locked"}) {
    ExpectNumbered("frame_6_{}" + state, normal.frameMax);
    ExpectPicture("frame_6_stage_lock" + state);
  }
  for (const std::string sky : {"", "_2", "_3"}) ExpectNumbered("object_{}" + sky, 2);
  ExpectNumbered("dog_{}", 7);
}

// The map's camera can bring out from under the bars whatever lies on the map's picture, and only that.
TEST(Art, EveryStageIconLiesOnItsMap) {
  for (const char* scene :
       {"StageMap1", "StageMap2", "StageMap3", "StageMap4", "StageMapDifficult1", "StageMapDifficult2"}) {
    const scenes::Route route = scenes::LoadRoute(scene);
    // An icon, with the stars that hang below it.
    const engine::Rect icon{engine::Vec2(-48, -52) * route.iconScale, engine::Vec2(48, 48) * route.iconScale};
    for (size_t i = 0; i < route.icons.size(); ++i) {
      const engine::Vec2 at = route.icons[i] * route.iconScale;
      // Positions are measured from the map's centre, so both corners of the icon must be within
      // half the map's size on each axis. At scale 1 on a map 480 wide, an icon at x = 192 reaches
      // 240 and just fits; at 193 it fails.
      EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::abs(at + icon.min), route.size / 2.0f)) &&
                  glm::all(glm::lessThanEqual(glm::abs(at + icon.max), route.size / 2.0f)))
          << scene << " stage " << i + 1;
    }
  }
}

struct SamplePlayer {
  std::string country;
  RECORD_FIELDS(country)
};

TEST(Art, EverySamplePlayerHasAFlag) {
  const auto players = engine::FromJson<std::vector<SamplePlayer>>(engine::ReadAsset("server/players.json").value());
  ASSERT_THAT(players.value(), testing::Not(testing::IsEmpty()));
  // The country in the record is itself the name of the flag's picture.
  for (const SamplePlayer& player : *players) ExpectPicture(player.country);
}

TEST_F(Assets, LetteredPicturesComeInBothLanguages) {
  const Library library(engine::AssetPath("art"));
  std::map<std::string, engine::Ref<engine::Sprite>> shown;
  for (const auto& [name, source] : library.sources()) {
    if (name.ends_with("_jp")) {
      ExpectPicture(name.substr(0, name.size() - 3));
    } else {
      // Gives every picture without the Japanese suffix a sprite of its own, filed under its first
      // name. They must all exist before the translation below runs, as it is handed no sprites
      // and has to find them itself.
      shown[name] = Scratch().Add<engine::Sprite>(name);
    }
  }
  for (const bool buttons : {false, true}) MainManager::AllSpriteTranslationJapanese(buttons);
  int translated = 0;
  for (const auto& [name, sprite] : shown) {
    ExpectPicture(sprite->spriteName());
    // Adds one for each sprite whose name has changed. The total below is exact, so adding or
    // removing a translated picture means changing that sum as well.
    translated += sprite->spriteName() != name;
  }
  EXPECT_EQ(translated, 13 + 32) << "a title or a button is drawn in neither language";

  for (const auto book : {scenes::HelpBook::Map, scenes::HelpBook::Room, scenes::HelpBook::DressUp}) {
    for (const auto& chapter : scenes::BuildHelpViewer(Scratch(), book).helpStatusList) {
      ExpectNumbered(chapter.spriteNameJp + "{}", chapter.paperMax);
      ExpectNumbered(chapter.spriteNameEn + "{}", chapter.paperMax);
    }
  }
}

TEST_F(Assets, EverySoundIsAudibleAndEveryTuneLong) {
  ASSERT_EQ(manager().soundList.size(), static_cast<size_t>(MainManager::SoundType::Max));
  ASSERT_EQ(manager().bgmList.size(), 3);
  for (const auto* list : {&manager().soundList, &manager().bgmList}) {
    for (const engine::AudioSource& source : *list) {
      engine::audio::OggFile file(engine::AssetPath("audio/" + source.clip() + ".ogg"));
      ASSERT_TRUE(file.isUsable()) << source.clip();
      // Works in both directions: a looping source must last at least 45 seconds, and one that
      // does not loop must be shorter.
      EXPECT_EQ(file.seconds() >= 45, source.loop()) << source.clip();
      const std::vector<char> bytes = file.Read(2, false);
      std::vector<int16_t> samples(bytes.size() / 2);
      // Two bytes make one sample, so the byte count must be even for the copy to fit. The peak is
      // then looked for among the positive values, where 2000 is about 6% of the highest possible
      // 32767.
      std::memcpy(samples.data(), bytes.data(), bytes.size());
      EXPECT_GT(std::ranges::max(samples), 2000) << source.clip();
    }
  }
}

}  // namespace
