#pragma once
// FramePicture: the view's last drawn frame as a picture, shown over the view while a frame
// waits for a dialog. A command word, a start-up stage or a message box that opens a modal
// dialog holds its frame open until the dialog closes, and the view draws nothing meanwhile
// (a frame is never re-entered); on an X server without a compositor whatever covered the
// view then (a hint bubble that hid as the dialog showed) would stay on the screen. The
// picture is a native child window of the view that Qt paints itself: holding it up takes
// no GL work beyond one read of the finished frame, and nothing of the renderer runs.

#include <QColor>
#include <QImage>
#include <QWidget>

class FramePicture : public QWidget {
    Q_OBJECT
public:
    // A hidden child of the view with a window of its own over the view's GL window.
    explicit FramePicture(QWidget *view);

    // Shows picture (device pixels, top row first) over the whole view; background is the
    // colour the frame cleared the view to.
    void Hold(const QImage &picture, const QColor &background);
    // Hides the picture and frees it.
    void Release();
    bool Holding() const { return !m_picture.isNull(); }
    const QImage &Picture() const { return m_picture; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
    QColor m_background;
};
