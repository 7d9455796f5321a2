#pragma once
// ImageSplitDialog: the small frameless window of the picture split. It carries the split's
// three values X, Y (blocks across and down) and A, each as a slider with a number edit, and
// an Accept and a Reject picture; the renderer does the work (C_VIEW::slotProcessImage, run
// synchronously from signalProcessImage while the dialog still shows the old step).
//
//   step 1: the user crops the picture in the 3-D view; inputs disabled until Accept is pressed
//   step 2: A counts blocks across and sets X and Y by the crop's ratio; X and Y may be typed
//   step 3: X and Y fixed, A a colour tolerance 0 .. 255 (the key colour is not drawn)
// Accept in step 3 and Reject close the dialog; Escape does nothing.

#include <QDialog>

class QLineEdit;
class QSlider;

class ImageSplitDialog : public QDialog {
    Q_OBJECT
public:
    // parent: the main window. Builds the controls with their pictures (the background from
    // the program folder's Menu folder, the others compiled in), inputs disabled, step 1.
    explicit ImageSplitDialog(QWidget *parent = nullptr);
    // Destroyed with its parent, the dialog stops being the one g_imageSplitDialog names.
    ~ImageSplitDialog() override;

    // Inputs disabled, the three sliders at 0, the plain Accept and Reject pictures, step 1.
    void Reset();
    // Axis 0 X, 1 Y, 2 A: the slider's range and steps, then its value (its slot runs as for a
    // drag), and the edit shows the value. Axis 0 puts back the plain A picture; in step 1
    // axis 0 and 1 remember their maximum; axis 2 recomputes the ratio X maximum / Y maximum.
    void SetAxisRange(int axis, int value, int minimum, int maximum, int singleStep, int pageStep);
    // The three edits as decimal integers (0 for a text that is no number).
    void GetAxisValues(int *x, int *y, int *a) const;
    // Disables the edit and slider of X (0) or Y (1).
    void DisableAxisInput(int axis);

    int Step() const { return m_step; }
    double Ratio() const { return m_ratio; }

signals:
    void signalAxisDataChanged(int axis, int value);
    // 1, 2, 3 on Accept in that step; -1 on Reject.
    void signalProcessImage(int step);

public slots:
    // The value goes to the axis' edit and out through signalAxisDataChanged; in step 2 A also
    // sets X and Y (X = A, Y = A / ratio, both at least 2, X down to a multiple of 4; with no
    // positive ratio X = 0 and Y = A).
    void slotSliderXChanged(int value);
    void slotSliderYChanged(int value);
    void slotSliderAChanged(int value);
    // The typed number goes to the slider of the same axis.
    void slotEditXEditingFinished();
    void slotEditYEditingFinished();
    void slotEditAEditingFinished();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // Escape is ignored: the dialog closes only by Accept in step 3, Reject or the renderer.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void SetInputsEnabled(int axis, bool enabled);
    // A compiled-in picture as the area's border image, stretched over it or as it is.
    void SetPicture(QWidget *area, const char *picture, bool stretch);

    QWidget *m_imageA = nullptr, *m_accept = nullptr, *m_reject = nullptr;
    QLineEdit *m_edit[3] = {};
    QSlider *m_slider[3] = {};
    int m_step = 1;
    int m_maxX = 0, m_maxY = 0;
    double m_ratio = 0;
};

// The one picture split dialog, made by the renderer on the first split; null when none is
// kept (the controller's cancel and "New" forget it).
extern ImageSplitDialog *g_imageSplitDialog;
