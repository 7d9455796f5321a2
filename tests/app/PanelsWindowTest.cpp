// The side panels, the palette, the language picker and the hint bubbles in the real main
// window: the first start asks the language and the next start does not; after start-up the
// panels and the palette lie over the GL view as read back from the X screen, a release on a
// palette cell makes its colour current, and the hint trail follows the pointer and hides with
// the window.

#include "ShellTestSupport.h"

#include "ProgramWorkspace.h"

#include "app/AppGlobals.h"
#include "app/Kivo3D.h"
#include "app/ProgramEditHost.h"
#include "app/ProgramFileHost.h"
#include "app/ProgramModelHost.h"
#include "app/ProgramPanelHost.h"
#include "app/ProgramViewHost.h"
#include "controller/C_CTRL.h"
#include "dialogs/LanguageDlg.h"
#include "dialogs/MyLineEdit.h"
#include "dialogs/PaletteDialog.h"
#include "dialogs/SpeechBubble.h"
#include "dialogs/modelingJob.h"
#include "dialogs/modelingJob1.h"
#include "glview/UiLanguage.h"
#include "glview/idGL.h"
#include "hints/Help.h"
#include "model/C_DATA.h"
#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "model/edits/EditHost.h"
#include "platform/SettingsStore.h"
#include "view/C_VIEW.h"
#include "view/CommandQueue.h"
#include "view/ViewGlobals.h"
#include "view/menu/MenuTables.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

class QuietViewHost : public ProgramViewHost {
public:
    void ShowMessage(const QString &text) override { messages << text; }
    QStringList messages;
};

bool WaitUntil(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs)
        QTest::qWait(50);
    return done();
}

// Answers the language picker with a release at the point, and counts the pickers seen.
// Before it answers it lets the main window's repaint tick come three times, and notes
// whether the window was shown then and how many frames the view drew meanwhile.
struct PickerAnswer {
    explicit PickerAnswer(QPoint at, bool escape = false)
    {
        QObject::connect(&poll, &QTimer::timeout, [this, at, escape] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *picker = qobject_cast<LanguageDlg *>(w);
                if (!picker || !picker->isVisible())
                    continue;
                const idGL *view = g_mainGLWidget;
                if (view && view->FrameCount() + view->RefusedPaints() < 3)
                    continue;
                framesWhileAsked = view ? view->FrameCount() : -1;
                windowShownWhileAsked = g_parentWgt && g_parentWgt->isVisible();
                ++seen;
                picker->grab().save(ArtifactFolder() + QStringLiteral("/language_picker.png"));
                if (escape)
                    QTest::keyClick(picker, Qt::Key_Escape);
                else
                    QTest::mouseClick(picker, Qt::LeftButton, Qt::NoModifier, at);
            }
        });
        poll.start(20);
    }
    QTimer poll;
    int seen = 0;
    int framesWhileAsked = -1;
    bool windowShownWhileAsked = true;
};

// Counts pixels within tol of colour in the square of radius r around p.
int CountNear(const QImage &img, QPoint p, int r, QColor colour, int tol)
{
    int n = 0;
    for (int y = p.y() - r; y <= p.y() + r; ++y) {
        for (int x = p.x() - r; x <= p.x() + r; ++x) {
            if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
                continue;
            const QColor c = img.pixelColor(x, y);
            n += std::abs(c.red() - colour.red()) <= tol && std::abs(c.green() - colour.green()) <= tol &&
                 std::abs(c.blue() - colour.blue()) <= tol;
        }
    }
    return n;
}

QImage GrabScreen()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

