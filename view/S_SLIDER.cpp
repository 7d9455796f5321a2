/*
 * Builds a vertical GL slider with up and down arrows, a knob and, optionally, a toggle button
 * under the down arrow; the two globals drive the LEGO level and the library scroll value through
 * their bound integers. Layout must run before SetLevel, which derives the knob's travel from the
 * arrow rectangles. HitTest maps a point to a zone with ZoneAt, sets the hover flags that Draw
 * reads, and moves the level by drag, page or arrow steps.
 */
#include "view/S_SLIDER.h"

#include "app/AppGlobals.h"
#include "controller/C_CTRL.h"
#include "view/ViewGlobals.h"
#include "view/scene/SceneGlobals.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>

int32_t g_libScrollValue = 0;
uint8_t g_libSliderOn = 0;
int32_t g_sliderZone = 0;
int32_t g_sliderArrowStep = 100;
// The toggle flag doubles as the slice switch: while it is 0, HitTest ignores every zone but the
// toggle.
S_SLIDER g_legoSlider(&g_legoLevel, &g_legoSliceMode, true, false);
// This slider is inverted and has no toggle button, yet while g_libSliderOn is 0 it still takes no
// input.
S_SLIDER g_mdlSlider(&g_libScrollValue, &g_libSliderOn, false, true);

S_SLIDER::S_SLIDER(int32_t *bound, uint8_t *toggle, bool hasToggle, bool inverted)
    : m_toggleFlag(toggle), m_hasToggle(hasToggle ? 1 : 0), m_inverted(inverted ? 1 : 0), m_bound(bound)
{
}

void S_SLIDER::Layout(int left, int right, int bottom, int top)
{
    m_left = left, m_right = right, m_bottom = bottom, m_top = top;
    if (m_orientation != 0) {
        m_knobLength = 50;
        m_visible = 1;
        return;
    }
    // Arrows are triangles of height w·√2/2 inside a 3-pixel margin: a 26-pixel-wide slider gives
    // w = 20 and a height of about 14. A toggle button takes a w-high square at the bottom, and
    // the down arrow sits above it.
    const int w = right - left - 6;
    m_trackWidth = w;
    const double h = w * std::sqrt(2.0) * 0.5;
    m_upArrow[0] = left + 3, m_upArrow[1] = right - 3;
    m_upArrow[3] = top - 3;
    m_upArrow[2] = int((top - 3) - h);
    int apex = bottom + 3;
    if (m_hasToggle) {
        m_toggle[0] = left + 3, m_toggle[1] = right - 3, m_toggle[2] = bottom, m_toggle[3] = bottom + w;
        apex = bottom + w + 3;
    }
    m_downArrow[0] = left + 3, m_downArrow[1] = right - 3;
    m_downArrow[2] = apex;
    m_downArrow[3] = int(apex + h);
    m_knobLength = 50;
    m_visible = 1;
}

void S_SLIDER::SetRange(int minimum, int maximum)
{
    m_min = minimum, m_max = maximum;
}

void S_SLIDER::SetLevel(int level)
{
    m_level = level;
    if (m_orientation == 0) {
        // The knob's centre runs from half a knob plus 5 pixels above the down arrow's tip to the
        // same distance below the up arrow's base.
        m_lowestKnob = m_downArrow[3] + m_knobLength / 2 + 5;
        m_highestKnob = m_upArrow[2] - m_knobLength / 2 - 5;
    }
    if (m_bound) {
        *m_bound = level;
    }
}

double S_SLIDER::KnobCentre() const
{
    // Not inverted, the centre is lowest + travel / range * level: with min 0, max 10 and travel
    // from 100 to 300, level 5 sits at 200. Inverted, it counts down from the top by level - min.
    // An empty range pins the knob to its starting end.
    const double travel = std::trunc(m_highestKnob - m_lowestKnob);
    const double range = double(m_max) - m_min;
    if (range == 0) {
        return m_inverted ? m_highestKnob : m_lowestKnob;
    }
    return m_inverted ? m_highestKnob - (m_level - m_min) * travel / range
                      : m_lowestKnob + travel / range * m_level;
}

