#pragma once
// modelingJob: the side panel under the GL toolbox. Three sliders with number edits for the
// X, Y and Z values of the current tool, a read-only size field, the axis pictures, six
// 90-degree turn buttons, a cut button and the font controls of the text model. Its layout
// follows a panel type (0 text, 2 sizes, 3 Split, 4 Rot90, 5 Mirror).
//
// modelingJob.cpp holds the form, the layouts, the font controls and the text picture, the
// mouse and the keys; modelingJobSliders.cpp the sliders and typed values, which send drags,
// clicks and typed numbers to the renderer through signalUpdateSliderData and the shared
// record. The controller's state is read through the panel host (dialogs/PanelHost.h).

#include <QFont>
#include <QPixmap>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class MyLineEdit;
class MyToolButton;
struct STMODJOBDATA;

class modelingJob : public QWidget {
    Q_OBJECT
public:
    // Builds the form with its pictures, lays it out as type 2, fits the value font, takes the
    // record's X, Y, Z and H, connects its signals to the renderer (when g_pView exists) and
    // stays hidden. data must outlive the panel.
    modelingJob(QWidget *parent, STMODJOBDATA *data);
    ~modelingJob() override;

    // Lays the panel out for type 0, 2, 3, 4 or 5 (any other value is only recorded); the
    // same type again does nothing. Every type but 0 emits signalUpdateFont(Arial 8).
    void SetPanelType(int type);
    int PanelType() const { return m_panelType; }
    // Fits the value font (14 down to 6 pt, else 5) so that "99999 x 99999 x 99999" fits
    // editRes; applies it to the eleven value widgets and to the count panel.
    void FitValueFont();
    // The size text of the current group in editRes, in the panel font.
    void ShowSizeText(const QString &text);
    // Draws the text of the count panel's edit into the 1024 x 128 text picture (white, black
    // text on the base line y = 90 from x 0), shows it, stores the text in the count panel and
    // answers the picture.
    const QPixmap &RenderTextPreview();
    // Fills the text picture white.
    void ClearTextPreview();
    // RenderTextPreview, then signalCreateTextModel.
    void CreateTextModel();
    const QPixmap &TextImage() const { return m_textImage; }

    // Slider entry points of the model and the renderer: range min..max, single step step,
    // page step 1, value; the edit shows value; nothing is sent (the placements 9 and 10
    // excepted, whose value changes always reach the renderer).
    void SetSliderX(int value, int min, int max, int step);
    void SetSliderY(int value, int min, int max, int step);
    void SetSliderZ(int value, int min, int max, int step);
    void SetSliderH(int value, int min, int max, int step);
    // The last value of an axis (0 X, 1 Y, 2 Z, 3 H) and the drag flag, for the tests and the
    // controller.
    int LastValue(int axis) const { return m_last[axis]; }
    bool Dragging() const { return m_dragging != 0; }

    QFont m_textFont;
    int m_editFontSize = 8;
    int m_labelFontSize = 8;
    // Set while the panel changes slider values itself; the controller clears it when it
    // cancels a job.
    unsigned char m_updating = 0;

    // The form (object names as given).
    QSlider *sliderX = nullptr, *sliderY = nullptr, *sliderZ = nullptr, *sliderH = nullptr;
    MyLineEdit *editX = nullptr, *editY = nullptr, *editZ = nullptr;
    QLineEdit *editH = nullptr;
    QWidget *wImageX = nullptr, *wImageY = nullptr, *wImageZ = nullptr, *wImageH = nullptr;
    QLabel *FontView = nullptr;
    QLineEdit *editRes = nullptr;
    QLabel *labelMM = nullptr;
    QFontComboBox *cbxFont = nullptr;
    QCheckBox *chxBold = nullptr, *chxItalic = nullptr;
    QComboBox *cbxSize = nullptr;
    // CCW X, CCW Y, CCW Z, CW X, CW Y, CW Z.
    QWidget *rotate[6] = {};
    MyToolButton *cut = nullptr;

signals:
    void signalUpdateFont(const QFont &font);
    void signalUpdateModJobData(const STMODJOBDATA *data);
    void signalUpdateSliderData(int phase, int axis, int value);
    void signalSplitImage();
    void signalAxisSelected(int axis);
    void signalRotate(int axis, int degrees);
    void signalCreateTextModel();

public slots:
    // Highlights the axis picture of axis 0-2; -1 gives all normal pictures.
    void SelectAxis(int axis);

