#pragma once
// The size of an STL export before it is written: the three outer dimensions in millimetres,
// the stud diameter in LEGO mode and whether bottoms get a recess of a given size. A
// frameless dialog driven by clicks on its pictures (accept, reject, back to the starting
// values, aspect lock) and by its edits, which turn red while a value is not acceptable.
// Its pictures are drawn by the resource generator into the program folder's Menu folder.

#include <QDialog>
#include <QString>

#include <cstdint>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMouseEvent;

class SaveSTLDialog : public QDialog {
    Q_OBJECT
public:
    // Takes the model's size in blocks (only the layers along z are used), the parent, the
    // LEGO mode flag and the brick kind (0 Original, 1 Mixed, 2 Nano; others get no height
    // conversion), and the folder whose Menu folder holds the pictures.
    SaveSTLDialog(int blocksX, int blocksY, int blocksZ, QWidget *parent, uint8_t legoMode, int brickKind,
                  const QString &programFolder);

    // Shows the natural size x, y, *z (mm) and the stud and recess values; keeps them as the
    // starting values and x, y, z as the aspect reference. In LEGO mode *z is replaced by the
    // brick height shown.
    void SetSize(double x, double y, double *z, double bump, double hole);
    // Answers the values to export: the numbers of the edits (a text that is no number reads
    // 0), z turned back into the model's height in LEGO mode, the recess 0 when unticked.
    void GetSize(double *x, double *y, double *z, double *bump, double *hole) const;

private slots:
    void slotEditXEditingFinished();
    void slotEditYEditingFinished();
    void slotEditZEditingFinished();
    void slotEditXTextChanged(const QString &text);
    void slotEditYTextChanged(const QString &text);
    void slotEditZTextChanged(const QString &text);
    void slotEditBEditingFinished();
    void slotEditHEditingFinished();
    void slotEditBTextChanged(const QString &text);
    void slotEditHTextChanged(const QString &text);
    void slotCheckHoleChanged(int state);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void BuildForm();
    QWidget *Picture(const char *name, const QRect &place);
    void SetPicture(QWidget *w, const char *file, bool border);
    void RefreshPicturesAndFonts();
    void ShowValue(QLineEdit *edit, double v);
    void EditingFinished(QLineEdit *edit);
    void AxisTextChanged(int axis, const QString &text);
    void SizeCheck();
    bool ExtraValid(QLineEdit *edit) const;
    void ShowHoleOption();
    static void Colour(QLineEdit *edit, bool valid);
    static QString Normalise(QString text);

    uint8_t m_legoMode;
    int m_brickKind;
    int m_blocks[3];
    QString m_menuFolder;
    double m_current[3] = {21, 21, 21};
    double m_reference[3] = {21, 21, 21};
    double m_start[5] = {21, 21, 21, 4.2, 4.2};
    double m_bump = 4.2;
    double m_hole = 4.2;
    int m_lock = 1;
    double m_ratio = 1.0;
    uint8_t m_updating = 0;
    uint8_t m_sizeError = 0;
    uint8_t m_bumpValid = 0;
    uint8_t m_holeValid = 0;

    QLabel *m_frame = nullptr;
    QWidget *m_axis[3] = {};
    QLineEdit *m_edit[3] = {};
    QLabel *m_unit[3] = {};
    QWidget *m_dimension = nullptr;
    QLineEdit *m_editB = nullptr;
    QCheckBox *m_checkHole = nullptr;
    QLineEdit *m_editH = nullptr;
    QLabel *m_unitH = nullptr;
    QWidget *m_lockPicture = nullptr;
    QWidget *m_origin = nullptr;
    QWidget *m_accept = nullptr;
    QWidget *m_reject = nullptr;
};
