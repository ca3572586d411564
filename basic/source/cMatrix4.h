#pragma once
#include "PlatMatrix.h"
#include "cVector3.h"

// 4x4 matrix for row vectors (v' = v x M): rows 0-2 are the x, y and z axes
// of a placement, row 3 its translation. Layout-identical to plat::Matrix,
// so it goes to every plat math function as it is. The default is the
// identity.
class cMatrix4 : public plat::Matrix
{
public:
    constexpr cMatrix4() = default;
    constexpr cMatrix4(const plat::Matrix& other) : plat::Matrix(other) {}
    using plat::Matrix::Matrix;

    // The process-wide identity.
    static const cMatrix4& Identity();

    void SetIdentity() { *this = cMatrix4(); }
    // Identity with row 3 = (position, 1).
    void SetTranslation(const cVector3& position);
    // Identity with the diagonal (scale, 1) and row 3 = (position, 1).
    void SetTranslationScale(const cVector3& position, const cVector3& scale);
    // A placement at `from` facing `to`: z = Normalize3(to - from),
    // x = (0, 1, 0) x z (not normalised), y = z x x, row 3 = (from, 1).
    // Looking straight up or down gives a zero x axis.
    void SetLookAt(const cVector3& from, const cVector3& to);

    // First three components of a row (0-2 axes, 3 translation).
    cVector3 GetRow(int row) const { return {m[row][0], m[row][1], m[row][2]}; }
    void SetRow(int row, const cVector3& v)
    {
        m[row][0] = v.x;
        m[row][1] = v.y;
        m[row][2] = v.z;
    }
    cVector3 GetTranslation() const { return GetRow(3); }
    void SetTranslationRow(const cVector3& v) { SetRow(3, v); }

    // False (out untouched) when the matrix is singular.
    bool GetInverse(cMatrix4& out) const;

    // (p, 1) x M, first three components, no divide: placements.
    cVector3 TransformPoint(const cVector3& p) const;
    // (p, 1) x M divided by the resulting w.
    cVector3 TransformCoord(const cVector3& p) const;
    // (v, 0) x M: directions.
    cVector3 TransformNormal(const cVector3& v) const;

    friend cMatrix4 operator*(const cMatrix4& a, const cMatrix4& b);
};

static_assert(sizeof(cMatrix4) == sizeof(plat::Matrix));
