#pragma once
// qzGL: a 4x4 matrix of doubles that repeats on the CPU the transform calls the camera
// and the models send to OpenGL, so that points can be transformed, projected and picked
// without reading matrices back from the driver. No GL call lives here.
//
// Layout is OpenGL's column-major order: element (row r, column c) is m[c * 4 + r]; the
// translation is in m[12], m[13], m[14]. Every operation multiplies on the right, as
// glTranslated, glRotated and glScaled do, so a sequence of calls composes exactly like
// the same sequence of GL calls on the modelview matrix. Angles are degrees.

class qzGL {
public:
    static constexpr int kStackSize = 50;
    static constexpr int kMessageSize = 1024;
    static constexpr double kDegToRad = 0.017453292519943295;

    // Takes nothing; the current matrix becomes the identity, the stack depth 0.
    qzGL();
    virtual ~qzGL();
    qzGL(const qzGL &other);
    qzGL &operator=(const qzGL &other);

    // Current matrix = identity, stack depth = 0.
    void LoadIdentity();

    // out = M * (x, y, z, 1), without a division by w. Changes nothing.
    void TransformPoint(double x, double y, double z, double out[3]) const;

    // M = M * T(x, y, z).
    void Translate(double x, double y, double z);

    // M = M * R(axis, angle) for the lowercase axis letters 'x', 'y' and 'z'; answers 1.
    // Any other letter leaves M as it was, writes "ZGL Error : unknown axis name '%c'.\n"
    // into the message buffer and answers 0.
    int Rotate(double angle, char axis);

    // M = M * S(x, y, z).
    void Scale(double x, double y, double z);

    // M = M * (rotation by angle about the axis (ax, ay, az)). An axis on x or y alone is a
    // plain turn about +x or +y (negated for exactly -1); an all-zero axis turns about +x.
    void RotateAboutAxis(double angle, double ax, double ay, double az);

    // M = M * rotation about one axis given by its sine and cosine.
    void RotateX(double s, double c);
    void RotateY(double s, double c);
    void RotateZ(double s, double c);

    // The 16 column-major entries of the current matrix; writable for owners that load a
    // matrix they built elsewhere.
    const double *Matrix() const { return m_matrix; }
    double *Matrix() { return m_matrix; }
    int StackDepth() const { return m_depth; }
    // The last error text ("" when none was written).
    const char *Message() const { return m_message; }

private:
    double m_matrix[16];
    double m_stack[kStackSize][16];
    int m_depth = 0;
    double m_identity[16];
    char *m_message = nullptr;
};
