#include "glview/FramePicture.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

FramePicture::FramePicture(QWidget *view) : QWidget(view)
{
    setObjectName(QStringLiteral("FramePicture"));
    // Its own X window: a child drawn by the backing store of the main window alone would lie
    // under the GL window of the view.
    setAttribute(Qt::WA_NativeWindow);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void FramePicture::Hold(const QImage &picture)
{
    m_picture = picture;
    setGeometry(parentWidget() ? parentWidget()->rect() : QRect(QPoint(0, 0), picture.size()));
    show();
    raise();
    update();
}

void FramePicture::Release()
{
    hide();
    m_picture = QImage();
}

void FramePicture::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
    // The view may have grown while the dialog ran: what the frame did not cover is dark.
    const QRect drawn(QPoint(0, 0), m_picture.size() / m_picture.devicePixelRatio());
    for (const QRect &r : QRegion(event->rect()).subtracted(drawn))
        painter.fillRect(r, Qt::black);
}