    void slotCurrFontChanged(const QFont &font);
    void slotCurrFontSizeChanged(const QString &text);
    void slotBoldStateChanged(int state);
    void slotItalicStateChanged(int state);
    void slotCutPressed(QMouseEvent *event, MyToolButton *button);
    void slotCutReleased(QMouseEvent *event, MyToolButton *button);
    void slotCutHover(MyToolButton *button);

    void slotSliderXPressed() { SliderPressed(0); }
    void slotSliderYPressed() { SliderPressed(1); }
    void slotSliderZPressed() { SliderPressed(2); }
    void slotSliderHPressed() { SliderPressed(3); }
    void slotSliderXMoved(int v) { SliderMoved(0, v); }
    void slotSliderYMoved(int v) { SliderMoved(1, v); }
    void slotSliderZMoved(int v) { SliderMoved(2, v); }
    void slotSliderHMoved(int v) { SliderMoved(3, v); }
    void slotSliderXReleased() { SliderReleased(0); }
    void slotSliderYReleased() { SliderReleased(1); }
    void slotSliderZReleased() { SliderReleased(2); }
    void slotSliderHReleased() { SliderReleased(3); }
    void slotSliderXValueChanged(int v) { SliderValueChanged(0, v); }
    void slotSliderYValueChanged(int v) { SliderValueChanged(1, v); }
    void slotSliderZValueChanged(int v) { SliderValueChanged(2, v); }
    void slotSliderHValueChanged(int v) { SliderValueChanged(3, v); }
    void slotEditXEditing(const QString &t) { EditTyping(0, t); }
    void slotEditYEditing(const QString &t) { EditTyping(1, t); }
    void slotEditZEditing(const QString &t) { EditTyping(2, t); }
    void slotEditHEditing(const QString &t) { EditTyping(3, t); }
    void slotEditXEditingFinished() { EditFinished(0); }
    void slotEditYEditingFinished() { EditFinished(1); }
    void slotEditZEditingFinished() { EditFinished(2); }
    void slotEditHEditingFinished() { EditFinished(3); }
    void slotEditXReleased();
    void slotEditYReleased();
    void slotEditZReleased();
    void slotEditXPressed() {}
    void slotEditYPressed() {}
    void slotEditZPressed() {}
    void slotEditResEditingFinished();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void BuildForm();
    void SetPictures();
    void ConnectControls();
    void ConnectToRenderer();
    void ApplyLayout(int type);
    void PlaceAxisRows(int type);
    void ApplyFontChange(int kind);
    void SetTurnPicture(int index, bool pressed);
    void SetCutPicture(bool pressed);

    // modelingJobSliders.cpp
    QSlider *Slider(int axis) const;
    QLineEdit *Edit(int axis) const;
    void SetSlider(int axis, int value, int min, int max, int step);
    void SliderPressed(int axis);
    void SliderMoved(int axis, int value);
    void SliderReleased(int axis);
    void SliderReleasedWith(int axis, int value);
    void SliderValueChanged(int axis, int value);
    void EditTyping(int axis, const QString &text);
    void EditFinished(int axis);
    void TypedInSelectJob(int axis, int64_t value);
    void TypedInRepeatJob(int axis, int64_t value);
    void SetZEditRed(bool red);

    STMODJOBDATA *m_data = nullptr;
    int m_panelType = -1;
    int m_last[4] = {50, 50, 50, 50};
    int m_min[3] = {0, 0, 0};
    int m_max[3] = {100, 100, 100};
    unsigned char m_dragging = 0;
    int m_lastTurnButton = -1;
    QPixmap m_textImage;
};

// The program's side panel, made by the main window; null before.
extern modelingJob *g_modelingJob;

// Text to number as the panels read it: a decimal integer, 0 for anything else (a number
// beyond the int range too).
int PanelNumber(const QString &text);
// A typed place or repeat count: a decimal integer in 64 bits, held within +-2^40 (a longer
// number lies as far beyond every place the program keeps); 0 for anything else.
int64_t PanelNumber64(const QString &text);
