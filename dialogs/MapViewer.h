#pragma once
// MapViewer: the widget of the world import dialog that shows the world's map and hands the
// mouse to the world code. It keeps no state of its own: the map, its view and the selection
// belong to the world viewer (Minecraft/), which outlives the widget.

#include <QWidget>

class MapViewer : public QWidget {
    Q_OBJECT
public:
    // Starts the world viewer at the widget's size: a fresh log, export defaults and bitmap.
    explicit MapViewer(QWidget *parent = nullptr);

    // Takes a level.dat path and opens that world on the map (a read error is told first).
    void OpenWorld(const QString &path);
    // Takes the output path; exports the selection there. Answers true when the export failed.
    bool ExportSTL(const QString &path);

protected:
    // Every mouse event goes to the world code with the pointer in widget pixels and Ctrl as
    // the event holds it; a move or a right release that redrew the map repaints the widget.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    // The wheel does nothing on the map.
    void wheelEvent(QWheelEvent *event) override;
    // Paints the map bitmap at the top-left corner.
    void paintEvent(QPaintEvent *event) override;
    // A new bitmap of the new size, drawn.
    void resizeEvent(QResizeEvent *event) override;
};
