#include "dialogs/MapViewer.h"

#include "Minecraft/MapDraw.h"
#include "Minecraft/MapSelection.h"
#include "Minecraft/WorldOpen.h"
#include "Minecraft/WorldViewer.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace {

bool CtrlHeld(const QMouseEvent *e)
{
    return (e->modifiers() & Qt::ControlModifier) != 0;
}

} // namespace

MapViewer::MapViewer(QWidget *parent) : QWidget(parent)
{
    // The world code hears every pointer move, with or without a button held: the depth a
    // middle click picked shows at the next move.
    setMouseTracking(true);
    ResetMapMouse();
    InitWorldViewer(width(), height());
}

void MapViewer::OpenWorld(const QString &path)
{
    OpenWorldFile(path);
    update();
}

bool MapViewer::ExportSTL(const QString &path)
{
    return ExportWorldSTL(path) != 0;
}

void MapViewer::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    if (MapHandleMessage(MAP_MOUSE_MOVE, event->x(), event->y(), CtrlHeld(event)))
        update();
}

void MapViewer::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    int code = 0;
    switch (event->button()) {
    case Qt::LeftButton:
        // Keys go to the map while the user pans it; Qt keeps the mouse on the widget until
        // the button is up.
        setFocus(Qt::MouseFocusReason);
        code = MAP_LEFT_DOWN;
        break;
    case Qt::RightButton:
        code = MAP_RIGHT_DOWN;
        break;
    case Qt::MiddleButton:
        code = MAP_MIDDLE_DOWN;
        break;
    default:
        return;
    }
    MapHandleMessage(code, event->x(), event->y(), CtrlHeld(event));
}

void MapViewer::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    switch (event->button()) {
    case Qt::LeftButton:
        // Ending a Ctrl selection may lower the depth, like a right release.
        if (MapHandleMessage(MAP_LEFT_UP, event->x(), event->y(), CtrlHeld(event)))
            update();
        break;
    case Qt::RightButton:
        if (MapHandleMessage(MAP_RIGHT_UP, event->x(), event->y(), CtrlHeld(event)))
            update();
        break;
    case Qt::MiddleButton:
        MapHandleMessage(MAP_MIDDLE_UP, event->x(), event->y(), CtrlHeld(event));
        break;
    default:
        break;
    }
}

void MapViewer::wheelEvent(QWheelEvent *event)
{
    QWidget::wheelEvent(event);
}

void MapViewer::paintEvent(QPaintEvent *)
{
    const uchar *bits = MapBitmap();
    if (!bits)
        return;
    const QImage map(bits, MapWidth(), MapHeight(), MapWidth() * 4, QImage::Format_RGB32);
    QPainter painter(this);
    painter.drawImage(0, 0, map);
}

void MapViewer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ResizeMapBitmap(width(), height());
}
