#pragma once

namespace plat {

// 4x4 float matrix, row-major, used with row vectors: v' = v x M. Rows 0-2
// are the axes of a placement, row 3 its translation. The default is the
// identity.
struct Matrix
{
    float m[4][4] = {{1.0f, 0.0f, 0.0f, 0.0f},
                     {0.0f, 1.0f, 0.0f, 0.0f},
                     {0.0f, 0.0f, 1.0f, 0.0f},
                     {0.0f, 0.0f, 0.0f, 1.0f}};

    constexpr Matrix() = default;
    constexpr Matrix(float m00, float m01, float m02, float m03,
                     float m10, float m11, float m12, float m13,
                     float m20, float m21, float m22, float m23,
                     float m30, float m31, float m32, float m33)
        : m{{m00, m01, m02, m03}, {m10, m11, m12, m13}, {m20, m21, m22, m23}, {m30, m31, m32, m33}}
    {
    }

    constexpr float& operator()(int row, int col) { return m[row][col]; }
    constexpr float operator()(int row, int col) const { return m[row][col]; }

    // Element-wise equality (no tolerance).
    friend constexpr bool operator==(const Matrix& a, const Matrix& b)
    {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (a.m[r][c] != b.m[r][c])
                    return false;
        return true;
    }
};

static_assert(sizeof(Matrix) == 64);

// a x b (apply a, then b).
Matrix operator*(const Matrix& a, const Matrix& b);

} // namespace plat