void S_SLIDER::Draw(double alpha) const
{
    if (!m_visible || m_orientation != 0) {
        return;
    }
    // Without a toggle flag the slider counts as on; hover lights the arrows and the knob only
    // while on, or always when there is no toggle button.
    const bool on = !m_toggleFlag || *m_toggleFlag == 1;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4d(0.8, 0.8, 0.8, alpha);
    glRecti(m_left, m_bottom, m_right, m_top);
    auto arrowColour = [&](bool hover) {
        const bool lit = hover && (!m_hasToggle || on);
        lit ? glColor4d(0, 1, 1, alpha) : glColor4d(0.2, 0.2, 0.2, alpha);
    };
    arrowColour(m_hoverUp);
    glBegin(GL_TRIANGLES);
    glVertex2i(m_upArrow[0], m_upArrow[2]), glVertex2i(m_upArrow[1], m_upArrow[2]);
    glVertex2i((m_upArrow[0] + m_upArrow[1]) / 2, m_upArrow[3]);
    glEnd();
    arrowColour(m_hoverDown);
    glBegin(GL_TRIANGLES);
    glVertex2i(m_downArrow[0], m_downArrow[3]), glVertex2i(m_downArrow[1], m_downArrow[3]);
    glVertex2i((m_downArrow[0] + m_downArrow[1]) / 2, m_downArrow[2]);
    glEnd();
    const double y = KnobCentre();
    const bool knobLit = m_hoverKnob && (!m_hasToggle || on);
    knobLit ? glColor4d(1, 1, 0, alpha) : glColor4d(0.7, 0.7, 0.7, alpha);
    glRectd(m_left + 3, y - m_knobLength / 2.0, m_right - 3, y + m_knobLength / 2.0);
    // While slicing with the left button down, a white tag pointing at the knob is drawn to its
    // left.
    if (g_legoSliceMode == 1 && g_pCtrl && g_pCtrl->m_leftButtonDown) {
        glColor4d(1, 1, 1, alpha);
        glRectd(m_left - 60, y - 20, m_left - 7, y + 20);
        glBegin(GL_TRIANGLES);
        glVertex2d(m_left - 7, y + 7), glVertex2d(m_left - 7, y - 7), glVertex2d(m_left, y);
        glEnd();
    }
    if (m_hasToggle) {
        const int tex = g_legoSliceMode == 1 ? g_sliceOnTextureId : g_sliceOffTextureId;
        if (tex > 0) {
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, tex);
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
            const double white = m_hoverToggle ? 1.0 : 0.7;
            glColor4d(white, white, white, alpha);
            glBegin(GL_QUADS);
            glTexCoord2d(0, 0), glVertex2i(m_toggle[0], m_toggle[2]);
            glTexCoord2d(1, 0), glVertex2i(m_toggle[1], m_toggle[2]);
            glTexCoord2d(1, 1), glVertex2i(m_toggle[1], m_toggle[3]);
            glTexCoord2d(0, 1), glVertex2i(m_toggle[0], m_toggle[3]);
            glEnd();
        }
    }
    glPopAttrib();
}

double S_SLIDER::ValueAt(double y) const
{
    const double start = m_lowestKnob, end = m_highestKnob;
    double d;
    // A point maps linearly between the knob's two ends and is clamped beyond them: with ends 100
    // and 300, range 0 to 10 and y 150, d is 0.25 and the value 2.5, which HitTest truncates to 2.
    if (y < start) {
        d = m_inverted ? 1 : 0;
    } else if (y > end) {
        d = m_inverted ? 0 : 1;
    } else if (end <= start) {
        // A travel of no length (a slider squeezed to its arrows) has only its two ends.
        d = m_inverted ? 1 : 0;
    } else {
        d = (m_inverted ? end - y : y - start) / (end - start);
    }
    return m_min + (double(m_max) - m_min) * d;
}

int S_SLIDER::PageStep() const
{
    // Example: a larger bound of 12 steps by 2, of 3 by 1, of 100 by 5.
    const int m = std::max(m_min, m_max);
    // A small range still moves by one: a track click that moves nothing looks broken.
    return m <= 25 ? std::max(1, m / 5) : 5;
}

