/*
 * Polls the advert controller and switches the whole offer between two looks. OnEnable forces a
 * refresh, Update asks again each frame, and after that the parts are touched only when the answer
 * has changed. The offer's parts and the notice are opposites: one side is shown while the other
 * is hidden.
 */
#include "ui/VideoOffer.h"


#include "core/GameTexts.h"
#include "engine/core/Element.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/AdsController.h"
#include "ui/LanguageController.h"

namespace Lexilink {

namespace {

constexpr engine::Color kDimmed{0.55f, 0.55f, 0.55f, 1.0f};

}  // namespace

bool VideoOffer::VideoAvailable() {
    AdsController* ads = AdsController::Instance();
    return ads && ads->RewardedVideoReady();
}

std::string VideoOffer::NoticeText(const std::string& languageCode) {
    return std::string(GameTexts::Current().Text(languageCode, "video", "unavailable").value_or(""));
}

void VideoOffer::Refresh(bool force) {
    const bool available = VideoAvailable();
    // available_ starts as true without the parts having been set to match, so the forced call has
    // to pass this check even when the value is the same.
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
