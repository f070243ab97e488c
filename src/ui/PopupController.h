// Shows popups by id ("level_complete", "not_enough_coins", …) and reports how they were closed.
#pragma once

#include <string>
#include <vector>

#include "core/PopupOpener.h"
#include "core/SingletonComponent.h"
#include "ui/Popup.h"

namespace Lexilink {

class PopupController : public SingletonComponent<PopupController>, public PopupOpener {
public:
    struct PopupInfo {
        std::string popupId;
        Popup* popup = nullptr;
    };
    // Set in the scene.
    std::vector<PopupInfo> popupInfos;

    // With the click sound, no data and no callback.
    void Show(const std::string& id) override;
    virtual void Show(const std::string& id, PopupData inData);
    void Show(const std::string& id, PopupData inData, PopupClosedHandler onClosed) override;

private:
    Popup* GetPopupById(const std::string& id) const;
};

}  // namespace Lexilink
