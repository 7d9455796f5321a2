#pragma once
// S_SLIDER: a GL-drawn vertical slider (track, two arrows, knob, optional toggle square).
// It keeps geometry, range and value; the controller's hit test moves it and the 2-D pass
// draws it. Positions are GL window pixels (origin bottom-left, y up).
//
// The two instances: g_legoSlider at the right edge of the 3-D view (the LEGO layer, with a
// toggle square for the layer view) and g_mdlSlider at the right edge of the library panel
// (the library scroll, growing downward).

#include <QObject>
#include <cstdint>

class S_SLIDER : public QObject {
    Q_OBJECT
public:
    // bound: the variable that mirrors the value; toggle: the byte that must be 1 for the
    // slider to react (null: always); hasToggle: a toggle square under the lower arrow;
    // inverted: the value grows downward.
    S_SLIDER(int32_t *bound, uint8_t *toggle, bool hasToggle, bool inverted);

    // Track, arrows, toggle square and knob travel from the rectangle; visible becomes 1.
    void Layout(int left, int right, int bottom, int top);
    // Stores the range; the value is not clamped.
    void SetRange(int minimum, int maximum);
    // The value, the knob travel and the bound value.
    void SetLevel(int level);
    // The knob centre for the current value; a range of zero width puts it where the
    // minimum would be.
    double KnobCentre() const;
    // Draws the slider with the given opacity (GL context current, pixel camera applied).
    void Draw(double alpha) const;

    // The pointer on the slider: event 0 hover, 1 press, 2 drag, 3 release at (x, yGL).
    // Answers 1 when the slider takes the event, 0 when it passes. Sets g_sliderZone, the
    // hover bytes and m_siderBtnGrabbed; a knob drag, a track click and the arrows move the
    // value (and the bound value); a release on the toggle square flips the toggle byte, puts
    // the value at 1 and, when the toggle became set, cancels the controller's job. While the
    // toggle byte is clear only the toggle square reacts.
    int HitTest(int event, int x, int yGL);
    // One page down / up: the bound value moves by a fifth of the larger bound (at most 5)
    // and stays within the range (an inverted slider moves by its knob travel, with its
    // bounds the other way round); m_level follows.
    void StepBack();
    void StepForward();
    // The value for a height along the knob travel, the range's ends beyond it.
    double ValueAt(double y) const;

    int32_t m_orientation = 0;
    int32_t m_left = 0, m_right = 0, m_bottom = 0, m_top = 0;
    int32_t m_upArrow[4] = {0, 0, 0, 0};   // base left x, base right x, base y, apex y
    int32_t m_downArrow[4] = {0, 0, 0, 0}; // base left x, base right x, apex y, base y
    double m_knobCentre = 0, m_knobTop = 0, m_knobBottom = 0;
    uint8_t *m_toggleFlag = nullptr;
    uint8_t m_visible = 0;
    uint8_t m_hasToggle = 0;
    uint8_t m_inverted = 0;
    int32_t m_toggle[4] = {0, 0, 0, 0}; // left, right, bottom, top
    int32_t m_min = 0, m_max = 0, m_level = 0;
    int32_t *m_bound = nullptr;
    int32_t m_trackWidth = 0;
    int32_t m_knobLength = 50;
    double m_lowestKnob = 0, m_highestKnob = 0;
    uint8_t m_hoverKnob = 0, m_hoverUp = 0, m_hoverDown = 0, m_hoverToggle = 0;
    uint8_t m_siderBtnGrabbed = 0;
    // The answer of the last hit test the menu event handler gave the slider.
    uint8_t m_lastHit = 0;

private:
    // The zone of (x, yGL): 0 outside, 1 track, 2 knob, 3 upper arrow, 4 lower arrow,
    // 5 toggle square.
    int ZoneAt(int x, int yGL) const;
    // The page step of a slider that is not inverted.
    int PageStep() const;
};

extern S_SLIDER g_legoSlider;
extern S_SLIDER g_mdlSlider;
// The library scroll value and whether the library slider reacts.
extern int32_t g_libScrollValue;
extern uint8_t g_libSliderOn;
// The zone of the last slider hit test (see S_SLIDER::HitTest).
extern int32_t g_sliderZone;
// How far an arrow click moves an inverted slider (besides its own step of 1).
extern int32_t g_sliderArrowStep;