TEST(PanelsWindow, FirstStartAsksTheLanguageAndTheNextStartUsesTheStoredOne)
{
    qputenv("MOLDARIS_PROGRAM_DIR", QByteArray(MOLDARIS_BIN_DIR));
    ASSERT_EQ(ReadLanguageFromRegistry(), -1) << "a fresh home";
    PickerAnswer answer(QPoint(550, 80)); // Korean
    {
        Kivo3D w;
        EXPECT_EQ(answer.seen, 1);
        // The picker comes first; nothing is drawn while it waits.
        EXPECT_FALSE(answer.windowShownWhileAsked);
        EXPECT_EQ(answer.framesWhileAsked, 0);
        EXPECT_EQ(g_uiLanguage, 1);
        EXPECT_EQ(platform::ReadSetting(QStringLiteral("language")).toString(), QStringLiteral("kor"));
        ASSERT_NE(g_modelingJob1, nullptr);
        EXPECT_EQ(g_modelingJob1->StoredText(), QStringLiteral("한글")) << "the panels follow the choice";
    }
    answer.seen = 0;
    g_uiLanguage = 0;
    {
        Kivo3D w;
        EXPECT_EQ(answer.seen, 0) << "the stored language is used";
        EXPECT_EQ(g_uiLanguage, 1);
    }
}

TEST(PanelsWindow, EscapeOnThePickerStoresNothingAndGivesEnglish)
{
    qputenv("MOLDARIS_PROGRAM_DIR", QByteArray(MOLDARIS_BIN_DIR));
    PickerAnswer answer(QPoint(), true);
    {
        Kivo3D w;
        EXPECT_EQ(answer.seen, 1);
        EXPECT_EQ(g_uiLanguage, 0);
        EXPECT_EQ(g_modelingJob1->StoredText(), QStringLiteral("Abc"));
    }
    EXPECT_EQ(ReadLanguageFromRegistry(), -1);
}

