#pragma once
// SaveDXFDialog: the size of a DXF slice export. The user types the width and depth of the
// whole selection in millimetres; with the aspect lock on, changing one scales the other.
// The dialog has no title bar and no push buttons: it is driven by clicks on its picture
// areas (back to the starting values, accept, reject, the lock) and by its two edits.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

class SaveDXFDialog : public QDialog {
    Q_OBJECT
public:
    // parent: the main window. pictureFolder: where AxisX.png, Accept.png, AspectLock.png ...
    // are (empty: the program folder's Menu folder). The lock starts on.
    explicit SaveDXFDialog(QWidget *parent = nullptr, const QString &pictureFolder = QString());

    // Takes the natural width and depth in mm; they become the current and the starting values
    // and the edits show them with up to six significant digits.
    void SetSize(double x, double y);
    // Reads the numbers in the edits (a text that is not a number reads as 0) into the current
    // values and answers them.
    void GetSize(double &x, double &y);

    bool AspectLocked() const { return m_lock; }
    // The picture areas, for the window's own tests.
    QWidget *Area(const char *objectName) const;

public slots:
    // Takes the typed width: below 1 the edit shows the current width again; else, with the
    // lock on, the depth scales by the same ratio; the typed value becomes the current width.
    void slotEditXEditingFinished();
    // The same for the depth.
    void slotEditYEditingFinished();

protected:
    // Return and Enter only end the edit: they never close the dialog.
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // One edit's typed value: refused below 1, else it scales the other with the lock on.
    void FinishEdit(QLineEdit *edit, double &value, QLineEdit *other, double &otherValue);
    void SetPicture(QWidget *w, const char *picture);
    void ShowLock();
    void ShowCurrent();
    QWidget *AreaAt(const QPoint &pos) const;

    QString m_pictures;
    QLabel *m_background = nullptr;
    QWidget *m_imageX = nullptr, *m_imageY = nullptr, *m_imageA = nullptr;
    QWidget *m_origin = nullptr, *m_accept = nullptr, *m_reject = nullptr;
    QLineEdit *m_editX = nullptr, *m_editY = nullptr;
    double m_x = 0, m_y = 0;
    double m_startX = 0, m_startY = 0;
    bool m_lock = true;
};
