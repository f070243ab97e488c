// The board's square colours stay apart for players with protanopia, deuteranopia and
// tritanopia: each palette, with the found face of every pack colour the catalogues use, is
// simulated at full severity (Machado, Oliveira and Fernandes 2009, in linear RGB) and any two
// states differ by a CIEDE2000 of 20 or more. The states show by marks as well.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "board/CellPalette.h"
#include "board/WordBoardCell.h"
#include "engine/core/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/BoardTemplates.h"

namespace Lexilink {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
// A colour in CIE L*a*b*: L runs from 0 for black to 100 for white, while a and b are 0 for greys.
struct Lab {
    double L, a, b;
};

// Undoes the sRGB curve, because the vision matrices and the weights in ToLab hold for linear
// light only. Near black the curve is a straight line. A stored 0.5 becomes about 0.214.
double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

Lab ToLab(const std::array<double, 3>& rgbLinear) {
    const double r = rgbLinear[0], g = rgbLinear[1], b = rgbLinear[2];
    // Linear sRGB to XYZ, each axis divided by the white point. White (1, 1, 1) therefore gives x
    // = y = z = 1, which ends as L 100 with a and b at 0.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    // Cube root for larger values, a straight line below 216/24389. The two meet at 6/29, so there
    // is no jump, and black gives 16/116, which makes L exactly 0.
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// Linearises the colour, applies the vision matrix and converts the result for DeltaE2000. Alpha
// plays no part.
Lab Seen(engine::Color color, const Matrix& m) {
    const std::array<double, 3> c{Linear(color.r), Linear(color.g), Linear(color.b)};
    std::array<double, 3> out{};
    // A matrix can leave the displayable range: pure green under protanopia gives red 1.053 and
    // blue -0.048, which are held to 1 and 0.
    for (int i = 0; i < 3; ++i)
        out[i] = std::clamp(m[i][0] * c[0] + m[i][1] * c[1] + m[i][2] * c[2], 0.0, 1.0);
    return ToLab(out);
}

// CIEDE2000 with all three weighting factors at 1. Identical colours give 0.
double DeltaE2000(const Lab& p, const Lab& q) {
    constexpr double kDeg = 3.14159265358979323846 / 180;
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b), cMean = (c1 + c2) / 2;
    // Stretches the a axis for weak colours: at chroma 0 g is 0.5, so a grows by half, and at high
    // chroma g falls towards 0.
    const double g = 0.5 * (1 - std::sqrt(std::pow(cMean, 7) / (std::pow(cMean, 7) + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    const double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
    // Hue angle in degrees from 0 up to 360, so -90 becomes 270. A grey has no hue and counts as
    // 0.
    auto hue = [](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        const double h = std::atan2(b, a) / kDeg;
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    double dh = 0;
    // The hue difference takes the short way round the circle: from 350 to 10 the raw -340 becomes
    // 20. With a grey on either side it stays 0.
    if (c1p * c2p != 0) {
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dL = q.L - p.L, dC = c2p - c1p, dH = 2 * std::sqrt(c1p * c2p) * std::sin(dh / 2 * kDeg);
    const double lMean = (p.L + q.L) / 2, cpMean = (c1p + c2p) / 2;
    // If one colour is grey its hue is 0, so the sum is simply the other's hue. Otherwise the mean
    // lies on the shorter arc: 10 and 200 are 190 apart, so the result is (210 + 360) / 2 = 285,
    // not 105.
    double hMean = h1 + h2;
    if (c1p * c2p != 0) hMean = std::abs(h1 - h2) <= 180 ? (h1 + h2) / 2 : (h1 + h2 + (h1 + h2 < 360 ? 360 : -360)) / 2;
    const double t = 1 - 0.17 * std::cos((hMean - 30) * kDeg) + 0.24 * std::cos(2 * hMean * kDeg) +
                     0.32 * std::cos((3 * hMean + 6) * kDeg) - 0.20 * std::cos((4 * hMean - 63) * kDeg);
    // Peaks at 30 for hue 275 and fades quickly on both sides, so the rt term below links chroma
    // and hue differences mainly among blues.
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double rc = 2 * std::sqrt(std::pow(cpMean, 7) / (std::pow(cpMean, 7) + std::pow(25.0, 7)));
    // Lightness differences count in full at a mean L of 50 and less towards black or white.
    const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sc = 1 + 0.045 * cpMean, sh = 1 + 0.015 * cpMean * t;
    const double rt = -std::sin(2 * dTheta * kDeg) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) + rt * (dC / sc) * (dH / sh));
}

// Each matrix row yields one output channel from linear red, green and blue. The rows sum to 1
// within rounding, so greys and white look the same under every vision here.
const std::map<std::string, Matrix> kVisions = {
    {"normal vision", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

// Every pack colour of every language's catalogues.
std::vector<engine::Color> PackColours() {
    std::vector<engine::Color> colours;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(LEXILINK_CONTENT) / "languages")) {
        if (entry.path().filename() != "catalogue.json") continue;
        std::ifstream in(entry.path());
        const nlohmann::json catalogue = nlohmann::json::parse(in);
        // at() throws on a missing key or a short colour array, so a malformed catalogue fails the
        // test instead of dropping out of the check.
        for (const nlohmann::json& pack : catalogue.at("packs")) {
            const nlohmann::json& c = pack.at("color");
            colours.push_back({c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>(), 1});
        }
    }
    return colours;
}

TEST(CellPaletteTest, TheDifferenceFormulaMatchesPublishedPairs) {
    // Sharma, Wu and Dalal's test data: pairs 1, 7 and 17.
    EXPECT_NEAR(DeltaE2000({50, 2.6772, -79.7751}, {50, 0, -82.7485}), 2.0425, 1e-4);
    // The first colour is grey, so this pair runs the branches for a missing hue.
    EXPECT_NEAR(DeltaE2000({50, 0, 0}, {50, -1, 2}), 2.3669, 1e-4);
    EXPECT_NEAR(DeltaE2000({50, 2.5, 0}, {73, 25, -18}), 27.1492, 1e-4);
}

TEST(CellPaletteTest, EveryTwoCellStatesDifferUnderEachColourVisionDeficiency) {
    const std::vector<engine::Color> packs = PackColours();
    // Without packs the loops below would compare nothing, and worst would stay at 1e9 and pass.
    ASSERT_GE(packs.size(), 14u);
    for (const auto& [paletteName, palette] :
         {std::pair{"standard", &CellPalette::Standard()}, std::pair{"high contrast", &CellPalette::HighContrast()}}) {
        for (const auto& [vision, matrix] : kVisions) {
            // Only the closest pair over all packs is kept for each palette and vision, so a
            // failure names the worst case once.
            double worst = 1e9;
            std::string worstPair;
            for (const engine::Color pack : packs) {
                const std::pair<const char*, engine::Color> states[] = {
                    {"blank", palette->blank}, {"hint", palette->hint}, {"coin", palette->coin}, {"found", palette->Found(pack)}};
                for (size_t i = 0; i < std::size(states); ++i)
                    for (size_t j = i + 1; j < std::size(states); ++j) {
                        const double d = DeltaE2000(Seen(states[i].second, matrix), Seen(states[j].second, matrix));
                        if (d < worst) {
                            worst = d;
                            worstPair = std::string(states[i].first) + " and " + states[j].first;
                        }
                    }
            }
            EXPECT_GE(worst, 20.0) << paletteName << " palette, " << vision << ": " << worstPair;
        }
    }
}

// Each state has its own mark, not only its colour: a hinted square its dot, a found square its
// filled face, a coin square its coin; the high-contrast palette adds the rim.
TEST(CellPaletteTest, EachStateShowsItsOwnMark) {
    engine::Element root("root");
    WordBoardCell& cell = BoardTemplates::CreateCellTemplate(root);
    // The coin is switched on by hand before the first case, Blank. The hinted and found cases
    // then expect it hidden even though HasCoin stays true.
    cell.HasCoin = true;
    cell.coinObject->SetActive(true);
    struct Case {
        WordBoardCell::State state;
        bool dot, face, coin;
    };
    for (const Case& c : {Case{WordBoardCell::State::Blank, false, false, true}, Case{WordBoardCell::State::Hint, true, false, false},
                          Case{WordBoardCell::State::Found, false, true, false}}) {
        cell.SetState(c.state);
        SCOPED_TRACE(static_cast<int>(c.state));
        EXPECT_EQ(cell.hintMark->activeSelf(), c.dot);
        EXPECT_EQ(cell.letterBackground->element().activeSelf(), c.face);
        EXPECT_EQ(cell.coinObject->activeSelf(), c.coin);
    }
    EXPECT_FALSE(cell.outline->activeSelf());
    CellPalette::UseHighContrast(true);
    cell.ApplyPalette();
    EXPECT_TRUE(cell.outline->activeSelf());
    // The cell is still Found from the loop, yet its square takes the blank colour: the found face
    // is the separate letterBackground.
    EXPECT_EQ(cell.square->color(), CellPalette::HighContrast().blank);
    // The choice sits in CellPalette, not in the cell, so it is switched back for tests that run
    // later in the same process.
    CellPalette::UseHighContrast(false);
    cell.ApplyPalette();
    EXPECT_FALSE(cell.outline->activeSelf());
}

}  // namespace
}  // namespace Lexilink
