// The start-up scene's sounds are decoded on the audio thread, not on a frame: the music starts
// once its clip is ready, and every other sound is ready before anything plays it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "features/Audio_DontDestroy.h"
#include "scenes/Scenes.h"
#include "tests/scenes/SceneFixture.h"

namespace Lexilink {
namespace {

class StartupAudio : public testing::SceneFixture {
protected:
    // The dummy output, opened afresh (an earlier test may have found no device).
    void SetUp() override {
        testing::SceneFixture::SetUp();
        engine::AudioDevice::Close();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override { engine::AudioDevice::Close(); }
};

TEST_F(StartupAudio, TheMusicPlaysAndEverySoundIsDecodedAheadOfItsFirstPlay) {
    Load(kStartupScene);
    Audio_DontDestroy* audio = Audio_DontDestroy::Instance();
    ASSERT_NE(audio, nullptr);
    ASSERT_TRUE(engine::AudioDevice::available());
    const std::shared_ptr<engine::AudioClip> clips[] = {
        audio->Background_Sound,   audio->Chest_Open_IN_Congrats_Sound, audio->Click_Sound,
        audio->Correct_Word_Sound, audio->Earn_Coin_Sound,              audio->Hint_Sound,
        audio->Level_Opening_Sound, audio->Level_Pass_Sound,            audio->Mix_Letters_Sound,
        audio->Bonus_Word_Opening_Sound, audio->Wrong_Word_Sound};
    EXPECT_TRUE(audio->Background_Sound_.isPlaying());  // asked for at once, sounding once decoded
    auto allLoaded = [&] {
        for (const auto& clip : clips)
            if (!clip || !clip->ready() || !clip->loaded()) return false;
        return true;
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!allLoaded() && std::chrono::steady_clock::now() < deadline) engine.Step();
    ASSERT_TRUE(allLoaded());
    engine.Step();
    EXPECT_TRUE(audio->Background_Sound_.isPlaying());
    EXPECT_GT(audio->Background_Sound->duration(), 10.0);  // the music file itself, not a stand-in
    EXPECT_FALSE(audio->Click_Sound_.isPlaying());
    audio->Play("Click_Sound_");
    EXPECT_TRUE(audio->Click_Sound_.isPlaying());  // ready: it sounds on the frame it is asked for
}

}  // namespace
}  // namespace Lexilink
