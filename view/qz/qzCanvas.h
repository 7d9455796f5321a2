#pragma once
// qzCanvas: the drawing surface of one GL widget cut into named viewports. A qzViewport is
// a camera plus a rectangle in percent of the canvas, so a resize only recomputes pixels.
// Failures are answers (-1 or null) plus a text in the canvas's message buffer; nothing is
// shown to the user.

#include "view/qz/qzCamera.h"

class qzViewport : public qzCamera {
public:
    static constexpr int kNameSize = 64;

    qzViewport() = default;
    ~qzViewport() override = default;

    // glViewport(pixel x, pixel y, width, height). Needs a current context.
    void SetGLViewport();
    // Stores the name, cut to 63 characters.
    void SetName(const char *name);
    const char *Name() const { return m_name; }

    int m_pixelX = 0, m_pixelY = 0;
    double m_xPercent = 0.0, m_yPercent = 0.0, m_wPercent = 0.0, m_hPercent = 0.0;
    int m_active = 0;
    int m_contentKind = 0;
    char m_name[kNameSize] = {0};
};

class qzCanvas {
public:
    static constexpr int kMessageSize = 1024;

    // No slots and no size yet.
    qzCanvas();
    ~qzCanvas();
    qzCanvas(const qzCanvas &) = delete;
    qzCanvas &operator=(const qzCanvas &) = delete;

    // Records the canvas size and creates `capacity` empty viewport slots (once; a second
    // call replaces the slots). Answers 1.
    int CreateViewports(int width, int height, int capacity);
    // Adds a viewport with a percent rectangle; answers its slot index, or -1 when no slots
    // exist, the name is in use (case-insensitive: "qzViewport %s already exist!\n") or all
    // slots are taken ("qzViewport overflows while adding Viewport=\"%s\"!\n").
    int AddViewport(const char *name, double xPct, double yPct, double wPct, double hPct);
    // The first viewport of that name (case-insensitive), or null with a message. A found
    // viewport whose pixel width is negative is given 640 x 480 first.
    qzViewport *FindViewport(const char *name);
    // Records the size and recomputes the pixel rectangle of every viewport in use.
    void ResizeViewports(int width, int height);
    // New percent rectangle for a named viewport, then its field of view's aspect follows
    // w% / h%. Answers the slot index, or -1 with a message when no such viewport exists.
    int SetViewportRect(const char *name, double xPct, double yPct, double wPct, double hPct);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Count() const { return m_count; }
    int Capacity() const { return m_capacity; }
    qzViewport *Slot(int i) { return (i >= 0 && i < m_count) ? &m_slots[i] : nullptr; }
    const char *Message() const { return m_message; }

private:
    int FindSlot(const char *name) const;
    void ComputePixels(qzViewport &v) const;

    int m_width = 0, m_height = 0;
    int m_capacity = 0, m_count = 0;
    qzViewport *m_slots = nullptr;
    char *m_message = nullptr;
};
