#pragma once
// modelingJob1: the one-line panel under the side panel. It shows the block count of the
// current group ("(blocks)") in every panel type but 0; in type 0 it is the text entry of the
// text model, with an accept button that builds the text group.

#include <QFont>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
struct STMODJOBDATA;

class modelingJob1 : public QWidget {
    Q_OBJECT
public:
    // Builds the form, lays it out as type 0, connects its signals to the renderer (when
    // g_pView exists), takes the sample text of the UI language ("Abc" English, "文字" Chinese
    // and Japanese, "한글" otherwise) and stays hidden. data must outlive the panel.
    modelingJob1(QWidget *parent, STMODJOBDATA *data);
    ~modelingJob1() override;

    // 0: text layout with the stored text and the accept button; 5: only hides the button;
    // any other type: the count layout with the record's count. The same type again only
    // applies the font sizes.
    void SetPanelType(int type);
    int PanelType() const { return m_panelType; }
    // Takes the side panel's two font sizes: the label in the second, the edit and the
    // accept button in the first (in the side panel's font, family Arial).
    void ApplyFontSizes();
    // The text of the edit, and the stored text of the text model.
    QString EditText() const;
    QString StoredText() const { return m_storedText; }
    void SetStoredText(const QString &text) { m_storedText = text; }
    // The first font size (the hint bubbles take theirs from it).
    int EditFontSize() const { return m_editFontSize; }

    QLineEdit *blocksOrText = nullptr;
    QLabel *label = nullptr;
    QWidget *wCheck = nullptr;

signals:
    void signalUpdateModJobData(const STMODJOBDATA *data);
    void signalUpdateTextJobData(QString text);

public slots:
    // The side panel's font: face and size for the edit, a thin label font.
    void slotUpdateFont(const QFont &font);
    void slotBlockEditingFinished();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void SetAcceptPicture(bool pressed);
    void TextLayout();
    void CountLayout();

    STMODJOBDATA *m_data = nullptr;
    int m_panelType = -1;
    QString m_storedText;
    int m_editFontSize = 8;
    int m_labelFontSize = 8;
    QFont m_editFont;
    QFont m_labelFont;
};

// The program's count and text panel, made by the main window; null before.
extern modelingJob1 *g_modelingJob1;
