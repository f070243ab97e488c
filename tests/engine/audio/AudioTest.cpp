// Sound players on the dummy audio driver, the silent path without a device, and the
// synthesised sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundPlayer.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Each test begins and ends with the device closed and the dummy driver named in the environment.
// The environment belongs to the whole process, so TearDown has to restore the variable after a
// test that names another driver. Without that, later tests in the same run would inherit the
// wrong name.
class Audio : public ::testing::Test {
protected:
    void SetUp() override {
        AudioDevice::Close();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    void TearDown() override {
        AudioDevice::Close();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

TEST_F(Audio, APlayerPlaysPausesResumesAndStops) {
    ASSERT_TRUE(AudioDevice::Open());
    SoundPlayer player(Synth::Sound("background"));
    // Looping keeps the sound from running out by itself between Play and the checks, so a change
    // of state can only come from the calls below.
    player.SetLoop(true);
    player.SetVolume(0.5f);
    player.Play();
    EXPECT_TRUE(player.isPlaying());
    player.Pause();
    EXPECT_TRUE(player.isPaused());
    EXPECT_FALSE(player.isPlaying());
    player.UnPause();
    EXPECT_TRUE(player.isPlaying());
    player.Stop();
    EXPECT_FALSE(player.isPlaying());

    // Two players of one clip are separate sounds.
    auto clip = Synth::Sound("click");
    SoundPlayer a(clip), b(clip);
    a.SetLoop(true);
    b.SetLoop(true);
    a.Play();
    b.Play();
    a.Stop();
    EXPECT_FALSE(a.isPlaying());
    EXPECT_TRUE(b.isPlaying());
}

TEST_F(Audio, VolumeIsClamped) {
    SoundPlayer player;
    player.SetVolume(3.0f);
    EXPECT_EQ(player.volume(), 1.0f);
    player.SetVolume(-1.0f);
    EXPECT_EQ(player.volume(), 0.0f);
    // NaN compares false with both bounds, so a clamp made of plain comparisons could let it
    // through. The volume must still read 0 afterwards.
    player.SetVolume(std::nanf(""));
    EXPECT_EQ(player.volume(), 0.0f);
}

TEST_F(Audio, WithoutADeviceEverythingRunsSilentlyWithOneLogLine) {
    // SetUp has closed the device, so the next attempt to open one meets this unknown driver name
    // and fails.
    setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
    LogCapture log;
    SoundPlayer music(Synth::Sound("background"));
    music.SetLoop(true);
    music.Play();
    SoundPlayer click(Synth::Sound("click"));
    click.Play();
    click.Play();
    EXPECT_FALSE(AudioDevice::available());
    EXPECT_TRUE(music.isPlaying());   // a loop "plays" until stopped
    EXPECT_FALSE(click.isPlaying());  // a one-shot is over at once
    music.Pause();
    EXPECT_FALSE(music.isPlaying());
    music.UnPause();
    EXPECT_TRUE(music.isPlaying());
    music.Stop();
    EXPECT_FALSE(music.isPlaying());
    // Two players and three Play calls share this single entry. The count covers log lines of
    // every level, so a repeated message at a lower level would fail it too.
    EXPECT_EQ(log.entries().size(), 1u);
    EXPECT_TRUE(log.Contains("No audio device"));
}

TEST_F(Audio, AnUnreadableSoundFileWarnsOnceAndStaysSilent) {
    ASSERT_TRUE(AudioDevice::Open());
    LogCapture log;
    SoundPlayer player(AudioClip::FromFile("/no/such/sound.wav"));
    player.Play();
    player.Play();
    EXPECT_FALSE(player.isPlaying());
    // The file is named once but played twice, and a missing file must not add a warning for each
    // Play.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("/no/such/sound.wav", LogLevel::Warning));
}

TEST(SynthTest, EveryNamedSoundIsAudibleAndInRange) {
    for (const std::string& name : Synth::SoundNames()) {
        auto clip = Synth::Sound(name);
        // An assertion rather than an expectation, because the mean below divides by the number of
        // samples.
        ASSERT_FALSE(clip->samples().empty()) << name;
        double energy = 0;
        for (float s : clip->samples()) {
            ASSERT_LE(std::fabs(s), 1.0f) << name;
            energy += s * s;
        }
        // This is the root mean square of the samples, so silence or a few stray peaks in a long
        // clip fall short. A steady level of 0.01 would give exactly 0.01 and fail.
        EXPECT_GT(std::sqrt(energy / clip->samples().size()), 0.01) << name;
        EXPECT_LT(clip->duration(), 10.0) << name;
    }
}

TEST(SynthTest, TheBackgroundLoopJoinsWithoutAClick) {
    const auto clip = Synth::Sound("background");
    const auto& s = clip->samples();
    // When the loop wraps, the last sample is followed by the first. With both within 0.01 of
    // zero, the jump between them stays below 0.02.
    EXPECT_LT(std::fabs(s.front()), 0.01f);
    EXPECT_LT(std::fabs(s.back()), 0.01f);
    EXPECT_GT(clip->duration(), 4.0);
}

TEST(SynthTest, AnUnknownNameWarnsAndGivesAClick) {
    LogCapture log;
    auto clip = Synth::Sound("trombone");
    EXPECT_TRUE(log.Contains("trombone", LogLevel::Warning));
    // The fallback is recognised by its length: it must have as many samples as the real click.
    EXPECT_EQ(clip->samples().size(), Synth::Sound("click")->samples().size());
}

}  // namespace
}  // namespace engine
