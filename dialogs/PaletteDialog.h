#pragma once
// PaletteDialog: the floating colour palette. A table of 70 colours, the ten colours chosen
// last, three edits for red, green and blue, and the eyedropper place. The chosen colour is
// g_currentColor; every new colour is reported with updateRecentColorSignal. The palette has no
// buttons: releases are tested against fixed cells of its picture (the hit functions below).

#include "dialogs/PaletteColours.h"

#include <QDialog>
#include <QList>
#include <QPoint>

#include <cstdint>

class QLabel;
class QLineEdit;

// Index 0..69 of the table cell under a release at (x, y) in the palette, or -1 (outside the
// table, in the gap between two rows).
int PaletteTableIndex(int x, int y);
// Index 0..9 of the recent-colour cell under (x, y) (0 the newest), or -1 (outside, in the gap
// between the rows). Columns past the fifth cell count as the fifth.
int PaletteRecentIndex(int x, int y);
// Whether a press at (x, y) starts dragging the palette: the band of the recent cells outside
// them, but not on the eyedropper.
bool PaletteDragZone(int x, int y);
// The eyedropper's place (labSpoid).
bool PaletteEyedropperHit(int x, int y);

// 1 while the eyedropper job is on.
extern uint8_t g_spoidOn;

class PaletteDialog : public QDialog {
    Q_OBJECT
public:
    // Builds the hidden palette (full view, eyedropper off, remembered job -1) and puts white
    // into the recent colours and the edits (InitColorEdits).
    explicit PaletteDialog(QWidget *parent = nullptr);
    ~PaletteDialog() override;

    // Makes (r, g, b) current unless it is current already: pushed as a recent colour, shown
    // in the edits, stored in g_currentColor, reported with updateRecentColorSignal.
    void SetCurrentColor(unsigned char r, unsigned char g, unsigned char b);
    // true: palette.png with the edits and the recent cells; false: palette1.png without them.
    void SetFullView(bool full);
    bool IsCompact() const { return m_compact; }
    // On: g_spoidOn 1, the controller's job remembered, job 25, full picture. Off: back to the
    // remembered job, g_spoidOn 0. The eyedropper marker follows.
    void SetEyedropper(bool on);
    // Gives the focus to the hidden editNULL.
    void ClearEditFocus();
    // Appends (r, g, b) to the recent colours (the oldest dropped past ten) and repaints the
    // cells, the newest first.
    void PushRecentColor(unsigned char r, unsigned char g, unsigned char b);
    // When an edit is empty: white becomes a recent colour and every edit shows 255.
    void InitColorEdits();
    // The recent colours, oldest first.
    const QList<uint32_t> &RecentColors() const { return m_recent; }
    void SetPrevJob(int job) { m_prevJob = job; }

    QLabel *recentCell[10] = {};
    QLabel *labSpoid = nullptr;
    QLineEdit *editRed = nullptr, *editGreen = nullptr, *editBlue = nullptr, *editNULL = nullptr;
    QWidget *image = nullptr;

signals:
    void updateRecentColorSignal(unsigned char r, unsigned char g, unsigned char b);

public slots:
    // An edit lost the focus or Enter was pressed: the three values, modulo 256, become
    // the current colour.
    void colorEditFinished();
    // The job the eyedropper returns to (-1 none).
    int PrevJob() { return m_prevJob; }
    void cursorOnRedChangedSlot(int, int) {}
    void cursorOnGreenChangedSlot(int, int) {}
    void cursorOnBlueChangedSlot(int, int) {}

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void SetBackground(bool full);
    void ToggleEyedropper();

    QList<uint32_t> m_recent;
    int m_prevJob = -1;
    bool m_compact = false;
    bool m_dragging = false;
    QPoint m_dragOffset;
    bool m_editsInitialised = false;
    bool m_initialising = false;
};

// The program's palette, made by the main window; null before.
extern PaletteDialog *g_pPaletteDlg;
