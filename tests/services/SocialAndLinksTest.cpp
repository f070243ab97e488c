// The social SDK's start-up, the invite addresses, the social-login popup and dynamic links.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Element.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TempDir.h"
#include "engine/social/DesktopSocialSdk.h"
#include "engine/social/DynamicLinks.h"
#include "engine/social/SocialSdk.h"
#include "engine/ui/Text.h"
#include "services/GenerateLink.h"
#include "services/Invite_Friends.h"
#include "services/facebookActiveAppScript.h"

using namespace Lexilink;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// Needs no back-end: an engine, a platform on a temporary directory and a scene with a single
// Services element to hang components on.
class SocialAndLinks : public ::testing::Test {
protected:
    SocialAndLinks() {
        engine::Platform::Options options;
        options.dataDirectory = dir.path();
        platform = std::make_unique<engine::Platform>(std::move(options));
        engine = std::make_unique<engine::Engine>();
        engine->AddHooks(&platform->mainThreadQueue());
        engine->scenes().RegisterBuilder("S", [](engine::Scene& scene) { scene.root().CreateChild("Services"); });
        engine->scenes().LoadSceneNow("S");
        // Returning true reports the address as opened. The tests read the list instead, and no
        // browser or mail program starts.
        platform->device().SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    ~SocialAndLinks() override {
        // The queue belongs to the platform, so it is unhooked first and the engine goes before
        // the platform.
        engine->RemoveHooks(&platform->mainThreadQueue());
        engine.reset();
        platform.reset();
    }
    // The scene's builder makes this child first, so index 0 stays right when tests add their own
    // elements below it.
    engine::Element& Services() { return *engine->scenes().activeScene()->root().child(0); }

    engine::testing::TempDir dir;
    std::unique_ptr<engine::Platform> platform;
    std::unique_ptr<engine::Engine> engine;
    std::vector<std::string> opened;
};

// A social SDK that initialises as told and remembers what the game asked of it.
class SocialDouble : public engine::SocialSdk {
public:
    bool initialiseOnInit = true;
    bool loggedIn = false;
    bool initialized = false;
    int activations = 0;
    HideUnityCallback hide;

    bool IsInitialized() const override { return initialized; }
    // Answers before it returns, unlike the desktop SDK, whose answer waits in a queue. The state
    // and the hide callback are stored first, because the completion callback may ask
    // IsInitialized at once.
    void Init(InitCallback onInitComplete, HideUnityCallback onHideUnity) override {
        initialized = initialiseOnInit;
        hide = std::move(onHideUnity);
        onInitComplete();
    }
    void ActivateApp() override { ++activations; }
    bool IsLoggedIn() const override { return loggedIn; }
};

// Escaping works on UTF-8 bytes: "ğ" is the two bytes C4 9F and becomes %C4%9F. A space becomes
// %20 and a plus sign %2B, so the two can't be confused. Letters, digits and - _ . ~ stay as they
// are.
TEST(MyEscapeURL, EncodesQueryValuesWithSpacesAsPercentTwenty) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Awesome game!", "Awesome%20game%21"},
        {"a+b c", "a%2Bb%20c"},
        {"Güzel oyun ğ", "G%C3%BCzel%20oyun%20%C4%9F"},
        {"Новое", "%D0%9D%D0%BE%D0%B2%D0%BE%D0%B5"},
        {"https://play.example/app?id=a.b&x=1", "https%3A%2F%2Fplay.example%2Fapp%3Fid%3Da.b%26x%3D1"},
        {"safe-_.~09AZaz", "safe-_.~09AZaz"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Invite_Friends::MyEscapeURL(c.in), c.out) << c.in;
}

TEST_F(SocialAndLinks, InvitesOpenMailMessageAndWhatsAppAddressesOfTheStorePage) {
    auto& invite = Services().AddComponent<Invite_Friends>();
    engine::Element& popup = Services().CreateChild("InvitePopup");
    popup.SetActive(false);
    invite.invite_PopUp = &popup;
    // The space shows that the store address is itself escaped as a value inside the mail, message
    // and WhatsApp addresses.
    invite.storePageUrl = "https://play.example/app?id=lexi link";
    invite.Open_Invite_PopUp();
    EXPECT_TRUE(popup.activeSelf());
    invite.E_Mail();
    invite.sendText();
    invite.Whatsapp();
    invite.Close_Invite_PopUp();
    EXPECT_FALSE(popup.activeSelf());
    const std::string page = "https%3A%2F%2Fplay.example%2Fapp%3Fid%3Dlexi%20link";
    EXPECT_EQ(opened, (std::vector<std::string>{"mailto:?subject=Awesome%20game%21&body=" + page, "sms:?body=" + page,
                                                 "whatsapp://send?text=" + page}));
}

TEST_F(SocialAndLinks, OnADesktopTheSdkStaysNotInitialisedAndTheGameGoesOn) {
    LogCapture log;
    // The element is active, so the script wakes inside AddComponent and its first two lines are
    // logged before any frame. The SDK's answer comes through the main thread queue, hence the
    // step before the next check.
    Services().AddComponent<facebookActiveAppScript>();
    EXPECT_TRUE(log.Contains("Facebook Start"));
    EXPECT_TRUE(log.Contains("Facebook Init"));
    engine->Step();
    EXPECT_TRUE(log.Contains("Failed to Initialize the Facebook SDK"));
    // A failed initialisation must not leave the game's time stopped.
    EXPECT_EQ(engine->time().timeScale(), 1.0f);
}

