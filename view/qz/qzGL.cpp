/*
 * A 4x4 double matrix on the CPU, stored column-major (element column*4+row, as in GL). Translate,
 * Rotate and Scale each multiply it on the right in place, so the last call is the first to act on
 * a point, as glTranslate and glRotate do. TransformPoint applies the result. Each object owns a
 * message buffer for errors, and copying duplicates matrix, stack and message.
 */
#include "view/qz/qzGL.h"

#include <cmath>
#include <cstdio>
#include <cstring>

qzGL::qzGL()
{
    std::memset(m_identity, 0, sizeof(m_identity));
    // Kept per object; LoadIdentity and Scale copy from it.
    m_identity[0] = m_identity[5] = m_identity[10] = m_identity[15] = 1.0;
    std::memset(m_stack, 0, sizeof(m_stack));
    m_message = new char[kMessageSize];
    m_message[0] = '\0';
    LoadIdentity();
}

qzGL::~qzGL()
{
    delete[] m_message;
}

// Delegating first allocates the message buffer that the assignment then fills.
qzGL::qzGL(const qzGL &other) : qzGL()
{
    *this = other;
}

qzGL &qzGL::operator=(const qzGL &other)
{
    if (this != &other) {
        std::memcpy(m_matrix, other.m_matrix, sizeof(m_matrix));
        std::memcpy(m_stack, other.m_stack, sizeof(m_stack));
        m_depth = other.m_depth;
        std::memcpy(m_message, other.m_message, kMessageSize);
    }
    return *this;
}

void qzGL::LoadIdentity()
{
    std::memcpy(m_matrix, m_identity, sizeof(m_matrix));
    m_depth = 0;
}

void qzGL::TransformPoint(double x, double y, double z, double out[3]) const
{
    const double *m = m_matrix;
    // Only the first three rows are used and there is no divide by w, so this holds for affine
    // matrices like those built here.
    const double rx = m[0] * x + m[4] * y + m[8] * z + m[12];
    const double ry = m[1] * x + m[5] * y + m[9] * z + m[13];
    const double rz = m[2] * x + m[6] * y + m[10] * z + m[14];
    out[0] = rx;
    out[1] = ry;
    out[2] = rz;
}

void qzGL::Translate(double x, double y, double z)
{
    double *m = m_matrix;
    for (int r = 0; r < 4; ++r)
        m[12 + r] = m[r] * x + m[4 + r] * y + m[8 + r] * z + m[12 + r];
}

// Right multiplication by a rotation only mixes two columns of M.
static void MixColumns(double *m, int a, int b, double s, double c, bool aPlus)
{
    for (int r = 0; r < 4; ++r) {
        const double ca = m[a * 4 + r], cb = m[b * 4 + r];
        // X and Z rotations share one sign pattern; the Y matrix has its sines in the opposite
        // places, hence the other branch.
        if (aPlus) {
            m[a * 4 + r] = c * ca + s * cb;
            m[b * 4 + r] = c * cb - s * ca;
        } else {
            m[a * 4 + r] = c * ca - s * cb;
            m[b * 4 + r] = s * ca + c * cb;
        }
    }
}

void qzGL::RotateX(double s, double c)
{
    MixColumns(m_matrix, 1, 2, s, c, true);
}
void qzGL::RotateY(double s, double c)
{
    MixColumns(m_matrix, 0, 2, s, c, false);
}
void qzGL::RotateZ(double s, double c)
{
    MixColumns(m_matrix, 0, 1, s, c, true);
}

int qzGL::Rotate(double angle, char axis)
{
    const double a = angle * kDegToRad;
    switch (axis) {
    case 'x':
        RotateX(std::sin(a), std::cos(a));
        return 1;
    case 'y':
        RotateY(std::sin(a), std::cos(a));
        return 1;
    case 'z':
        RotateZ(std::sin(a), std::cos(a));
        return 1;
    default:
        // Only lowercase axis names are accepted; on failure the matrix is left unchanged and 0 is
        // returned.
        std::snprintf(m_message, kMessageSize, "ZGL Error : unknown axis name '%c'.\n", axis);
        return 0;
    }
}

void qzGL::Scale(double x, double y, double z)
{
    double s[16];
    std::memcpy(s, m_identity, sizeof(s));
    s[0] = x;
    s[5] = y;
    s[10] = z;
    double t[16];
    // A full product, which works out to scaling columns 0, 1 and 2 by x, y and z.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += m_matrix[k * 4 + r] * s[c * 4 + k];
            t[c * 4 + r] = sum;
        }
    std::memcpy(m_matrix, t, sizeof(t));
}

void qzGL::RotateAboutAxis(double angle, double ax, double ay, double az)
{
    double a = angle * kDegToRad;
    // An axis along x or y takes the single-rotation path. Only exactly -1 reverses the angle.
    if (ay == 0.0 && az == 0.0) {
        if (ax == -1.0)
            a = -a;
        RotateX(std::sin(a), std::cos(a));
        return;
    }
    if (ax == 0.0 && az == 0.0) {
        if (ay == -1.0)
            a = -a;
        RotateY(std::sin(a), std::cos(a));
        return;
    }
    // Turn the axis onto z, rotate about z, turn back. h is not 0 here: ay and az are
    // not both 0 in this branch.
    const double h = std::sqrt(ay * ay + az * az);
    // h and l normalize, so the axis need not have unit length. For (0,0,1), h and l are 1, both
    // outer rotations are identity, and only RotateZ acts.
    const double l = std::sqrt(ax * ax + ay * ay + az * az);
    RotateX(-ay / h, az / h);
    RotateY(ax / l, h / l);
    RotateZ(std::sin(a), std::cos(a));
    RotateY(-ax / l, h / l);
    RotateX(ay / h, az / h);
}
