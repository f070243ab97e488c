// A drawn picture (or a plain coloured rectangle when it has none): tint, preserved aspect,
// and the simple, sliced (9-slice) and filled (horizontal, vertical, radial) image types.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Drawable.h"
#include "engine/render/Picture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic, public IDrawable {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where a fill starts. Horizontal: Left/Right; vertical: Bottom/Top; radial: the edge
    // whose middle the sweep starts from.
    enum class Origin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    std::unique_ptr<Component> Clone() const override { return std::make_unique<Image>(*this); }

    // Sets the picture by resource path through the shared PictureLibrary; an empty path
    // clears it. A path that cannot be found logs one warning, and the image then draws nothing.
    void SetPicture(const std::string& resourcePath);
    void SetPicture(std::shared_ptr<const Picture> picture);
    const std::shared_ptr<const Picture>& picture() const { return picture_; }
    const std::string& picturePath() const { return picturePath_; }
    // For an image on screen from the first frame of its scene: its picture starts decoding now
    // (Picture::DecodeAhead).
    void DecodeAhead() const {
        if (picture_) picture_->DecodeAhead();
    }
    // True when a picture path was set but nothing could be loaded for it.
    bool pictureMissing() const { return missing_; }

    Type type() const { return type_; }
    void SetType(Type type);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value);
    // Picture pixels per canvas unit for a sliced picture's borders (2: borders half as wide).
    float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void SetPixelsPerUnitMultiplier(float value);
    // Draw the centre of a sliced picture (off: a frame only).
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool value);

    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to 0..1
    Origin fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(Origin origin);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool value);

    // The picture's pixel size (the preferred size of the image), or 0 without a picture.
    Vec2 nativeSize() const;
    // Sizes the element to the picture's pixel size.
    void SetNativeSize();

    void Populate(DrawContext& context) override;

private:
    void Changed();
    Rect DrawnRect(const Rect& rect) const;
    void PopulateSliced(DrawContext& context, const Rect& rect, Color color) const;
    void PopulateFilled(DrawContext& context, const Rect& rect, Color color) const;
    void PopulateRadial(DrawContext& context, const Rect& rect, Color color) const;

    std::shared_ptr<const Picture> picture_;
    std::string picturePath_;
    bool missing_ = false;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    float pixelsPerUnitMultiplier_ = 1.0f;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    Origin fillOrigin_ = Origin::Bottom;
    bool fillClockwise_ = true;
};

}  // namespace engine