void S_SLIDER::StepBack()
{
    const int value = m_bound ? *m_bound : m_level;
    if (m_inverted) {
        // An inverted slider steps by the knob's travel in pixels and is clamped with m_max, not
        // m_min.
        SetLevel(std::max(value - int(m_highestKnob - m_lowestKnob), m_max));
        return;
    }
    SetLevel(std::max(value - PageStep(), m_min));
}

void S_SLIDER::StepForward()
{
    const int value = m_bound ? *m_bound : m_level;
    if (m_inverted) {
        SetLevel(std::min(value + int(m_highestKnob - m_lowestKnob), m_min));
        return;
    }
    SetLevel(std::min(value + PageStep(), m_max));
}

int S_SLIDER::ZoneAt(int x, int yGL) const
{
    if (x < m_left || x > m_right || yGL < m_bottom || yGL > m_top) {
        return 0;
    }
    const int half = m_knobLength / 2;
    // Zones are 0 outside, 1 track, 2 knob, 3 up arrow, 4 down arrow, 5 toggle. The track band is
    // tested first; its ends lie 5 pixels beyond the arrows, so the zones do not overlap.
    if (yGL > m_lowestKnob - half && yGL < m_highestKnob + half) {
        const double centre = KnobCentre();
        return yGL >= centre - m_knobLength / 2.0 && yGL < centre + m_knobLength / 2.0 ? 2 : 1;
    }
    if (yGL >= m_upArrow[2] && yGL <= m_upArrow[3]) {
        return 3;
    }
    if (yGL >= m_downArrow[2] && yGL <= m_downArrow[3]) {
        return 4;
    }
    if (m_hasToggle && yGL >= m_toggle[2] && yGL <= m_toggle[3]) {
        return 5;
    }
    return 0;
}

int S_SLIDER::HitTest(int event, int x, int yGL)
{
    const int zone = ZoneAt(x, yGL);
    // The last zone found is kept in g_sliderZone for other code to read.
    g_sliderZone = zone;
    auto hover = [&](int z) {
        m_hoverKnob = z == 2, m_hoverUp = z == 3, m_hoverDown = z == 4, m_hoverToggle = z == 5;
    };
    if (zone == 5 && m_hasToggle) {
        if (event == 0) {
            hover(5);
        }
        // Event 3 on the toggle flips the flag and resets the level to 1; turning it on cancels
        // the current job and resets the tools. The toggle zone always answers 1.
        if (event == 3 && m_toggleFlag) {
            *m_toggleFlag = *m_toggleFlag ? 0 : 1;
            SetLevel(1);
            if (*m_toggleFlag && g_pCtrl) {
                g_pCtrl->CancelJobAndResetTools();
            }
        }
        return 1;
    }
    if (m_toggleFlag && *m_toggleFlag == 0) {
        return 0;
    }
    const int value = m_bound ? *m_bound : m_level;
    switch (event) {
    case 0:
        hover(zone);
        if (zone == 0) {
            m_siderBtnGrabbed = 0;
            return 0;
        }
        return 1;
    case 1:
        if (zone == 0) {
            m_siderBtnGrabbed = 0;
            return 0;
        }
        return 1;
    case 2:
        // A drag that starts on the knob grabs it. Later drags follow the pointer even off the
        // knob, until event 0 or 1 outside the slider, or event 3, drops the grab.
        if (zone == 2) {
            m_siderBtnGrabbed = 1;
        }
        if (m_siderBtnGrabbed) {
            SetLevel(int(ValueAt(yGL)));
            return 1;
        }
        return 0;
    case 3:
        if (zone == 1 && !m_siderBtnGrabbed) {
            ValueAt(yGL) > m_level ? StepForward() : StepBack();
            m_siderBtnGrabbed = 0;
            return 1;
        }
        if (zone == 3) {
            // Arrows step by one; an inverted slider's up arrow moves by g_sliderArrowStep + 1 and
            // is clamped with m_min.
            SetLevel(m_inverted ? std::min(value + g_sliderArrowStep + 1, m_min)
                                : std::min(value + 1, m_max));
        } else if (zone == 4) {
            SetLevel(m_inverted ? std::max(value - g_sliderArrowStep - 1, m_max)
                                : std::max(value - 1, m_min));
        }
        m_siderBtnGrabbed = 0;
        return 0;
    default:
        return 0;
    }
}
