/*
 * Fits a piecewise cubic by solving a tri-diagonal system for the slope at every point, then turns
 * those slopes into two coefficients per segment, a and b. Evaluation walks the segments with a
 * cursor, _lastIndex, that only moves forward during a pass, which is why inputs must be sorted
 * and why evaluating changes the object: one instance must not be evaluated from two threads at
 * once. The parametric form runs two such splines, x and y, over the distance along the points.
 */
#include "board/CubicSpline.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "board/TriDiagonalMatrixF.h"
#include "engine/core/Log.h"

namespace Lexilink {

CubicSpline::CubicSpline(const std::vector<float>& x, const std::vector<float>& y, float startSlope,
                         float endSlope, bool debug) {
    Fit(x, y, startSlope, endSlope, debug);
}

void CubicSpline::Fit(const std::vector<float>& x, const std::vector<float>& y, float startSlope, float endSlope,
                      bool debug) {
    // NaN passes this test on purpose, as it marks a natural end.
    if (std::isinf(startSlope) || std::isinf(endSlope))
        throw std::invalid_argument("startSlope and endSlope cannot be infinity.");
    // Fewer than two points leave no segment to fit; indexing on regardless would read past
    // the arrays.
    if (x.size() != y.size() || x.size() < 2)
        throw std::invalid_argument("x and y must hold the same number of values, at least two.");

    xOrig = x;
    yOrig = y;
    _lastIndex = 0;
    const size_t n = x.size();
    // One row per point; the unknowns are the slopes k at the points.
    TriDiagonalMatrixF m(static_cast<int>(n));
    std::vector<float> r(n);

    float dx1 = x[1] - x[0];
    // Zero second derivative at the start gives 2*k0 + k1 = 3*dy/dx, here divided by dx.
    if (std::isnan(startSlope)) {
        m.C[0] = 1.0f / dx1;
        m.B[0] = 2.0f * m.C[0];
        r[0] = 3.0f * (y[1] - y[0]) / (dx1 * dx1);
    } else {
        // A given slope turns the row into k0 = startSlope.
        m.B[0] = 1.0f;
        r[0] = startSlope;
    }

    // Each inner row makes the second derivatives of the two neighbouring segments agree at their
    // shared point. With two points the loop does not run and the end rows are the whole system.
    for (size_t i = 1; i + 1 < n; ++i) {
        dx1 = x[i] - x[i - 1];
        const float dx2 = x[i + 1] - x[i];
        m.A[i] = 1.0f / dx1;
        m.C[i] = 1.0f / dx2;
        m.B[i] = 2.0f * (m.A[i] + m.C[i]);
        const float dy1 = y[i] - y[i - 1];
        const float dy2 = y[i + 1] - y[i];
        r[i] = 3.0f * (dy1 / (dx1 * dx1) + dy2 / (dx2 * dx2));
    }

    dx1 = x[n - 1] - x[n - 2];
    if (std::isnan(endSlope)) {
        const float dy1 = y[n - 1] - y[n - 2];
        m.A[n - 1] = 1.0f / dx1;
        m.B[n - 1] = 2.0f * m.A[n - 1];
        r[n - 1] = 3.0f * (dy1 / (dx1 * dx1));
    } else {
        m.B[n - 1] = 1.0f;
        r[n - 1] = endSlope;
    }

    if (debug) engine::Log::Info("[CubicSpline] Tri-diagonal matrix:\n" + m.ToDisplayString(":0.0000", "  "));

    const std::vector<float> k = m.Solve(r);

    a.assign(n - 1, 0.0f);
    b.assign(n - 1, 0.0f);
    // a and b measure how far the end slopes depart from the straight chord. For points (0,0),
    // (1,1), (2,0) with natural ends, k is 1.5, 0, -1.5, so the first segment gets a = 0.5 and b =
    // 1.
    for (size_t i = 0; i + 1 < n; ++i) {
        const float dx = x[i + 1] - x[i];
        const float dy = y[i + 1] - y[i];
        a[i] = k[i] * dx - dy;
        b[i] = -k[i + 1] * dx + dy;
    }
}

void CubicSpline::CheckAlreadyFitted() const {
    // A successful fit has at least two points and so at least one coefficient; empty means none
    // was made.
    if (a.empty()) throw std::logic_error("Fit must be called before you can evaluate.");
}

int CubicSpline::GetNextXIndex(float x) {
    // This also rejects values before the first point, since the cursor starts at segment 0.
    if (x < xOrig[static_cast<size_t>(_lastIndex)])
        throw std::invalid_argument("The X values to evaluate must be sorted.");
    // Stopping at the last segment keeps index + 1 inside the arrays and makes values past the end
    // extrapolate. A value equal to an inner point stays in the segment that ends there, with t =
    // 1.
    const int lastSegment = static_cast<int>(xOrig.size()) - 2;
    while (_lastIndex < lastSegment && xOrig[static_cast<size_t>(_lastIndex) + 1] < x) ++_lastIndex;
    return _lastIndex;
}

float CubicSpline::EvalSpline(float x, int j, bool debug) const {
    const size_t i = static_cast<size_t>(j);
    const float dx = xOrig[i + 1] - xOrig[i];
    const float t = (x - xOrig[i]) / dx;
    // A straight line plus a correction that vanishes at t = 0 and t = 1, so the curve meets both
    // points. In the example above, x = 0.5 gives 0.5 + 0.25 * (0.25 + 0.5) = 0.6875.
    const float y = (1 - t) * yOrig[i] + t * yOrig[i + 1] + t * (1 - t) * (a[i] * (1 - t) + b[i] * t);
    if (debug) {
        char line[128];
        std::snprintf(line, sizeof line, "xs = %g, j = %d, t = %g", static_cast<double>(x), j,
                      static_cast<double>(t));
        engine::Log::Info(line);
    }
    return y;
}

std::vector<float> CubicSpline::Eval(const std::vector<float>& xs, bool debug) {
    CheckAlreadyFitted();
    std::vector<float> out(xs.size());
    // Rewinding lets the same spline be evaluated again from its start.
    _lastIndex = 0;
    for (size_t i = 0; i < xs.size(); ++i) out[i] = EvalSpline(xs[i], GetNextXIndex(xs[i]), debug);
    return out;
}

std::vector<float> CubicSpline::EvalSlope(const std::vector<float>& xs, bool debug) {
    CheckAlreadyFitted();
    std::vector<float> out(xs.size());
    _lastIndex = 0;
    for (size_t i = 0; i < xs.size(); ++i) {
        const int j = GetNextXIndex(xs[i]);
        const size_t s = static_cast<size_t>(j);
        const float dx = xOrig[s + 1] - xOrig[s];
        const float dy = yOrig[s + 1] - yOrig[s];
        const float t = (xs[i] - xOrig[s]) / dx;
        // The derivative of the EvalSpline formula by the product rule, with each term divided by
        // dx because t changes by 1/dx per unit of x. At t = 0 it reduces to k[s].
        out[i] = dy / dx + (1 - 2 * t) * (a[s] * (1 - t) + b[s] * t) / dx + t * (1 - t) * (b[s] - a[s]) / dx;
        if (debug) {
            char line[160];
            std::snprintf(line, sizeof line, "[%zu]: xs = %g, j = %d, t = %g", i, static_cast<double>(xs[i]), j,
                          static_cast<double>(t));
            engine::Log::Info(line);
        }
    }
    return out;
}

std::vector<float> CubicSpline::FitAndEval(const std::vector<float>& x, const std::vector<float>& y,
                                           const std::vector<float>& xs, float startSlope, float endSlope,
                                           bool debug) {
    Fit(x, y, startSlope, endSlope, debug);
    return Eval(xs, debug);
}

std::vector<float> CubicSpline::Compute(const std::vector<float>& x, const std::vector<float>& y,
                                        const std::vector<float>& xs, float startSlope, float endSlope, bool debug) {
    CubicSpline spline;
    return spline.FitAndEval(x, y, xs, startSlope, endSlope, debug);
}

void CubicSpline::FitParametric(const std::vector<float>& x, const std::vector<float>& y, int nOutputPoints,
                                std::vector<float>& xs, std::vector<float>& ys, float firstDx, float firstDy,
                                float lastDx, float lastDy) {
    if (x.size() != y.size() || x.size() < 2)
        throw std::invalid_argument("x and y must hold the same number of values, at least two.");
    if (nOutputPoints < 2) throw std::invalid_argument("At least two output points are needed.");

    const size_t n = x.size();
    // Distance travelled along the straight chords: (0,0), (3,4), (3,10) give 0, 5, 11.
    std::vector<float> dists(n, 0.0f);
    for (size_t i = 1; i < n; ++i) {
        const float dx = x[i] - x[i - 1];
        const float dy = y[i] - y[i - 1];
        dists[i] = dists[i - 1] + std::sqrt(dx * dx + dy * dy);
    }
    const float totalDist = dists[n - 1];
    // The outputs include both ends, so 5 points over a distance of 10 lie 2.5 apart.
    const float dt = totalDist / static_cast<float>(nOutputPoints - 1);

    std::vector<float> times(static_cast<size_t>(nOutputPoints), 0.0f);
    for (size_t j = 1; j < times.size(); ++j) times[j] = times[j - 1] + dt;

    NormalizeVector(firstDx, firstDy);
    NormalizeVector(lastDx, lastDy);

    // Both splines share dists and times, so xs[j] and ys[j] belong to the same point of the
    // curve.
    CubicSpline xSpline(dists, x, firstDx / dt, lastDx / dt);
    xs = xSpline.Eval(times);
    CubicSpline ySpline(dists, y, firstDy / dt, lastDy / dt);
    ys = ySpline.Eval(times);
}

void CubicSpline::NormalizeVector(float& dx, float& dy) {
    // One NaN spreads to both parts, so x and y are natural together at that end.
    if (std::isnan(dx) || std::isnan(dy)) {
        dx = kNaN;
        dy = kNaN;
        return;
    }
    const float d = std::sqrt(dx * dx + dy * dy);
    if (!(d > std::numeric_limits<float>::denorm_min()))
        throw std::invalid_argument("The input vector is too small to be normalized.");
    dx /= d;
    dy /= d;
}

}  // namespace Lexilink
