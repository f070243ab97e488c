// The sound switches, the settings popup and its links, the rating prompt and the privacy notice.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "features/Audio_DontDestroy.h"
#include "features/Links.h"
#include "features/RateUs.h"
#include "features/RequirementScript.h"
#include "features/Settings.h"
#include "services/PlayFabLogin.h"
#include "tests/engine/platform/TempDir.h"

namespace Lexilink {
namespace {

// Notes the volume each sound had when it was asked to play.
struct ListeningAudio : engine::ComponentBase<ListeningAudio, Audio_DontDestroy> {
    std::vector<std::pair<std::string, float>> played;
    void Play(const std::string& name) override {
        engine::SoundPlayer* source = Source(name);
        played.emplace_back(name, source ? source->volume() : -1.0f);
        Audio_DontDestroy::Play(name);
    }
};

class SettingsAudio : public ::testing::Test {
protected:
    SettingsAudio() {
        MakePlatform();
        WriteLinks(R"({"followAccount":"instagram://user?username=lexilink.test","supportMail":"help@lexilink.test",
                       "privacyPolicy":"https://lexilink.test/privacy","storePage":"https://store.test/lexilink"})");
    }
    ~SettingsAudio() override {
        engine.reset();
        platform.reset();
        Links::Reload();
    }

    void MakePlatform() {
        engine.reset();
        platform.reset();
        engine::Platform::Options options;
        options.dataDirectory = dir.path() / "data";
        options.contentDirectory = dir.path() / "content";
        options.seed = 11;
        platform = std::make_unique<engine::Platform>(std::move(options));
        platform->device().SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        engine = std::make_unique<engine::Engine>();
    }

    void WriteLinks(const std::string& json) {
        std::filesystem::create_directories(dir.path() / "content");
        std::ofstream(dir.path() / "content" / "links.json") << json;
        Links::Reload();
    }

    // A scene with the audio controller (clips from the synthesiser) and whatever else the test adds.
    void Load(const std::function<void(engine::Element&)>& build = nullptr) {
        engine->scenes().RegisterBuilder("Test", [this, build](engine::Scene& scene) {
            engine::Element& root = scene.root();
            audio = &root.CreateChild("Audio").AddComponent<ListeningAudio>();
            audio->AssignClips(dir.path() / "no sounds here");
            if (build) build(root);
        });
        engine->scenes().LoadSceneNow("Test");
    }

    Settings& AddSettings(engine::Element& root) {
        auto& settings = root.CreateChild("Settings").AddComponent<Settings>();
        settings.settings_PopUp = &root.CreateChild("Popup");
        settings.settings_PopUp->SetActive(false);
        settings.music_Open_Obj = &root.CreateChild("MusicOn");
        settings.musi_Close_Obj = &root.CreateChild("MusicOff");
        settings.sound_Open_Obj = &root.CreateChild("SoundOn");
        settings.sound_Close_Obj = &root.CreateChild("SoundOff");
        settings.musi_Close_Obj->SetActive(false);
        settings.sound_Close_Obj->SetActive(false);
        return settings;
    }

    engine::Preferences& prefs() { return platform->prefs(); }
    float Volume(engine::SoundPlayer& source) const { return source.volume(); }

