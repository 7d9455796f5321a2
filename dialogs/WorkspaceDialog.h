#pragma once
// The workspace settings panel: size along X, Y and Z, grid resolution, language, floor and
// grid colours, and in its larger, non-modal form the floor picture with its zoom. Frameless;
// its picture carries the OK area, the title strip, the colour tabs and the 60 palette cells,
// and presses are tested against fixed rectangles.

#include <QDialog>
#include <QFont>
#include <QPoint>

#include <cstdint>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QSlider;

class WorkspaceDialog : public QDialog {
    Q_OBJECT
public:
    // The palette (dialogs/WorkspacePalette.h) lies in 19 x 14 cells from (55, 195).
    // Language list index -> UI language (0 English, 1 Korean, 2 Chinese, 3 Japanese) and back.
    static int LanguageOfIndex(int index);
    static int IndexOfLanguage(int language);

    // Builds the form; nonModal adds the picture controls and places it above its menu item.
    WorkspaceDialog(bool nonModal, QWidget *parent);

    // Shows x / 10, y / 10 and z / 10 and selects the grid entry of grid (8 when none).
    void SetValues(int x, int y, int z, int grid);
    // Selects the palette cell of that colour; nothing when none has it.
    void SetWorkspaceColor(uint8_t r, uint8_t g, uint8_t b);
    void SetGridColor(uint8_t r, uint8_t g, uint8_t b);
    void SetLanguageIndex(int index);
    // The typed number times 10, in 64 bits (text that is no number: 0; never wraps).
    int64_t GetSizeX() const;
    int64_t GetSizeY() const;
    int64_t GetSizeZ() const;
    int GetGridRes() const { return m_gridRes; }
    void GetWorkspaceColor(uint8_t *r, uint8_t *g, uint8_t *b) const;
    void GetGridColor(uint8_t *r, uint8_t *g, uint8_t *b) const;
    int GetLanguageIndex();
    bool IsNonModal() const { return m_nonModal; }
    // Left edge at the right of the settings menu item, bottom 23 pixels above the window's.
    // The item's rectangle in window coordinates; an empty one places nothing.
    void PlaceAboveMenu(const QRect &menuItem);
    // The size check of every accept: false (message shown, dialog stays) when one axis holds
    // more than 32,499 half blocks.
    bool VolumeCheck();
    // The message for the first offending count n.
    static QString VolumeText(int language, int64_t n);

signals:
    void signalWorkspaceBkgndSize(double zoom);
    void signalWorkspaceAccepted();
    void signalLoadWorkspaceBkgndImage();

public slots:
    void slotGridValueChanged(int index);
    void slotSliderGridValueChanged(int position);
    void slotZoomSliderValueChanged(int value);
    void slotSliderReleased();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FitFonts();
    void MoveHighlight(int index);
    int64_t SizeOf(const QLineEdit *edit) const;

    bool m_nonModal = false;
    QFont m_font;
    int m_gridRes = 0;
    int m_zoom = 10;
    int m_colorTarget = 0;
    int m_workspaceColorIndex = 0;
    int m_gridColorIndex = 0;
    bool m_dragging = false;
    QPoint m_dragOffset;
    bool m_okPressed = false;
    int m_languageIndex = 1;

    QWidget *m_background = nullptr;
    QWidget *m_ok = nullptr;
    QSlider *m_slider = nullptr;
    QComboBox *m_gridList = nullptr;
    QLineEdit *m_sizeX = nullptr;
    QLineEdit *m_sizeY = nullptr;
    QLineEdit *m_sizeZ = nullptr;
    QComboBox *m_language = nullptr;
    QWidget *m_bkgdTab = nullptr;
    QWidget *m_gridTab = nullptr;
    QFrame *m_highlight = nullptr;
    QSlider *m_zoomSlider = nullptr;
    QLabel *m_zoomLabel = nullptr;
    QLabel *m_unitGrid = nullptr;
    QLabel *m_unitSize = nullptr;
};

// The open settings dialog, or null.
extern WorkspaceDialog *g_workspaceDialog;
