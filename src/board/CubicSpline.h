// A natural (or end-slope-clamped) cubic spline y(x) through sample points, and the
// chord-length parametric form that smooths the selection line.
#pragma once

#include <limits>
#include <vector>

namespace Lexilink {

class CubicSpline {
public:
    static constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

    CubicSpline() = default;
    // Fits at once (see Fit).
    CubicSpline(const std::vector<float>& x, const std::vector<float>& y, float startSlope = kNaN,
                float endSlope = kNaN, bool debug = false);

    // Fits the spline through (x[i], y[i]); x must increase. A NaN slope leaves that end
    // natural (zero second derivative). Throws std::invalid_argument for an infinite slope or
    // for x and y that are not two or more values of equal count.
    void Fit(const std::vector<float>& x, const std::vector<float>& y, float startSlope = kNaN,
             float endSlope = kNaN, bool debug = false);

    // Spline values at xs, which must be sorted ascending; values past the last point
    // extrapolate the last segment. Throws std::logic_error before Fit and
    // std::invalid_argument for unsorted xs.
    std::vector<float> Eval(const std::vector<float>& xs, bool debug = false);
    // First derivatives at xs, with the same rules as Eval.
    std::vector<float> EvalSlope(const std::vector<float>& xs, bool debug = false);

    std::vector<float> FitAndEval(const std::vector<float>& x, const std::vector<float>& y,
                                  const std::vector<float>& xs, float startSlope = kNaN,
                                  float endSlope = kNaN, bool debug = false);

    static std::vector<float> Compute(const std::vector<float>& x, const std::vector<float>& y,
                                      const std::vector<float>& xs, float startSlope = kNaN,
                                      float endSlope = kNaN, bool debug = false);

    // Samples nOutputPoints points, evenly spaced by arc length, of the curve through the points
    // (x[i], y[i]), parametrised by chord length. The end directions are normalised first;
    // NaN leaves an end natural.
    static void FitParametric(const std::vector<float>& x, const std::vector<float>& y, int nOutputPoints,
                              std::vector<float>& xs, std::vector<float>& ys, float firstDx = kNaN,
                              float firstDy = kNaN, float lastDx = kNaN, float lastDy = kNaN);

    // Scales (dx, dy) to unit length; NaN in either makes both NaN. Throws
    // std::invalid_argument when the vector is too short to normalise.
    static void NormalizeVector(float& dx, float& dy);

private:
    void CheckAlreadyFitted() const;
    int GetNextXIndex(float x);
    float EvalSpline(float x, int j, bool debug) const;

    std::vector<float> a;
    std::vector<float> b;
    std::vector<float> xOrig;
    std::vector<float> yOrig;
    int _lastIndex = 0;
};

}  // namespace Lexilink
