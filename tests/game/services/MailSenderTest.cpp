// The mail's pieces that need no server: the subject rule and the screenshot's JPEG.
#include "game/services/MailSender.hpp"

#include "engine/render/SdlPtr.hpp"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <array>

using game::MailSender;

namespace {

// An empty name leaves the title as it is, with no empty brackets. A title that already looks like
// a prefix is not parsed: "[x]: y" simply gets the player's prefix in front.
TEST(MailSenderTest, TheSubjectIsTheTitleAfterThePlayersNameWhenOneIsSet) {
    struct Case {
        const char* title;
        const char* player;
        const char* subject;
    };
    const Case cases[] = {
        {"Feed froze", "", "Feed froze"},
        {"Feed froze", "Anna", "[Anna]: Feed froze"},
        {"Hugo nevet", "Zoltán", "[Zoltán]: Hugo nevet"},
        {"[x]: y", "B", "[B]: [x]: y"},
    };
    for (const Case& c : cases) EXPECT_EQ(MailSender::Subject(c.title, c.player), c.subject);
}

TEST(MailSenderTest, TheScreenshotIsAJpegOfItsSizeAndQuality80KeepsItsColours) {
    engine::SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, 320, 180, 24, SDL_PIXELFORMAT_RGB24));
    ASSERT_TRUE(shot);
    // Left half teal, right half mint: flat areas a JPEG keeps close at this quality.
    SDL_Rect left{0, 0, 160, 180}, right{160, 0, 160, 180};
    SDL_FillRect(shot.get(), &left, SDL_MapRGB(shot->format, 0x02, 0x37, 0x38));
    SDL_FillRect(shot.get(), &right, SDL_MapRGB(shot->format, 0x6B, 0xE9, 0xBE));
    const auto jpeg = MailSender::EncodeJpeg(shot.get());
    ASSERT_GT(jpeg.size(), 2u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8) << "a JPEG's start marker";
    // The same picture at quality 10 must take fewer bytes; if the argument were ignored, both
    // sizes would be equal.
    EXPECT_LT(MailSender::EncodeJpeg(shot.get(), 10).size(), jpeg.size()) << "the quality is passed on";

    // The final 1 lets SDL_image close the stream it reads from. The stream only points into jpeg,
    // which must live until the load is done.
    engine::SurfacePtr back(IMG_Load_RW(SDL_RWFromConstMem(jpeg.data(), static_cast<int>(jpeg.size())), 1));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->w, 320);
    EXPECT_EQ(back->h, 180);
    // The decoder may choose another pixel layout, so the picture is converted until three bytes
    // are red, green and blue in that order.
    engine::SurfacePtr rgb(SDL_ConvertSurfaceFormat(back.get(), SDL_PIXELFORMAT_RGB24, 0));
    auto pixel = [&](int x, int y) {
        // Rows are stepped by pitch, not by width times 3, because SDL may pad them.
        const auto* p = static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch + x * 3;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    // Both points lie 120 pixels from the seam at x = 160, away from the blur JPEG leaves around a
    // sharp edge.
    const auto teal = pixel(40, 90), mint = pixel(280, 90);
    const std::array<int, 3> wantTeal{0x02, 0x37, 0x38}, wantMint{0x6B, 0xE9, 0xBE};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(teal[i], wantTeal[i], 6);
        EXPECT_NEAR(mint[i], wantMint[i], 6);
    }
    EXPECT_TRUE(MailSender::EncodeJpeg(nullptr).empty());
}

} // namespace
