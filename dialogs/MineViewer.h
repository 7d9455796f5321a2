#pragma once
// MineViewer: the modal world import dialog. It shows the map of the world opened in it; the
// user pans it, drags a box and sets its depth, and OK exports that box as the temporary STL
// the main window then loads as blocks. While it is open the world code reaches the user
// through it: the program's message box and the desktop's viewer for addresses.

#include "Minecraft/WorldViewerHost.h"

#include <QDialog>

class MapViewer;
class QDialogButtonBox;
class QVBoxLayout;

class MineViewer : public QDialog {
    Q_OBJECT
public:
    // Builds the form (500 x 372, "MineViewer"), installs itself as the world viewer's host and
    // makes its map widget, which starts the world viewer.
    explicit MineViewer(QWidget *parent = nullptr);
    // Puts back the world viewer's host it replaced.
    ~MineViewer() override;

    // Takes a level.dat path and opens that world on the map.
    void OpenWorld(const QString &path);
    // The export file the main window reads back: kivotemp.stl in the world import's own folder.
    static QString ExportPath();

    MapViewer *Map() const { return m_map; }

public slots:
    // Exports the selection to ExportPath(): accepted when a file was written, else rejected.
    void Accepted();
    void Rejected();

private:
    // The world viewer's host while the dialog is open.
    class Host : public WorldViewerHost {
    public:
        int ShowMessage(const QString &text, int mode) override;
        void OpenAddress(const QString &address) override;
    };
    Host m_host;
    WorldViewerHost *m_previousHost = nullptr;
    QWidget *m_layoutWidget = nullptr;
    QVBoxLayout *m_layout = nullptr;
    MapViewer *m_map = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};
