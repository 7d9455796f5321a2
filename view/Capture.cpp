// The message dialog entry of the renderer and the screen capture. A capture spans two
// frames: the frame that arms it (BeginScreenCapture) is followed by one whose 3DView pass
// leaves the grid out and whose 2-D pass draws no menus, and that pass reads the back buffer.

#include "view/C_VIEW.h"

#include "controller/C_CTRL.h"
#include "dialogs/PixmapFontDlg.h"
#include "model/ModelHost.h"
#include "platform/SafeFile.h"
#include "view/ViewHost.h"

#include <GL/gl.h>
#include <QBuffer>
#include <QFileInfo>
#include <QImage>

#include <vector>

namespace {

// Writes the picture in the format of the file's suffix, replacing an older file only once
// the new one is complete.
bool SavePicture(const QImage &image, const QString &path)
{
    const QByteArray format = QFileInfo(path).suffix().toLatin1();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (format.isEmpty() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, format.constData())) {
        return false;
    }
    return platform::WriteFileAtomically(path, bytes);
}

} // namespace

QString BoardPicturePath(const QString &boardFile)
{
    // The picture sits beside the board file; it must never take the board file's own name.
    if (boardFile.endsWith(".lego", Qt::CaseInsensitive)) {
        return boardFile.left(boardFile.size() - 5) + ".png";
    }
    return boardFile + ".png";
}

int C_VIEW::RunMessageDialog(const QString &text, int language, const uint8_t colour[3], int boxType,
                             const QString &captions)
{
    return ::RunMessageDialog(text, language, colour[0], colour[1], colour[2], boxType, captions);
}

void C_VIEW::BeginScreenCapture(const QString &name, int kind)
{
    m_captureFile = name;
    m_captureKind = kind;
    if (kind >= 1 && kind <= 3) {
        if (kind == 1 && g_pCtrl) {
            g_pCtrl->SetCurrentJob(0);
        }
        m_captureState = 2;
    }
    if (g_pCtrl) {
        g_pCtrl->SetCurrentJob(20);
    }
}

bool C_VIEW::CaptureScreen(int kind)
{
    glReadBuffer(GL_BACK);
    bool saved = false;
    if (kind == 1) {
        const int w = qzCanvas::Width(), h = qzCanvas::Height();
        if (w > 0 && h > 0) {
            if (m_captureFile.contains(".png")) {
                std::vector<uint8_t> pixels(size_t(w) * size_t(h) * 4, 128);
                glPixelStorei(GL_PACK_ALIGNMENT, 4);
                glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
                for (size_t i = 0; i < pixels.size(); i += 4) {
                    std::swap(pixels[i], pixels[i + 2]);
                    // Magenta marks what is to be transparent in the picture.
                    if (pixels[i] == 255 && pixels[i + 1] == 0 && pixels[i + 2] == 255) {
                        pixels[i + 3] = 0;
                    }
                }
                const QImage image(pixels.data(), w, h, QImage::Format_ARGB32);
                saved = SavePicture(image.mirrored(false, true), m_captureFile);
            } else {
                // GL pads every row of RGB bytes to four bytes.
                const size_t stride = (size_t(w) * 3 + 3) & ~size_t(3);
                std::vector<uint8_t> pixels(stride * size_t(h), 128);
                glPixelStorei(GL_PACK_ALIGNMENT, 4);
                glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
                const QImage image(pixels.data(), w, h, int(stride), QImage::Format_RGB888);
                saved = SavePicture(image.mirrored(false, true), m_captureFile);
            }
        }
        if (saved) {
            GetViewHost()->ShowMessage(PickLanguage("Screen captured successfully!",
                                                  "스크린 샷이 저장되었습니다!", "保存屏幕捕获!",
                                                  "スクリーンショットが保存されました!"));
        } else {
            GetViewHost()->ShowMessage(PickLanguage("Failed to save the screen capture!",
                                                  "스크린 샷을 저장하지 못했습니다!", "屏幕捕获保存失败!",
                                                  "スクリーンショットを保存できませんでした!"));
        }
    } else if (kind == 2 || kind == 3) {
        const int x0 = m_captureFrame[0], y0 = m_captureFrame[2];
        const int side = m_captureFrame[3] - m_captureFrame[2];
        if (side > 0) {
            std::vector<uint8_t> pixels(size_t(side) * size_t(side) * 4, 128);
            glPixelStorei(GL_PACK_ALIGNMENT, 4);
            glReadPixels(x0, y0, side, side, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
            const QImage image = QImage(pixels.data(), side, side, QImage::Format_ARGB32).copy();
            if (kind == 2) {
                GetViewHost()->WriteWorkspaceWithThumbnail(m_thumbTargetFile, image);
                saved = true;
            } else {
                const QImage small = image.mirrored(false, true)
                                         .scaled(256, 256, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                saved = SavePicture(small, BoardPicturePath(m_legoTargetFile));
                if (!saved) {
                    GetViewHost()->ShowMessage(
                        PickLanguage("Failed to save the screen capture!", "스크린 샷을 저장하지 못했습니다!",
                                   "屏幕捕获保存失败!", "スクリーンショットを保存できませんでした!"));
                }
            }
        }
    }
    m_lastCaptureSaved = saved ? 1 : 0;
    m_captureState = 0;
    if (g_pCtrl) {
        g_pCtrl->SetCurrentJob(0);
    }
    return saved;
}
