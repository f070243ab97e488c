#include "ui/VideoOffer.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/AdsController.h"
#include "ui/LanguageController.h"

namespace Lexilink {

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kNotices{{
    {"TR", "Şu an video yok"},
    {"EN", "No video available now"},
    {"AZ", "Hazırda video yoxdur"},
    {"RU", "Сейчас нет видео"},
    {"ES", "No hay vídeos disponibles ahora"},
    {"PT", "Nenhum vídeo disponível agora"},
    {"YU", "Δεν υπάρχει διαθέσιμο βίντεο τώρα"},
    {"BU", "Няма видео в момента"},
    {"L\u0130", "Šiuo metu vaizdo įrašų nėra"},
    {"MA", "Most nincs elérhető videó"},
    {"AL", "Gerade kein Video verfügbar"},
    {"FR", "Aucune vidéo pour le moment"},
    {"HL", "Nu geen video beschikbaar"},
    {"UK", "Зараз немає відео"},
}};

constexpr engine::Color kDimmed{0.55f, 0.55f, 0.55f, 1.0f};

}  // namespace

bool VideoOffer::VideoAvailable() {
    AdsController* ads = AdsController::Instance();
    return ads && ads->RewardedVideoReady();
}

std::string VideoOffer::NoticeText(const std::string& languageCode) {
    for (const auto& [code, text] : kNotices)
        if (code == languageCode) return std::string(text);
    return std::string(kNotices[1].second);
}

void VideoOffer::Refresh(bool force) {
    const bool available = VideoAvailable();
    if (!force && available == available_) return;
    available_ = available;
    if (auto* button = element().GetComponent<engine::Button>()) button->SetInteractable(available);
    if (auto* image = element().GetComponent<engine::Image>()) image->SetColor(available ? engine::Color::White() : kDimmed);
    for (engine::Element* part : hideWhileUnavailable)
        if (part) part->SetActive(available);
    if (notice) {
        if (!available) {
            const LanguageController* language = LanguageController::Instance();
            notice->SetText(NoticeText(language ? language->Language : "EN"));
        }
        notice->element().SetActive(!available);
    }
}

void VideoOffer::OnCloned(const engine::CloneMap& map) {
    for (engine::Element*& part : hideWhileUnavailable) part = map.Remap(part);
    notice = map.Remap(notice);
}

}  // namespace Lexilink
