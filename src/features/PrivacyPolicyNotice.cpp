/*
 * Shows a privacy text from the content folder in a scrolling popup when no outside address is
 * given. ShowPrivacyPolicy() picks between the address and the popup. Open() fills the label
 * through TextFor() the first time, then activates the popup and fits the scrolled content to the
 * text. Because loaded_ keeps that first text, a later change of languageCode does not alter it.
 */
#include "features/PrivacyPolicyNotice.h"

#include <algorithm>

#include "engine/core/Element.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/Locale.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "features/Links.h"
#include "features/ScrolledView.h"

namespace Lexilink {

namespace {

// Gives nothing when the code has no folder name, the file does not exist, or it is empty or
// unreadable. Only the last case is logged here, because TextFor() logs the missing notice itself.
std::optional<std::string> ReadNotice(const std::filesystem::path& contentDirectory, const std::string& code) {
    const std::optional<std::string> folder = engine::Locale::IcuNameFor(code);
    if (!folder) return std::nullopt;
    const std::filesystem::path file = contentDirectory / "languages" / *folder / PrivacyPolicyNotice::kFileName;
    if (!engine::Files::Exists(file)) return std::nullopt;
    std::optional<std::string> text = engine::Files::ReadText(file);
    if (!text || text->empty()) {
        engine::Log::Warning("[PrivacyPolicyNotice] Cannot read " + file.string());
        return std::nullopt;
    }
    // Files written on another system may end their lines with "\r".
    text->erase(std::remove(text->begin(), text->end(), '\r'), text->end());
    while (!text->empty() && text->back() == '\n') text->pop_back();
    return text;
}

}  // namespace

std::string PrivacyPolicyNotice::TextFor(const std::filesystem::path& contentDirectory, const std::string& languageCode) {
    if (std::optional<std::string> text = ReadNotice(contentDirectory, languageCode)) return *text;
    // English has nothing to fall back on, so it skips straight to the last warning instead of
    // trying the same file twice.
    if (languageCode != "EN") {
        engine::Log::Warning("[PrivacyPolicyNotice] No privacy notice for " + languageCode + "; showing the English one");
        if (std::optional<std::string> text = ReadNotice(contentDirectory, "EN")) return *text;
    }
    engine::Log::Warning("[PrivacyPolicyNotice] No privacy notice in " + contentDirectory.string() + "/languages");
    return {};
}

void PrivacyPolicyNotice::Open() {
    if (!popUp) return;
    if (!loaded_ && noticeText) {
        engine::Platform* platform = engine::Platform::Current();
        noticeText->SetText(platform ? TextFor(platform->paths().contentDirectory(), languageCode) : std::string());
        // Set even when the text came back empty, so a missing file is not searched for and logged
        // at each opening.
        loaded_ = true;
    }
    popUp->SetActive(true);
    ScrolledView* view = scrollView ? scrollView->GetComponent<ScrolledView>() : nullptr;
    if (view && view->scrolledContent() && noticeText) {
        // The content is as tall as the wrapped text, so the list scrolls exactly to its end.
        engine::Element& content = *view->scrolledContent();
        const float height = noticeText->preferredHeight();
        // The width stays as it was and the height gets 40 units of room below the text: a text
        // 1200 high gives content 1240 high.
        content.SetSizeDelta({content.sizeDelta().x, height + 40});
        view->ScrollToTop();
    }
}

void PrivacyPolicyNotice::Close() {
    if (popUp) popUp->SetActive(false);
}

bool PrivacyPolicyNotice::isOpen() const { return popUp && popUp->activeInHierarchy(); }

void PrivacyPolicyNotice::OnCloned(const engine::CloneMap& map) {
    popUp = map.Remap(popUp);
    noticeText = map.Remap(noticeText);
    scrollView = map.Remap(scrollView);
    // A clone fills its own label the first time it is opened.
    loaded_ = false;
}

bool ShowPrivacyPolicy(const std::string& address, PrivacyPolicyNotice* ownNotice) {
    // With neither an address nor a notice, the empty address still goes to OpenAddress(), which
    // logs it and returns false.
    if (!address.empty() || !ownNotice) return OpenAddress(address, "privacy page");
    ownNotice->Open();
    return true;
}

}  // namespace Lexilink
