// The game's own privacy notice: what it keeps on the device and what it sends, in the player's
// language, shown in a scrollable popup when the build sets no address for a privacy page.
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Element;
class Text;
}  // namespace engine

namespace Lexilink {

class PrivacyPolicyNotice : public engine::ComponentBase<PrivacyPolicyNotice> {
public:
    static constexpr const char* kFileName = "privacy.txt";

    // ---- Set in the scene ----
    engine::Element* popUp = nullptr;       // the full-screen layer
    engine::Text* noticeText = nullptr;     // the label inside the scrolled content
    engine::Element* scrollView = nullptr;  // a ScrolledView whose content holds noticeText
    std::string languageCode;

    // Shows the notice from its top; the text is read on the first opening.
    void Open();
    void Close();
    bool isOpen() const;

    // "languages/<folder>/privacy.txt" of the language, or the English one when the language has
    // none; empty (with one warning) when neither can be read.
    static std::string TextFor(const std::filesystem::path& contentDirectory, const std::string& languageCode);

    void OnCloned(const engine::CloneMap& map) override;

private:
    bool loaded_ = false;
};

// Opens the address when the build has one, else the game's own notice; false when neither
// could be shown.
bool ShowPrivacyPolicy(const std::string& address, PrivacyPolicyNotice* ownNotice);

}  // namespace Lexilink