TEST(PanelsOnScreen, PanelsAndPaletteLieOverTheViewAndAPaletteCellChoosesItsColour)
{
    qputenv("MOLDARIS_PROGRAM_DIR", QByteArray(MOLDARIS_BIN_DIR));
    WriteLanguageToRegistry(0);
    // The pools the intro model is read into, as main makes them.
    if (!ModelGlobalsReady()) {
        ASSERT_TRUE(InitModelGlobals(64));
    }
    QuietViewHost viewHost;
    SetViewHost(&viewHost);
    ProgramModelHost modelHost;
    SetModelHost(&modelHost);
    ProgramFileHost fileHost;
    SetFileHost(&fileHost);
    ProgramPanelHost panelHost;
    SetPanelHost(&panelHost);
    ProgramEditHost editHost; // the tools change jobs through it
    SetEditHost(&editHost);
    {
        // Started without a file, the window asks the workspace settings first: accepted as
        // they stand.
        Answerer settings({AnswerSettings()});
        Kivo3D window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(g_modelingJob->isHidden()) << "hidden until start-up shows them";
        ASSERT_TRUE(WaitUntil([] { return g_appReady == 2; }, 120000)) << "stage " << g_startStage;
        EXPECT_TRUE(viewHost.messages.isEmpty()) << viewHost.messages.join('\n').toStdString();
        ASSERT_TRUE(g_modelingJob->isVisible());
        ASSERT_TRUE(g_modelingJob1->isVisible());
        EXPECT_EQ(g_modelingJob->PanelType(), 2);
        EXPECT_EQ(g_modelingJob1->pos(), g_modelingJob->pos() + QPoint(0, g_modelingJob->height()));
        EXPECT_TRUE(QRect(window.MainView()->mapTo(&window, QPoint(0, 0)), window.MainView()->size())
                        .contains(g_modelingJob->geometry()))
            << "over the view";
        EXPECT_EQ(g_currentColor[0], 255) << "white after start-up";
        QTest::qWait(400);

        const QImage screen = GrabScreen();
        screen.save(ArtifactFolder() + QStringLiteral("/panels_window.png"));
        const QColor handles[3] = {QColor(0xE6, 0x00, 0x12), QColor(0x23, 0xAC, 0x38),
                                   QColor(0x0D, 0x6F, 0xB8)};
        QSlider *sliders[3] = {g_modelingJob->sliderX, g_modelingJob->sliderY, g_modelingJob->sliderZ};
        for (int a = 0; a < 3; ++a) {
            // The handle sits at the slider's value (the model's range after start-up).
            const QPoint centre = sliders[a]->mapToGlobal(QPoint(0, sliders[a]->height() / 2));
            int found = 0;
            for (int x = 0; x < sliders[a]->width(); x += 2)
                found += CountNear(screen, centre + QPoint(x, 0), 1, handles[a], 8);
            EXPECT_GT(found, 3) << "handle colour of axis " << a;
        }

        // The select job needs no colours; the Paint tool brings the palette up once there is
        // a block to paint.
        EXPECT_FALSE(g_pPaletteDlg->isVisible());
        if (!g_pData->HasAnyCubes()) {
            ASSERT_NE(g_pCtrl->AppendUngroupedCube(0, 0, g_halfBlockRes, nullptr), nullptr);
            g_pData->RebuildGroup(g_pData->GetUngroup());
        }
        g_commandQueue.append(QStringLiteral("Paint"));
        ASSERT_TRUE(WaitUntil([] { return g_pPaletteDlg->isVisible(); }, 10000));
        EXPECT_EQ(g_pCtrl->m_currentJob, 11);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(g_pPaletteDlg));
        QTest::qWait(400);
        const QImage withPalette = GrabScreen();
        withPalette.save(ArtifactFolder() + QStringLiteral("/panels_palette.png"));
        for (int i = 0; i < 70; ++i) {
            const QPoint cell =
                g_pPaletteDlg->mapToGlobal(QPoint(7 + 24 * (i % 10) + 12, 14 + 30 * (i / 10) + 12));
            const QColor want = QColor::fromRgb(kPaletteColours[i]);
            EXPECT_EQ(CountNear(withPalette, cell, 2, want, 3), 25) << "palette cell " << i;
        }
        const QPoint cell33(7 + 24 * 3 + 12, 14 + 30 * 3 + 12);
        QTest::mouseClick(g_pPaletteDlg, Qt::LeftButton, Qt::NoModifier, cell33);
        EXPECT_EQ(g_currentColor[0], (kPaletteColours[33] >> 16) & 0xFF);
        EXPECT_EQ(g_currentColor[1], (kPaletteColours[33] >> 8) & 0xFF);
        EXPECT_EQ(g_currentColor[2], kPaletteColours[33] & 0xFF);

        // A hover hint: the trail starts at the pointer + (10, 10) and the bubble shows.
        ASSERT_NE(g_help, nullptr) << "start-up made the hint object";
        window.activateWindow();
        window.MainView()->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        // The pointer comes to rest on the Undo button, as a user's would.
        const STMENUITEM *undo = FindMenuItem(MENU_UNDO);
        ASSERT_NE(undo, nullptr);
        const int viewHeight = g_pView->m_vp3D->m_height;
        const QPoint onUndo(int((undo->area[0] + undo->area[1]) / 2),
                            viewHeight - int((undo->area[2] + undo->area[3]) / 2));
        QMouseEvent move(QEvent::MouseMove, onUndo, window.MainView()->mapToGlobal(onUndo), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window.MainView(), &move);
        EXPECT_EQ(g_help->BubbleText(), QStringLiteral("Undo"));
        const QPoint pointer = window.MainView()->mapToGlobal(onUndo);
        EXPECT_EQ(g_hintSmallDot->Place(), pointer + QPoint(10, 10));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(g_hintBubble));
        QTest::qWait(300);
        const QImage withBubble = GrabScreen();
        withBubble.save(ArtifactFolder() + QStringLiteral("/panels_hint.png"));
        const QRect bubble = g_hintBubble->frameGeometry();
        EXPECT_GT(
            CountNear(withBubble, bubble.center(), bubble.height() / 2 - 2, QColor(0x00, 0xff, 0xde), 4), 20);
        EXPECT_EQ(QApplication::activeWindow(), &window) << "the bubbles take no focus";
        EXPECT_EQ(QApplication::focusWidget(), window.MainView()) << "the view keeps the keys";

        window.onApplicationStateChanged(Qt::ApplicationInactive);
        EXPECT_FALSE(g_hintBubble->isVisible());
        emit window.PopupBubbleSignal(QStringLiteral("Paint"));
        EXPECT_TRUE(g_hintBubble->isVisible());
        window.hide();
        EXPECT_FALSE(g_hintBubble->isVisible());
        EXPECT_FALSE(g_hintSmallDot->isVisible());
        window.RepaintTimer()->stop();
    }
    SetEditHost(nullptr);
    SetPanelHost(nullptr);
    SetViewHost(nullptr);
}

