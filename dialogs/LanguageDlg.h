#pragma once
// LanguageDlg: the picture picker of the UI language at the first start. A release on one of
// the four language names of its picture sets g_uiLanguage and accepts the dialog.

#include <QDialog>

class QLabel;

// The language under a release at (x, y) in the picker: 2 Chinese, 0 English, 3 Japanese,
// 1 Korean; -1 outside the four names.
int LanguageAt(int x, int y);

class LanguageDlg : public QDialog {
    Q_OBJECT
public:
    // Frameless 632 x 114 dialog showing "./Resources/Language.png" of the current folder.
    explicit LanguageDlg(QWidget *parent = nullptr);

    QLabel *label = nullptr;

protected:
    // Any button: a release on a name sets g_uiLanguage and accepts; elsewhere nothing.
    void mouseReleaseEvent(QMouseEvent *event) override;
};
