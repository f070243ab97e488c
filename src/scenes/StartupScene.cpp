/*
 * Sets up the controllers that outlast the scene, then draws the page with the logo and an empty
 * loading bar. The Loading component on the canvas is handed the bar's fill image to work with.
 */
#include "scenes/StartupScene.h"

#include <string>

#include "engine/ads/AdsSdk.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "features/Audio_DontDestroy.h"
#include "features/DailyPuzzleManager.h"
#include "scenes/InterfaceLanguage.h"
#include "scenes/LogoTiles.h"
#include "scenes/SceneKit.h"
#include "services/AdsController.h"
#include "services/GA_LogManager.h"
#include "services/GenerateLink.h"
#include "services/PlayFabLogin.h"
#include "services/facebookActiveAppScript.h"
#include "ui/Loading.h"

namespace Lexilink {

using namespace SceneKit;

namespace {

// The controllers the start-up scene makes once; they survive every later scene change.
void BuildPersistentControllers(engine::Scene& scene, const SceneServices& services) {
    // A second start-up scene (the app restarted in place) finds them alive already.
    if (PlayFabLogin::Exists()) return;
    // All the controllers sit on this one element, so they are kept together and the check for one
    // of them answers for the whole set.
    engine::Element& keep = scene.root().CreateChild("Persistent");
    keep.AddComponent<PlayFabLogin>();
    keep.AddComponent<GA_LogManager>().SetSdk(services.analytics);
    auto& ads = keep.AddComponent<AdsController>();
    // May be null, which means the game runs without adverts.
    ads.adsSdk = services.ads;
    ads.currentLanguage = InterfaceLanguageCode;
    auto& audio = keep.AddComponent<Audio_DontDestroy>();
    // Without a platform there is no content folder to read from, and the audio controller simply
    // gets no clips.
    if (engine::Platform* platform = engine::Platform::Current()) audio.AssignClips(platform->paths().ContentFile("Sounds"));
    keep.AddComponent<DailyPuzzleManager>();
    keep.AddComponent<facebookActiveAppScript>();
    keep.AddComponent<GenerateLink>();
    // Takes the element out of the scene's fate: without this the controllers would go with the
    // scene at the first change.
    scene.engine().scenes().DontDestroyOnLoad(keep);
}

}  // namespace

void BuildStartupScene(engine::Scene& scene, const SceneServices& services) {
    BuildPersistentControllers(scene, services);

    engine::Element& canvas = CanvasRoot(scene);
    PageBackground(canvas, "Backgrounds/Main");

    LogoTiles(Child(canvas, "Logo", {0.5f, 0.5f}, {0, 330}, {900, 260}));

    engine::Element& bar = Child(canvas, "LoadingBar", {0.5f, 0.5f}, {0, -420}, {760, 80});
    engine::Image& barBack = Picture(bar, "UI/loading bar back");
    barBack.SetPreserveAspect(false);
    barBack.DecodeAhead();  // on screen from the first frame
    // An inset of 6 leaves a rim of the back picture: the fill is 748 × 68 inside the 760 × 80
    // bar.
    engine::Element& fill = Fill(bar, "Fill", 6);
    engine::Image& progress = Picture(fill, "UI/loading bar fill");
    progress.SetPreserveAspect(false);
    // Filled uncovers the picture from the left as the amount grows from 0, where resizing the
    // element would squeeze it.
    progress.SetType(engine::Image::Type::Filled);
    progress.SetFillMethod(engine::Image::FillMethod::Horizontal);
    progress.SetFillOrigin(engine::Image::Origin::Left);
    progress.SetFillAmount(0.0f);

    auto& loading = canvas.AddComponent<Loading>();
    loading.progressbar = &progress;
    // Comes last, since only images already in the tree are looked at.
    SliceStretchedRoundedPictures(scene.root());
}

}  // namespace Lexilink
