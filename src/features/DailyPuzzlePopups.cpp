#include "features/DailyPuzzlePopups.h"

#include <array>
#include <string_view>

#include "core/GameController.h"
#include "engine/core/Element.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "features/DailyPuzzleManager.h"
#include "ui/LanguageController.h"
#include "ui/LanguageTable.h"

namespace Lexilink {

namespace {

void LoadScene(const std::string& name) {
    if (engine::Engine* engine = engine::Engine::Current()) engine->scenes().LoadScene(name);
}

struct FinishTexts {
    std::string_view code, headline, message, nextRelease, ok;
};

constexpr std::array<FinishTexts, 10> kFinishTexts{{
    {"TR", "TEBRİKLER!", "Bugünün bulmacasını bitirdin!", "Yeni bulmacan saat 20:00'da hazır olacak!", "Tamam!"},
    {"EN", "CONGRATULATIONS!", "You finished today's puzzle!", "The new puzzle will be ready at 20:00!", "OK!"},
    {"AZ", "TƏBRİKLƏR!", "Bugünkü tapmacanı bitirdin!", "Yeni tapmaca saat 20: 00-da hazır olacaq!", "Tamam!"},
    {"RU", "ПОЗДРАВЛЯЕМ!", "Вы закончили сегодняшнюю головоломку!", "Новая головоломка будет готова в 20:00!",
     "хорошо!"},
    {"PT", "PARABÉNS!", "Você terminou o quebra-cabeça de hoje!", "O novo quebra-cabeça estará pronto às 20:00!",
     "Está bem!"},
    {"ES", "FELICIDADES!", "¡Terminaste el rompecabezas de hoy!", "El nuevo rompecabezas estará listo a las 20:00.!",
     "¡Vale!"},
    {"YU", "ΣΥΓΧΑΡΗΤΗΡΙΑ!", "Τελειώσατε το παζλ του σήμερα!", "Το νέο παζλ θα είναι έτοιμο στις 20:00!", "εντάξει!"},
    {"BU", "ЧЕСТИТО!", "Завършихте днешния пъзел!", "Новият пъзел ще бъде готов в 20:00!", "добре!"},
    {"L\u0130", "SVEIKINIMAI!", "Jūs baigėte šiandienos dėlionę!", "Naujas galvosūkis bus paruoštas 20:00!", "OK!"},
    {"MA", "GRATULÁLUNK!", "Elkészült a mai puzzle!", "Az új puzzle 20:00 -ig elkészül!", "Oké!"},
}};

void Write(engine::Text* label, std::string_view text) {
    if (label) label->SetText(std::string(text));
}

}  // namespace

std::string GameSceneOf(const std::string& languageCode) {
    if (const LanguageTable::Language* language = LanguageTable::Find(languageCode))
        return std::string(language->gameScene);
    engine::Log::Warning("[DailyPuzzle] No game scene for language " + languageCode + "; opening the first one");
    return std::string(LanguageTable::All().front().gameScene);
}

std::string DailyPuzzleSceneOf(const std::string& languageCode) { return "DailyPuzzle_" + languageCode; }

std::string CurrentLanguageCode() {
    const LanguageController* language = LanguageController::Instance();
    return language ? language->Language : "TR";
}

// ---- Loading panel ----

void WaitForDailyPuzzle::OnEnable() {
    if (GameController* game = GameController::Instance()) game->Save();
    StartRoutine(wait());
}

engine::Routine WaitForDailyPuzzle::wait() {
    co_await engine::WaitForSeconds(kWaitSeconds);
    if (DailyPuzzleManager* manager = DailyPuzzleManager::Instance()) manager->isDailyPuzzle = true;
    LoadScene(DailyPuzzleSceneOf(CurrentLanguageCode()));
}

// ---- Finish popup ----

void DailyPuzzleFinish::set_Language() {
    LNG = CurrentLanguageCode();
    for (const FinishTexts& texts : kFinishTexts)
        if (texts.code == LNG) {
            Write(text1, texts.headline);
            Write(text2, texts.message);
            Write(text3, texts.nextRelease);
            Write(text4, texts.ok);
            return;
        }
}

void DailyPuzzleFinish::click_Okay() {
    if (DailyPuzzleManager* manager = DailyPuzzleManager::Instance()) {
        manager->isDailyPuzzle = false;
        manager->Lock_Puzzle();
    }
    LoadScene(GameSceneOf(LNG));
}

void DailyPuzzleFinish::OnCloned(const engine::CloneMap& map) {
    text1 = map.Remap(text1);
    text2 = map.Remap(text2);
    text3 = map.Remap(text3);
    text4 = map.Remap(text4);
}

// ---- Back confirmation ----

void DailyPuzzle_Back::click_Okay() {
    LNG = CurrentLanguageCode();
    if (DailyPuzzleManager* manager = DailyPuzzleManager::Instance()) manager->isDailyPuzzle = false;
    if (GameController* game = GameController::Instance()) game->Save_DailyPuzzle();
    LoadScene(GameSceneOf(LNG));
}

}  // namespace Lexilink
