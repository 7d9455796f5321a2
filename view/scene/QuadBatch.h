#pragma once
// Collects textured block faces into client arrays and sends them with one glDrawArrays,
// so a group drawn block by block costs one call per texture change instead of one
// glBegin/glEnd per face. The picture is the same as face-by-face immediate mode: the same
// corners, normals, texture coordinates and colours in the same order.

#include <cstdint>
#include <vector>

struct STCUBE;

class QuadBatch {
public:
    // Adds one face (0-5) of the block in the colour rgb.
    void AddFace(const STCUBE &cube, int face, const uint8_t rgb[3]);
    // Adds the faces whose bits are set in mask, in the drawing order -z, +z, -x, -y, +x, +y.
    void AddFaces(const STCUBE &cube, unsigned mask, const uint8_t rgb[3]);
    // Draws what was collected (texture and GL state are the caller's) and empties the batch.
    // The current colour is left at the last face's colour, as immediate mode would.
    void Flush();
    bool Empty() const { return m_pos.empty(); }
    // Leaves out the faces whose plane the eye (in the batch's model coordinates) lies
    // behind: back-face culling removes them anyway, so the picture is the same. Null
    // sends every face.
    void SetCullEye(const double *eye);

private:
    std::vector<float> m_pos, m_normal, m_tex;
    std::vector<uint8_t> m_colour;
    uint8_t m_last[3] = {255, 255, 255};
    bool m_cull = false;
    double m_eye[3] = {0, 0, 0};
};

// The shared batch of the scene drawers (GUI thread only).
QuadBatch &SceneBatch();

// Face drawing order and the corner table: kFaceOrder lists faces as drawn; kCornerSigns
// gives each face's four corners (counter-clockwise from outside) as signs of the half edge.
extern const int kFaceOrder[6];
extern const int8_t kCornerSigns[6][4][3];
// Texture coordinates of the four corners.
extern const int8_t kCornerTex[4][2];