    engine::testing::TempDir dir;
    std::unique_ptr<engine::Platform> platform;
    std::unique_ptr<engine::Engine> engine;
    ListeningAudio* audio = nullptr;
    std::vector<std::string> opened;
};

TEST_F(SettingsAudio, FreshInstallPlaysMusicWithAudibleSoundsAndBothSwitchesOn) {
    Settings* settings = nullptr;
    Load([&](engine::Element& root) { settings = &AddSettings(root); });
    EXPECT_TRUE(audio->Background_Sound_.isPlaying());
    EXPECT_TRUE(audio->Background_Sound_.loop());
    EXPECT_FLOAT_EQ(audio->Background_Sound_.volume(), 0.5f);
    EXPECT_FLOAT_EQ(audio->Wrong_Word_Sound_.volume(), 0.8f);
    EXPECT_FLOAT_EQ(audio->Click_Sound_.volume(), 1.0f);
    EXPECT_FLOAT_EQ(audio->Hint_Sound_.volume(), 1.0f);
    EXPECT_TRUE(settings->music_Open_Obj->activeSelf());
    EXPECT_FALSE(settings->musi_Close_Obj->activeSelf());
    EXPECT_TRUE(settings->sound_Open_Obj->activeSelf());
    EXPECT_FALSE(prefs().HasKey("music_Pref"));
}

TEST_F(SettingsAudio, SoundOffAndOnLeavesTheWrongWordSoundAtFullVolume) {
    Load();
    audio->close_Sound();
    for (engine::SoundPlayer* source : {&audio->Wrong_Word_Sound_, &audio->Click_Sound_, &audio->Correct_Word_Sound_})
        EXPECT_FLOAT_EQ(source->volume(), 0.0f);
    EXPECT_FLOAT_EQ(audio->Background_Sound_.volume(), 0.5f) << "the music has its own switch";
    EXPECT_EQ(prefs().GetInt("sound_Pref"), 0);
    audio->open_Sound();
    EXPECT_FLOAT_EQ(audio->Wrong_Word_Sound_.volume(), 1.0f);
    EXPECT_FLOAT_EQ(audio->Click_Sound_.volume(), 1.0f);
    EXPECT_EQ(prefs().GetInt("sound_Pref"), 1);
}

TEST_F(SettingsAudio, TheSwitchClickSoundsBeforeTheChange) {
    Settings* settings = nullptr;
    Load([&](engine::Element& root) { settings = &AddSettings(root); });
    settings->close_Sound_Method();
    ASSERT_EQ(audio->played.size(), 1u);
    EXPECT_EQ(audio->played[0].first, "Click_Sound_");
    EXPECT_FLOAT_EQ(audio->played[0].second, 1.0f) << "audible when switching off";
    EXPECT_FALSE(settings->sound_Open_Obj->activeSelf());
    EXPECT_TRUE(settings->sound_Close_Obj->activeSelf());
    settings->open_Sound_Method();
    ASSERT_EQ(audio->played.size(), 2u);
    EXPECT_FLOAT_EQ(audio->played[1].second, 0.0f) << "silent when switching on";
    EXPECT_TRUE(settings->sound_Open_Obj->activeSelf());
}

TEST_F(SettingsAudio, MusicSwitchPausesResumesAndIsAppliedAtTheNextStart) {
    Settings* settings = nullptr;
    Load([&](engine::Element& root) { settings = &AddSettings(root); });
    settings->close_Music_Method();
    EXPECT_FALSE(audio->Background_Sound_.isPlaying());
    EXPECT_TRUE(settings->musi_Close_Obj->activeSelf());
    settings->open_Music_Method();
    EXPECT_TRUE(audio->Background_Sound_.isPlaying());
    EXPECT_EQ(prefs().GetInt("music_Pref"), 1);

    settings->close_Music_Method();
    settings->close_Sound_Method();
    MakePlatform();
    Load([&](engine::Element& root) { settings = &AddSettings(root); });
    EXPECT_FALSE(audio->Background_Sound_.isPlaying());
    EXPECT_FLOAT_EQ(audio->Wrong_Word_Sound_.volume(), 0.0f);
    EXPECT_FALSE(settings->music_Open_Obj->activeSelf());
    EXPECT_TRUE(settings->musi_Close_Obj->activeSelf());
    EXPECT_FALSE(settings->sound_Open_Obj->activeSelf());
    EXPECT_TRUE(settings->sound_Close_Obj->activeSelf());
}

TEST_F(SettingsAudio, LinksOpenTheOperatorsAddressesAndTheMailNamesThePlayer) {
    Settings* settings = nullptr;
    Load([&](engine::Element& root) {
        settings = &AddSettings(root);
        root.CreateChild("Cloud").AddComponent<PlayFabLogin>().playfabIdString = "A1B2&x";
    });
    settings->follow_Instagram();
    settings->send_Email();
    settings->privacy_Policy();
    settings->rate_Us();
    const std::vector<std::string> expected = {"instagram://user?username=lexilink.test",
                                               "mailto:help@lexilink.test?subject=Id%20%3A%20A1B2%26x",
                                               "https://lexilink.test/privacy", "https://store.test/lexilink"};
    EXPECT_EQ(opened, expected);
    EXPECT_EQ(audio->played.size(), 4u) << "every button clicks";
}

TEST_F(SettingsAudio, MissingOrBrokenLinksFileOpensNothing) {
    for (const char* text : {"", "{not json", R"({"storePage":""})"}) {
        SCOPED_TRACE(text);
        if (*text) WriteLinks(text);
        else {
            std::filesystem::remove(dir.path() / "content" / "links.json");
            Links::Reload();
        }
        Settings* settings = nullptr;
        Load([&](engine::Element& root) { settings = &AddSettings(root); });
        settings->rate_Us();
        settings->send_Email();
        EXPECT_TRUE(opened.empty());
    }
}

TEST(LinksMail, ASubjectIsEncodedAndAnEmptyOneLeftOut) {
    Links links;
    EXPECT_EQ(links.MailTo("x"), "") << "no support address set";
    links.supportMail = "help@lexilink.test";
    EXPECT_EQ(links.MailTo(""), "mailto:help@lexilink.test");
    EXPECT_EQ(links.MailTo("Id : çok?&"), "mailto:help@lexilink.test?subject=Id%20%3A%20%C3%A7ok%3F%26");
}

TEST_F(SettingsAudio, TheStorePageOfTheEnvironmentWinsOverTheFile) {
    WriteLinks(R"({"storePage":"https://store.test/file","privacyPolicy":"https://privacy.test"})");
    const auto file = dir.path() / "content" / Links::kFileName;
    setenv(Links::kStorePageVariable, "https://store.test/build", 1);
    const Links overridden = Links::Load(file);
    const Links withoutFile = Links::Load(dir.path() / "missing.json");
    unsetenv(Links::kStorePageVariable);
    EXPECT_EQ(overridden.storePage, "https://store.test/build");
    EXPECT_EQ(overridden.privacyPolicy, "https://privacy.test");
    EXPECT_EQ(withoutFile.storePage, "https://store.test/build");
    EXPECT_EQ(Links::Load(file).storePage, "https://store.test/file");
}

// ---- Rating prompt ----

class RatingPrompt : public SettingsAudio {
protected:
    void SetUp() override {
        Load([this](engine::Element& root) {
            engine::Element& prompt = root.CreateChild("RateUs");
            prompt.SetActive(false);
            rate = &prompt.AddComponent<RateUs>();
            rate->rateUs_Obj = &prompt;
            rate->rateUs_Button = &prompt.CreateChild("Rate").AddComponent<engine::Button>();
            engine::Image** stars[] = {&rate->star1, &rate->star2, &rate->star3, &rate->star4, &rate->star5};
            for (int i = 0; i < 5; ++i)
                *stars[i] = &prompt.CreateChild("Star" + std::to_string(i + 1)).AddComponent<engine::Image>();
            rate->first_PopUp = &prompt.CreateChild("StarPage");
            rate->feedBack_PopUp = &prompt.CreateChild("FeedbackPage");
        });
        rate->rateUs_Obj->SetActive(true);
    }
    std::vector<std::string> StarPictures() const {
        std::vector<std::string> pictures;
        for (engine::Image* star : {rate->star1, rate->star2, rate->star3, rate->star4, rate->star5})
            pictures.push_back(star->picturePath());
        return pictures;
    }

    RateUs* rate = nullptr;
};

TEST_F(RatingPrompt, OpensOnTheStarPageWithEmptyStarsAndNoRating) {
    EXPECT_TRUE(rate->first_PopUp->activeSelf());
    EXPECT_FALSE(rate->feedBack_PopUp->activeSelf());
    EXPECT_FALSE(rate->rateUs_Button->interactable());
    EXPECT_EQ(StarPictures(), std::vector<std::string>(5, "Stars/empty star"));
}

TEST_F(RatingPrompt, ChosenStarsAllShowTheChoice) {
    rate->click_3();
    EXPECT_TRUE(rate->rateUs_Button->interactable());
    EXPECT_EQ(StarPictures(), (std::vector<std::string>{"Stars/3", "Stars/3", "Stars/3", "Stars/empty star",
                                                        "Stars/empty star"}));
}

TEST_F(RatingPrompt, FourStarsLeadToFeedbackWithoutTheFiveStarMark) {
    rate->click_4();
    rate->rate();
    EXPECT_EQ(prefs().GetInt("User_Rate_OurGame"), 1);
    EXPECT_FALSE(prefs().HasKey("User_Rate_OurGame_5Stars"));
    EXPECT_FALSE(rate->first_PopUp->activeSelf());
    EXPECT_TRUE(rate->feedBack_PopUp->activeSelf());
    EXPECT_TRUE(opened.empty());
    rate->send_Feedback();
    EXPECT_FALSE(rate->rateUs_Obj->activeSelf());
    EXPECT_EQ(opened, std::vector<std::string>{"mailto:help@lexilink.test"});
}

TEST_F(RatingPrompt, TheLastChoiceCountsAndFiveStarsOpenTheStore) {
    rate->click_5();
    rate->click_2();
    rate->rate();
    EXPECT_FALSE(prefs().HasKey("User_Rate_OurGame_5Stars"));
    EXPECT_TRUE(rate->feedBack_PopUp->activeSelf());

    rate->later();
    rate->rateUs_Obj->SetActive(true);
    EXPECT_TRUE(rate->first_PopUp->activeSelf()) << "shown again, the prompt starts over";
    rate->click_5();
    rate->rate();
    EXPECT_EQ(prefs().GetInt("User_Rate_OurGame_5Stars"), 1);
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.test/lexilink"});
    EXPECT_TRUE(rate->rateUs_Obj->activeSelf()) << "the prompt stays open";
}

// ---- Privacy notice ----

TEST_F(SettingsAudio, ThePrivacyNoticeAsksOnce) {
    RequirementScript* notice = nullptr;
    auto build = [&notice](engine::Element& root) {
        engine::Element& element = root.CreateChild("Notice");
        notice = &element.AddComponent<RequirementScript>();
        notice->bg_gObj = &element.CreateChild("Panel");
        notice->bg_gObj->SetActive(false);
    };
    Load(build);
    ASSERT_TRUE(notice->element().activeSelf());
    EXPECT_TRUE(notice->bg_gObj->activeSelf());
    notice->Privacy_Policy();
    EXPECT_EQ(opened, std::vector<std::string>{"https://lexilink.test/privacy"});
    notice->confirm();
    EXPECT_FALSE(notice->element().activeSelf());
    EXPECT_EQ(prefs().GetInt("Requirement"), 1);

    MakePlatform();
    Load(build);
    EXPECT_FALSE(notice->element().activeSelf());
    EXPECT_FALSE(notice->bg_gObj->activeSelf());
}

}  // namespace
}  // namespace Lexilink