TEST(PanelsWindow, ModelAndRendererReachTheSlidersAndThePaletteThroughTheirHosts)
{
    qputenv("MOLDARIS_PROGRAM_DIR", QByteArray(MOLDARIS_BIN_DIR));
    WriteLanguageToRegistry(0);
    if (!ModelGlobalsReady()) {
        ASSERT_TRUE(InitModelGlobals(64));
    }
    ProgramModelHost modelHost;
    SetModelHost(&modelHost);
    ProgramViewHost viewHost;
    {
        Kivo3D window;
        ASSERT_NE(g_modelingJob, nullptr);
        // The renderer's wrapper clamps the value into the range first.
        viewHost.SetModelingJobSlider(0, 500, -10, 10, 1);
        EXPECT_EQ(g_modelingJob->sliderX->value(), 10);
        EXPECT_EQ(g_modelingJob->editX->text(), QStringLiteral("10"));
        EXPECT_EQ(g_modelingJob->sliderX->minimum(), -10);
        modelHost.SetSliderZ(3, 0, 40, 1, 1);
        EXPECT_EQ(g_modelingJob->sliderZ->maximum(), 40);
        EXPECT_EQ(g_modelingJob->LastValue(2), 3);
        modelHost.DisableSlider(1);
        EXPECT_FALSE(g_modelingJob->sliderY->isEnabled());
        EXPECT_TRUE(g_modelingJob->sliderX->isEnabled());
        modelHost.DisableSlider(3);
        EXPECT_TRUE(g_modelingJob->sliderZ->isEnabled()) << "only X, Y and Z";
        modelHost.ShowPaletteDialog(true);
        EXPECT_TRUE(g_pPaletteDlg->isVisible());
        modelHost.ShowPaletteDialog(false);
        EXPECT_FALSE(g_pPaletteDlg->isVisible());
        // The panels' signals reach the renderer's slots.
        ASSERT_NE(g_pView, nullptr);
        emit g_modelingJob->signalUpdateSliderData(2, 0, 5);
        EXPECT_EQ(g_pView->m_sliderStatus, 2);
        emit g_modelingJob->signalAxisSelected(1);
        EXPECT_EQ(g_pView->m_splitGroupPlaneID, 1);
        g_modelingJob1->SetPanelType(0);
        g_modelingJob1->blocksOrText->setText(QStringLiteral("Hi"));
        emit g_modelingJob->signalCreateTextModel();
        EXPECT_EQ(g_modelingJob1->StoredText(), QStringLiteral("Hi")) << "the renderer drew the text picture";

        // The palette's eyedropper drives the real controller's job through the panel host.
        ProgramPanelHost panelHost;
        SetPanelHost(&panelHost);
        ASSERT_NE(g_pCtrl, nullptr);
        g_pCtrl->m_currentJob = 4;
        g_pPaletteDlg->SetEyedropper(true);
        EXPECT_EQ(g_pCtrl->m_currentJob, 25);
        g_pPaletteDlg->SetEyedropper(false);
        EXPECT_EQ(g_pCtrl->m_currentJob, 4);
        SetPanelHost(nullptr);

        EXPECT_EQ(g_help, nullptr);
        viewHost.CreateHelp();
        ASSERT_NE(g_help, nullptr);
        Help *made = g_help;
        viewHost.CreateHelp();
        EXPECT_EQ(g_help, made) << "made once";
        emit window.PopupBubbleSignal(QStringLiteral("Group"));
        EXPECT_EQ(g_help->BubbleText(), QStringLiteral("Group")) << "connected to the main window's signal";
    }
    EXPECT_EQ(g_modelingJob, nullptr) << "the panels go with the window";
    EXPECT_EQ(g_help, nullptr);
    SetModelHost(nullptr);
}
