#pragma once
// The one message box of the program. Every message, question and failure report goes
// through it (ShowMessageBox in glview/MessageBox.h), and the same dialog, with its
// buttons disabled, is the non-modal progress box. Buttons answer 1 (OK/Yes), 0 (Cancel)
// and 2 (No); the keys A, C, Y, N and Escape answer like the buttons, by button mode, and
// Enter, Return and Space close a box with OK alone.

#include <QDialog>
#include <QString>

class QFrame;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QSpacerItem;

class PixmapFontDlg : public QDialog {
    Q_OBJECT
public:
    // language: the UI language index (0 English, 1 Korean, 2 Chinese, 3 Japanese; any
    // other value counts as English); only the two-button captions use it.
    explicit PixmapFontDlg(int language, QWidget *parent = nullptr);

    // Lays out text (one to three lines joined by '\n') in the rows, in the colour R, G, B,
    // and shows the buttons of mode (0 OK, 1 OK and Cancel, 2 OK, Cancel and No); sizes the
    // box to the widest line. Does not change the button mode that the keys use.
    void SetMessage(const QString &text, int mode, unsigned char r, unsigned char g, unsigned char b);

    // captions: four groups joined by ',' (English, Korean, Chinese, Japanese), each group
    // "ok|cancel". Sets button mode 1; the group of the box's language gets "(A)" and "(C)".
    void SetOkCancelCaptions(const QString &captions);

    // captions: "yes|cancel|no". Sets button mode 2; appends "(Y)", "(C)" and "(N)". Missing
    // parts leave the form texts of those buttons.
    void SetYesCancelNoCaptions(const QString &captions);

    // The answer of a box that was not accepted: 0 Cancel, 2 No.
    int Answer() const { return m_answer; }
    int ButtonMode() const { return m_buttonMode; }
    int Language() const { return m_language; }

    QPushButton *OkButton() const { return m_btnOk; }
    QPushButton *CancelButton() const { return m_btnCancel; }
    QPushButton *NoButton() const { return m_btnNo; }

public slots:
    void OkPressed();
    void CancelPressed();
    void NoPressed();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void BuildForm();

    int m_answer = 0;
    int m_language = 0;
    int m_buttonMode = 0;
    QFrame *m_frame = nullptr;
    QLineEdit *m_rows[4] = {};
    QPushButton *m_btnOk = nullptr;
    QPushButton *m_btnCancel = nullptr;
    QPushButton *m_btnNo = nullptr;
    QSpacerItem *m_gapOkCancel = nullptr;
    QSpacerItem *m_gapCancelNo = nullptr;
    QGridLayout *m_buttonRow = nullptr;
};

// The box currently run by RunMessageDialog, null when none is open.
extern PixmapFontDlg *g_msgBox;

// The captions of the OK/Cancel box in the four languages.
extern const char *const kOkCancelCaptions;

// Shows one modal message box and deletes it: type 0 OK, 1 OK/Cancel (captions of the
// language), 2 three buttons with captions "yes|cancel|no" (empty: "Ok|Cancel|No").
// Answers 1 for OK/Yes, 0 for Cancel, 2 for No. Holds the box in g_msgBox meanwhile (and puts
// back the box it was showing before, for a box shown over another one).
int RunMessageDialog(const QString &text, int language, unsigned char r, unsigned char g, unsigned char b,
                     int type, const QString &captions);
