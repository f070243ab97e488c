// A window that opens over the screen and closes again, each with its own animation. The
// interface's popups are such windows; the panels of this room open theirs through it.
#pragma once

namespace Lexilink {

class PopupWindow {
public:
    virtual ~PopupWindow() = default;
    virtual void Show() = 0;
    // Cancelled: closed by its own close or back control.
    virtual void Hide(bool cancelled) = 0;
    virtual bool showing() const = 0;
};

}  // namespace Lexilink
