// A button that offers a rewarded video. While no video can be shown (no adverts, none loaded
// yet, offline) it takes no taps, looks dimmed and says so in place of its caption, instead of
// doing nothing when tapped.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Element;
class Text;
}  // namespace engine

namespace Lexilink {

class VideoOffer : public engine::ComponentBase<VideoOffer> {
public:
    // ---- Set in the scene ----
    std::vector<engine::Element*> hideWhileUnavailable;  // the caption and icons of the offer
    engine::Text* notice = nullptr;                      // says that no video is available now

    // Whether the advert controller has a rewarded video ready to show.
    static bool VideoAvailable();
    // "No video available now" in a language (the designed English one where the language has
    // none of its own).
    static std::string NoticeText(const std::string& languageCode);

    bool available() const { return available_; }

    void OnEnable() override { Refresh(true); }
    void Update(float) override { Refresh(false); }
    void OnCloned(const engine::CloneMap& map) override;

private:
    void Refresh(bool force);
    bool available_ = true;
};

}  // namespace Lexilink
