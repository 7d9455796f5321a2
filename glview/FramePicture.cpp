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

void FramePicture::Hold(const QImage &picture, const QColor &background)
{
    m_picture = picture;
    m_background = background;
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
    // The view may have been resized while the dialog ran (the picture follows its geometry):
    // the whole frame stays in sight, as large as the view holds it, and the rest of the view
    // shows the colour the frame cleared it to, as the next frame will.
    const QSizeF size = QSizeF(m_picture.size()) / m_picture.devicePixelRatio();
    const QSize fitted = size.scaled(QSizeF(rect().size()), Qt::KeepAspectRatio).toSize();
    QRect drawn(QPoint(0, 0), fitted);
    drawn.moveCenter(rect().center());
    if (fitted == size.toSize()) {
        painter.drawImage(drawn.topLeft(), m_picture);
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(drawn, m_picture);
    }
    for (const QRect &r : QRegion(event->rect()).subtracted(drawn))
        painter.fillRect(r, m_background);
}
