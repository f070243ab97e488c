/*
 * Holds a square matrix as three equally long diagonals, so an entry is found by comparing its row
 * and column, and a linear system is solved in one sweep down and one back up. Solving leaves the
 * diagonals unchanged, so one filled matrix can serve several right-hand sides. The helpers at the
 * top turn a format spec into a number of decimals for the text dump.
 */
#include "board/TriDiagonalMatrixF.h"

#include <cstdio>
#include <stdexcept>

namespace Lexilink {

namespace {

// Number of decimals asked for by a composite-format spec such as ":F2" or ":0.000"; -1 when
// the format asks for the plain shortest form.
int DecimalsOf(const std::string& fmt) {
    std::string spec = fmt;
    if (!spec.empty() && spec.front() == ':') spec.erase(0, 1);
    if (spec.empty()) return -1;
    // ":F2" has become "F2" by now and gives 2; a bare "F" gives 2 as well.
    if (spec.front() == 'F' || spec.front() == 'f' || spec.front() == 'N' || spec.front() == 'n') {
        if (spec.size() == 1) return 2;
        try {
            return std::stoi(spec.substr(1));
        } catch (const std::exception&) {
            return -1;
        }
    }
    auto dot = spec.find('.');
    if (dot == std::string::npos) return spec.find_first_not_of("0#") == std::string::npos ? 0 : -1;
    // For "0.000" the dot is at index 1 of 5 characters, so 5 - 1 - 1 = 3 decimals.
    return static_cast<int>(spec.size() - dot - 1);
}

std::string FormatValue(float value, int decimals) {
    char buffer[64];
    if (decimals < 0)
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    else
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
    return buffer;
}

}  // namespace

TriDiagonalMatrixF::TriDiagonalMatrixF(int n)
    : A(static_cast<size_t>(n > 0 ? n : 0), 0.0f),
      B(static_cast<size_t>(n > 0 ? n : 0), 0.0f),
      C(static_cast<size_t>(n > 0 ? n : 0), 0.0f) {}

float TriDiagonalMatrixF::operator()(int row, int col) const {
    const int n = N();
    if (row < 0 || row >= n || col < 0 || col >= n) return 0.0f;
    if (row == col) return B[static_cast<size_t>(row)];
    if (row == col + 1) return A[static_cast<size_t>(row)];
    if (col == row + 1) return C[static_cast<size_t>(row)];
    return 0.0f;
}

void TriDiagonalMatrixF::Set(int row, int col, float value) {
    const int n = N();
    const bool inside = row >= 0 && row < n && col >= 0 && col < n;
    if (inside && row == col)
        B[static_cast<size_t>(row)] = value;
    else if (inside && row == col + 1)
        A[static_cast<size_t>(row)] = value;
    else if (inside && col == row + 1)
        C[static_cast<size_t>(row)] = value;
    else
        throw std::invalid_argument("Only the main, super, and sub diagonals can be set.");
}

std::vector<float> TriDiagonalMatrixF::Solve(const std::vector<float>& d) const {
    const size_t n = A.size();
    if (d.size() != n) throw std::invalid_argument("The input d is not the same size as this matrix.");
    if (n == 0) return {};

    std::vector<float> cPrime(n);
    std::vector<float> dPrime(n);
    // The sweep divides by B[0] and then by each denominator, so none of them may be zero.
    cPrime[0] = C[0] / B[0];
    dPrime[0] = d[0] / B[0];
    for (size_t i = 1; i < n; ++i) {
        // Removes the entry below the diagonal. With B = {2, 2}, A[1] = 1, C[0] = 1 and d = {3,
        // 3}, cPrime[0] is 0.5 and dPrime[0] is 1.5; the denominator is then 1.5 and dPrime[1] is
        // 1, which leads to x = {1, 1}.
        const float denominator = B[i] - cPrime[i - 1] * A[i];
        cPrime[i] = C[i] / denominator;
        dPrime[i] = (d[i] - dPrime[i - 1] * A[i]) / denominator;
    }

    std::vector<float> x(n);
    x[n - 1] = dPrime[n - 1];
    // The test decrements i before the body runs, so the loop covers n - 2 down to 0 without the
    // unsigned index wrapping; for n = 1 it does nothing.
    for (size_t i = n - 1; i-- > 0;) x[i] = dPrime[i] - cPrime[i] * x[i + 1];
    return x;
}

std::string TriDiagonalMatrixF::ToDisplayString(const std::string& fmt, const std::string& prefix) const {
    const int n = N();
    if (n == 0) return prefix + "0x0 Matrix";
    const int decimals = DecimalsOf(fmt);
    std::string out;
    for (int row = 0; row < n; ++row) {
        out += prefix;
        for (int col = 0; col < n; ++col) {
            if (col > 0) out += ", ";
            out += FormatValue((*this)(row, col), decimals);
        }
        out += '\n';
    }
    return out;
}

}  // namespace Lexilink
