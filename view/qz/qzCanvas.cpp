/*
 * Keeps a fixed array of named viewports, each placed by percentages of the canvas size.
 * CreateViewports allocates the slots and AddViewport fills them in order. FindViewport and
 * SetViewportRect look them up by name, ignoring case, and ResizeViewports recomputes every pixel
 * rectangle after the canvas size changes. Failures write text into the canvas's own message
 * buffer.
 */
#include "view/qz/qzCanvas.h"

#include <GL/gl.h>
#include <cstdio>
#include <strings.h>

void qzViewport::SetGLViewport()
{
    glViewport(m_pixelX, m_pixelY, m_width, m_height);
}

void qzViewport::SetName(const char *name)
{
    // Truncates to the buffer and always ends the string; a null name becomes empty.
    std::snprintf(m_name, sizeof(m_name), "%s", name ? name : "");
}

qzCanvas::qzCanvas()
{
    m_message = new char[kMessageSize];
    m_message[0] = '\0';
}

qzCanvas::~qzCanvas()
{
    delete[] m_slots;
    delete[] m_message;
}

int qzCanvas::CreateViewports(int width, int height, int capacity)
{
    m_width = width;
    m_height = height;
    // Replacing the slots destroys the old viewports, so pointers from FindViewport or Slot no
    // longer point to them. A capacity of 0 or less leaves no slots, and AddViewport then answers
    // -1 without a message.
    delete[] m_slots;
    m_capacity = capacity > 0 ? capacity : 0;
    m_count = 0;
    m_slots = m_capacity > 0 ? new qzViewport[m_capacity] : nullptr;
    return 1;
}

// Names longer than a slot holds compare by the part the slot keeps.
int qzCanvas::FindSlot(const char *name) const
{
    char key[qzViewport::kNameSize];
    // The key is cut the same way SetName cuts, so a long name matches its stored prefix.
    std::snprintf(key, sizeof(key), "%s", name ? name : "");
    for (int i = 0; i < m_count; ++i)
        if (strcasecmp(m_slots[i].m_name, key) == 0)
            return i;
    return -1;
}

void qzCanvas::ComputePixels(qzViewport &v) const
{
    // int() truncates toward zero: width 1000 at 33.35% gives 333.
    v.m_pixelX = int(m_width * v.m_xPercent / 100.0);
    v.m_pixelY = int(m_height * v.m_yPercent / 100.0);
    v.m_width = int(m_width * v.m_wPercent / 100.0);
    v.m_height = int(m_height * v.m_hPercent / 100.0);
}

int qzCanvas::AddViewport(const char *name, double xPct, double yPct, double wPct, double hPct)
{
    if (!m_slots)
        return -1;
    // Duplicates are checked before capacity, so a full canvas still reports a duplicate name as
    // such.
    if (FindSlot(name) >= 0) {
        std::snprintf(m_message, kMessageSize, "qzViewport %s already exist!\n", name);
        return -1;
    }
    if (m_count >= m_capacity) {
        std::snprintf(m_message, kMessageSize, "qzViewport overflows while adding Viewport=\"%s\"!\n", name);
        return -1;
    }
    // Slots fill in order and are never released; the count only drops when CreateViewports runs
    // again.
    const int index = m_count++;
    qzViewport &v = m_slots[index];
    v.SetName(name);
    v.m_xPercent = xPct;
    v.m_yPercent = yPct;
    v.m_wPercent = wPct;
    v.m_hPercent = hPct;
    ComputePixels(v);
    return index;
}

qzViewport *qzCanvas::FindViewport(const char *name)
{
    if (!m_slots) {
        std::snprintf(m_message, kMessageSize, "Illegal viewport name %s querried!\n", name ? name : "");
        return nullptr;
    }
    const int i = FindSlot(name);
    if (i < 0) {
        std::snprintf(m_message, kMessageSize, "Viewport name %s not found!\n", name ? name : "");
        return nullptr;
    }
    qzViewport &v = m_slots[i];
    if (v.m_width < 0) {
        // Only the pixel size changes; the percentages stay, so the next ResizeViewports
        // overwrites it.
        v.m_width = 640;
        v.m_height = 480;
    }
    return &v;
}

void qzCanvas::ResizeViewports(int width, int height)
{
    m_width = width;
    m_height = height;
    for (int i = 0; i < m_count; ++i)
        ComputePixels(m_slots[i]);
}

int qzCanvas::SetViewportRect(const char *name, double xPct, double yPct, double wPct, double hPct)
{
    if (!m_slots) {
        std::snprintf(m_message, kMessageSize, "Illegal viewport name %s querried!\n", name ? name : "");
        return -1;
    }
    const int i = FindSlot(name);
    if (i < 0) {
        std::snprintf(m_message, kMessageSize, "Viewport name %s not found!\n", name ? name : "");
        return -1;
    }
    qzViewport &v = m_slots[i];
    v.m_xPercent = xPct;
    v.m_yPercent = yPct;
    v.m_wPercent = wPct;
    v.m_hPercent = hPct;
    ComputePixels(v);
    // The aspect uses the percent ratio, not pixels. At 50% by 100% it is 0.5 whatever the canvas
    // shape.
    v.SetFieldOfView(v.m_fov, wPct / hPct);
    return i;
}
