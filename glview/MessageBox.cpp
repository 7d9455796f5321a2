#include "glview/MessageBox.h"

#include "app/AppGlobals.h"
#include "dialogs/PixmapFontDlg.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QList>
#include <QPushButton>

#include <cerrno>
#include <cstdlib>
#include <cstring>

unsigned char g_msgBoxRedText = 0;
PixmapFontDlg *g_progressMsgBox = nullptr;
QString g_progressMsgText;
int32_t g_progressMsgClosable = 0;

int32_t g_pointCapacity = 0;
int16_t *g_pointPositions = nullptr;
unsigned char *g_pointColours = nullptr;
unsigned char *g_pointFlags = nullptr;

namespace {

void DisableButtons(PixmapFontDlg *box)
{
    box->OkButton()->setEnabled(false);
    box->CancelButton()->setEnabled(false);
    box->NoButton()->setEnabled(false);
}

// A progress box is shown while the caller's long work runs on this thread. The box must be
// painted, but a click or key delivered now would reach the controller in the middle of
// that work and start a second edit on a half-changed workspace: input waits in the queue.
void ProcessPendingNonInputEvents()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

namespace {

struct HeldBox {
    QString text;
    int language;
    unsigned char red;
};
bool g_holdingBoxes = false;
QList<HeldBox> g_heldBoxes;

} // namespace

void HoldMessageBoxes()
{
    g_holdingBoxes = true;
}

void ShowHeldMessageBoxes()
{
    g_holdingBoxes = false;
    while (!g_heldBoxes.isEmpty()) {
        const HeldBox box = g_heldBoxes.takeFirst();
        RunMessageDialog(box.text, box.language, box.red, 0, 0, 0, QString());
    }
}

int32_t ShowMessageBox(const QString &text, int language, int mode, const QString &captions)
{
    const unsigned char red = g_msgBoxRedText == 1 ? 255 : 0;
    if (g_holdingBoxes && mode == 0) {
        g_heldBoxes.append(HeldBox{text, language, red});
        g_msgBoxRedText = 0;
        return 1;
    }
    const int32_t answer = RunMessageDialog(text, language, red, 0, 0, mode, captions);
    g_msgBoxRedText = 0;
    return answer;
}

void ShowProgressMessage(const QString &text)
{
    if (g_progressMsgBox) {
        // Nothing else would ever close the earlier box; the new text replaces it.
        g_progressMsgBox->close();
        delete g_progressMsgBox;
        g_progressMsgBox = nullptr;
        g_progressMsgClosable = 0;
    }
    auto *box = new PixmapFontDlg(g_uiLanguage, nullptr);
    g_progressMsgBox = box;
    box->hide();
    const unsigned char red = g_msgBoxRedText == 1 ? 255 : 0;
    box->SetMessage(text, 0, red, 0, 0);
    box->setVisible(true);
    g_progressMsgText = text;
    g_msgBoxRedText = 0;
    DisableButtons(box);
    box->show();
    ProcessPendingNonInputEvents();
}

void AppendProgressMessage(const QString &line, bool red)
{
    const unsigned char r = red ? 255 : 0;
    if (g_progressMsgBox) {
        DisableButtons(g_progressMsgBox);
        g_progressMsgBox->SetMessage(g_progressMsgText + QLatin1Char('\n') + line, 0, r, 0, 0);
    }
    ProcessPendingNonInputEvents();
    if (g_progressMsgBox)
        DisableButtons(g_progressMsgBox);
}

void CloseProgressMessage(int mode)
{
    if (mode == 1) {
        g_progressMsgClosable = 1;
    } else if (mode == 0 && g_progressMsgBox && g_progressMsgClosable == 1) {
        g_progressMsgBox->close();
        delete g_progressMsgBox;
        g_progressMsgBox = nullptr;
        g_progressMsgClosable = 0;
    }
}

bool AllocPointBuffers(int32_t count)
{
    std::free(g_pointPositions);
    std::free(g_pointColours);
    std::free(g_pointFlags);
    g_pointPositions = nullptr;
    g_pointColours = nullptr;
    g_pointFlags = nullptr;
    // The capacity names only what was allocated: a failure leaves no buffer and capacity 0,
    // so no reader walks a buffer that is not there.
    g_pointCapacity = 0;
    int error = EINVAL;
    if (count >= 0) {
        // calloc zeroes the buffers and checks count x size for overflow itself.
        const size_t n = static_cast<size_t>(count);
        g_pointPositions = static_cast<int16_t *>(std::calloc(n ? n : 1, size_t(6)));
        error = errno;
        if (g_pointPositions) {
            g_pointColours = static_cast<unsigned char *>(std::calloc(n ? n : 1, size_t(3)));
            error = errno;
        }
        if (g_pointPositions && g_pointColours) {
            g_pointCapacity = count;
            return true;
        }
    }
    std::free(g_pointPositions);
    g_pointPositions = nullptr;
    ShowMessageBox(MemoryErrorText(error), g_uiLanguage, 0);
    return false;
}
