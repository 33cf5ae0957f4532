#include "engine/art/image.h"
#include "server_test.h"

namespace server {
namespace {

// A game takes no drawing from a server, so the sample apps' icons go out as PNG, drawn as their drawings are.
TEST_F(ServerTest, SendsTheSampleIconsAsPngDrawnFromTheirDrawings) {
  const std::tuple<std::string, std::string, std::string> icons[] = {
      {"/HVReward/icon", "app_id=1", "pond"},
      {"/HVReward/icon", "app_id=2", "stars"},
      {"/promo/Icon/Icon_1/icon.png", "", "pond"},
      {"/promo/Icon/Icon_4/icon.png", "", "stars"},
  };
  for (const auto& [path, query, name] : icons) {
    SCOPED_TRACE(path + "?" + query);
    const Reply reply = service.Handle(path, query);
    ASSERT_EQ(reply.status, Status::Ok);
    EXPECT_EQ(reply.contentType, "image/png");
    const auto sent = engine::Image::DecodeWithin(reply.body, 1024);
    const auto drawn = engine::Image::Decode(engine::ReadAsset("server/icons/" + name + ".svg").value());
    ASSERT_TRUE(sent && drawn);
    ASSERT_EQ(std::pair(sent->width, sent->height), std::pair(drawn->width, drawn->height));
    // Only the rounding of a partly clear edge may differ, where the PNG keeps its colour unmultiplied.
    for (size_t i = 0; i < drawn->pixels.size(); ++i) {
      for (int shift = 0; shift < 32; shift += 8) {
        ASSERT_NEAR(int(sent->pixels[i] >> shift & 255), int(drawn->pixels[i] >> shift & 255), 1) << i;
      }
    }
  }
  EXPECT_EQ(service.Handle("/HVReward/icon", "app_id=9").status, Status::NotFound);
}

}  // namespace
}  // namespace server
