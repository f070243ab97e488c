// An n × n tridiagonal matrix and its Thomas-algorithm solver, used to fit the line's splines.
#pragma once

#include <string>
#include <vector>

namespace Lexilink {

class TriDiagonalMatrixF {
public:
    // A[i] is the entry at (i, i − 1), B[i] at (i, i), C[i] at (i, i + 1).
    std::vector<float> A;
    std::vector<float> B;
    std::vector<float> C;

    TriDiagonalMatrixF() = default;
    // Three zero diagonals of length n.
    explicit TriDiagonalMatrixF(int n);

    int N() const { return static_cast<int>(A.size()); }

    // The entry at (row, col); 0 off the three diagonals.
    float operator()(int row, int col) const;
    // Writes an entry of one of the three diagonals; anything else throws std::invalid_argument.
    void Set(int row, int col, float value);

    // x with M x = d (no pivoting). Throws std::invalid_argument when d's length is not N.
    std::vector<float> Solve(const std::vector<float>& d) const;

    // One line per row, each value written as "{0" + fmt + "}" would write it ("", ":F2",
    // ":0.000"), separated by ", ", every line starting with prefix. Diagnostics only.
    std::string ToDisplayString(const std::string& fmt = "", const std::string& prefix = "") const;
};

}  // namespace Lexilink
