// The provider list in a window with thumbnails published as JPEG, in three shapes: each tile
// shows its picture whole (aspect-fit), kept at the tile's pixel size, not the placeholder and
// not stretched. Screenshots go to CASINO_RENDER_SHOTS when it is set.
#include <chrono>

#include "RenderFixture.h"
#include "scenes/Scenes.h"
#include "support/CannedBackend.h"
#include "support/HeadlessApp.h"
#include "support/PictureFiles.h"

namespace {

const std::string kProducts = "/api/v1/user/operators/products?page=0&gameTypeId=&productName=";

std::string Envelope(const std::string& data) {
    // The data is pasted in unquoted, so it must already be valid JSON; a bare word would break
    // the whole reply.
    return R"({"timestamp":"2024-01-01T00:00:00Z","errorCode":"0","data":)" + data + R"(,"message":"ok"})";
}

class CatalogueRenderTest : public RenderTestOn<support::HeadlessApp> {
protected:
    void SetUp() override {
        RenderTestOn::SetUp();
        // GTEST_SKIP in the base SetUp only leaves that function. Without this return, a run with
        // no window would go on to dereference the null front.
        if (IsSkipped()) return;
        backend.Set("/api/v1/user/auth/register", {200, Envelope(R"({"token":"render-token"})")});
        backend.Set("/api/v1/user/auth/me",
                    {200, Envelope(R"({"id":"U1","username":"p","amount":100,"status":"ACTIVE","role":"USER"})")});
        // The login replies above are registered first, so they are in place before a client that
        // knows this address can ask for them.
        StartClient(backend.BaseUrl(), front->MakePlatform());
        eng->assets().Load(CASINO_BIN_DIR "/../assets");
        scenes::InstallServices(*eng);
        eng->LoadScene("MainMenu");
        // Frames that change nothing take almost no wall time, so without a pace the 120 s of
        // frame time could run out before the replies arrive.
        pace = std::chrono::milliseconds(4);
        ASSERT_TRUE(Until([&] { return Shown("Login.MainMenuScreen"); }, 120));
    }
    support::CannedBackend backend;
};

}  // namespace

TEST_F(CatalogueRenderTest, JpegThumbnailsAreShownWholeInTheirTiles) {
    struct Shape {
        int w, h;
    };
    // A shape's index is also its product id, its thumbnail's file name and the index of its tile
    // in the list, so the order must stay the same throughout.
    const Shape shapes[] = {{1024, 1024}, {1600, 800}, {600, 1200}, {2048, 2048}, {800, 800}, {1200, 900}, {900, 1200}, {640, 360}};
    std::string items;
    for (int i = 0; i < 8; ++i) {
        std::string path = "/thumbs/" + std::to_string(i) + ".jpg";
        backend.Set(path, {200, support::JpegBytes(support::TwoHalves(shapes[i].w, shapes[i].h)), "image/jpeg"});
        items += std::string(i ? "," : "") + R"({"id":)" + std::to_string(i) + R"(,"provider":"P","productCode":)" +
                 std::to_string(3000 + i) + R"(,"gameType":"SLOT","productName":"JPEG )" + std::to_string(shapes[i].w) +
                 "x" + std::to_string(shapes[i].h) + R"(","status":"ACTIVE","imageUrl":")" + backend.Url(path) +
                 R"(","gameTypeId":"1"})";
    }
    backend.Set(kProducts, {200, Envelope(R"({"content":[)" + items + R"(],"page":0,"size":8,"totalElements":8})")});
    eng->input().QueueTargetTap(Ref("AllGamesButton"));
    engine::GameObject* list = nullptr;
    // Looks the list up again on each call and counts zero while it is null. The last call leaves
    // list set for the checks below.
    auto shown = [&] {
        list = Ref("Providers.LiveCasinoTransform");
        int n = 0;
        for (auto& tile : list ? list->children() : std::vector<std::shared_ptr<engine::GameObject>>{})
            n += tile->activeInHierarchy() && tile->FindDescendant("Picture")->GetComponent<engine::Image>()->picture;
        return n;
    };
    ASSERT_TRUE(Until([&] { return shown() == 8; }, 120));
    // A picture that has arrived is not yet on screen: textures are made a few per frame, so more
    // frames run before the capture.
    Frames(3);
    Shot shot = Capture();
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        engine::GameObject* picture = list->Child(i)->FindDescendant("Picture");
        auto* image = picture->GetComponent<engine::Image>();
        float pixels = eng->screen().PixelsPerUnit();
        engine::Rect r = picture->WorldRect();
        // Kept at what the tile shows, never the published size.
        EXPECT_LE(image->picture->width, static_cast<int>(std::ceil(r.w * pixels)));
        EXPECT_LE(image->picture->height, static_cast<int>(std::ceil(r.h * pixels)));
        if (!list->Child(i)->activeInHierarchy() || r.y + r.h > 700) continue;
        // Whole and unstretched: the picture's own halves at a quarter and three quarters of
        // its fitted width.
        float scale = std::min(r.w / shapes[i].w, r.h / shapes[i].h);
        // In a 200 x 200 tile, the 600 x 1200 shape gets scale min(0.333, 0.167) = 0.167, so fw is
        // 100 and the samples lie 25 either side of the centre.
        float fw = shapes[i].w * scale, cx = r.x + r.w / 2, cy = r.y + r.h / 2;
        // The wide tolerance of 40 leaves room for colour shifts from JPEG compression and
        // rescaling.
        EXPECT_TRUE(shot.At({cx - fw / 4, cy}).Near({220, 30, 30}, 40)) << shot.At({cx - fw / 4, cy});
        EXPECT_TRUE(shot.At({cx + fw / 4, cy}).Near({30, 40, 220}, 40)) << shot.At({cx + fw / 4, cy});
    }
}