TEST_F(SocialAndLinks, AnInitialisationThatEndsAfterTheScriptIsGoneReachesNothing) {
    // Not hooked to the engine, so the SDK's answer waits here through the engine's step and is
    // delivered by Drain, after the script has gone.
    engine::MainThreadQueue sdkQueue;
    engine::Element& holder = Services().CreateChild("Social");
    // Inactive while the component is added, because an active element would wake the script at
    // once, before its sdk is set.
    holder.SetActive(false);
    holder.AddComponent<facebookActiveAppScript>().sdk = std::make_shared<engine::DesktopSocialSdk>(sdkQueue);
    holder.SetActive(true);
    holder.Destroy();
    // Carries out the Destroy. Without it the script could still be there when the answer arrives.
    engine->Step();
    LogCapture log;
    // The count of 1 proves that the answer was delivered, so the silent log below means that it
    // was ignored and not that it never came.
    EXPECT_EQ(sdkQueue.Drain(), 1u);
    EXPECT_FALSE(log.Contains("Failed to Initialize the Facebook SDK"));
}

TEST_F(SocialAndLinks, AnInitialisedSdkCountsTheActivationAndCoversTheGameWithTimeStopped) {
    // The activation counts whether or not the player is logged in; only the log line differs, and
    // both forms are logged as errors.
    for (const bool loggedIn : {true, false}) {
        auto sdk = std::make_shared<SocialDouble>();
        sdk->loggedIn = loggedIn;
        LogCapture log;
        engine::Element& holder = Services().CreateChild("Social");
        holder.SetActive(false);
        auto& script = holder.AddComponent<facebookActiveAppScript>();
        script.sdk = sdk;
        holder.SetActive(true);
        EXPECT_EQ(sdk->activations, 1);
        EXPECT_TRUE(log.Contains(loggedIn ? "Facebook Login Success" : "Facebook Login Failed", LogLevel::Error));
        ASSERT_TRUE(sdk->hide);
        // The argument tells whether the game is visible: false stops time, true sets the scale
        // back to 1.
        sdk->hide(false);
        EXPECT_EQ(engine->time().timeScale(), 0.0f);
        sdk->hide(true);
        EXPECT_EQ(engine->time().timeScale(), 1.0f);
        holder.Destroy();
        engine->Step();
    }
}

TEST_F(SocialAndLinks, TheSocialLoginPopupOnlyOpensAndCloses) {
    auto& button = Services().AddComponent<FbLogin_Button>();
    engine::Element& popup = Services().CreateChild("SocialLoginPopup");
    popup.SetActive(false);
    button.popUp = &popup;
    // These four calls have no effect that shows: no popup, no address opened and no preference
    // changed. Only click and close act on the popup.
    button.FBLoginButton();
    button.FB_Game_Request();
    button.FB_Share();
    button.getFriends();
    EXPECT_FALSE(popup.activeSelf());
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(platform->prefs().hasUnsavedChanges());
    button.click();
    EXPECT_TRUE(popup.activeSelf());
    button.close();
    EXPECT_FALSE(popup.activeSelf());

    auto& profile = Services().AddComponent<FB_Click>();
    profile.text__ = &Services().CreateChild("Profile").AddComponent<engine::Text>();
    profile.click_bttn();
    // With no name or email stored, a single space is left. Later both follow it with nothing
    // between them.
    EXPECT_EQ(profile.text__->text(), " ");
    platform->prefs().SetString("email", "a@b.c");
    platform->prefs().SetString("name", "Ayla");
    profile.click_bttn();
    EXPECT_EQ(profile.text__->text(), " Aylaa@b.c");
}

TEST_F(SocialAndLinks, ADynamicLinkIsReceivedEvenWhenItCameBeforeTheReceiver) {
    engine::DynamicLinks links;
    // Nobody listens yet, so accepting the link means keeping it for the receiver made further
    // down.
    EXPECT_TRUE(links.Receive("lexilink://invite?from=ayla"));
    // Refused in turn for another scheme, a single slash, a space and a control character.
    for (const char* refused : {"https://evil.example/", "lexilink:/x", "lexilink://a b", "lexilink://\n"})
        EXPECT_FALSE(links.Receive(refused)) << refused;
    // The prefix adds 11 characters to kMaxLength letters, so the whole link is too long.
    EXPECT_FALSE(links.Receive("lexilink://" + std::string(engine::DynamicLinks::kMaxLength, 'a')));

    LogCapture log;
    engine::Element& holder = Services().CreateChild("Links");
    holder.SetActive(false);
    auto& receiver = holder.AddComponent<GenerateLink>();
    // Set while the holder is inactive, because the receiver takes the waiting link as it wakes.
    receiver.links = &links;
    holder.SetActive(true);
    EXPECT_TRUE(receiver.isUserCame);
    EXPECT_TRUE(log.Contains("Received dynamic link lexilink://invite?from=ayla", LogLevel::Info));
    EXPECT_TRUE(log.Contains("BİR KULLANICI GELDİ!", LogLevel::Error));

    holder.Destroy();
    // The receiver must really be gone before the next link, which is then accepted and kept as
    // the first one was.
    engine->Step();
    EXPECT_TRUE(links.Receive("lexilink://later")) << "no receiver left: the link waits";
}

}  // namespace
