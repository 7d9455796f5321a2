// The four exports in the real program: the command words of the Save sub-menu queued as the
// menu queues them, the export dialogs and Qt's own file dialog answered as a user answers
// them, then the files checked (the STL by the mesh checker, OBJ and FBX read back by Assimp,
// the DXF slices counted) and the workspace found exactly as it was before each export.

#include "ProgramWorkspace.h"
#include "io/StlTestSupport.h"
#include "io/WorkspaceDump.h"

#include "app/AppGlobals.h"
#include "app/Kivo3D.h"
#include "app/ProgramFileHost.h"
#include "app/ProgramModelHost.h"
#include "app/ProgramViewHost.h"
#include "app/StartupFile.h"
#include "dialogs/PixmapFontDlg.h"
#include "dialogs/SaveDXFDialog.h"
#include "dialogs/SaveSTLDialog.h"
#include "glview/UiLanguage.h"
#include "model/C_DATA.h"
#include "model/C_GROUP.h"
#include "model/ModelGlobals.h"
#include "support/MessageBoxText.h"
#include "support/TestEnv.h"
#include "view/CommandQueue.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Answers the modal windows of a command one after the other. A message box that shows up is
// written down and closed: every export here is meant to succeed silently.
class Answerer {
public:
    using Step = std::function<bool(QWidget *)>;
    explicit Answerer(QList<Step> steps) : m_steps(std::move(steps))
    {
        m_timer.setInterval(40);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
        m_timer.start();
    }
    bool Done() const { return m_steps.isEmpty(); }
    QStringList boxes;

private:
    void Tick()
    {
        // The program's message box is shown before it runs modally, so Qt does not list it as
        // the modal window: it is looked for among the windows.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<PixmapFontDlg *>(top);
            if (!box || !box->isVisible())
                continue;
            boxes << MessageBoxText(box);
            box->OkButton()->click();
            return;
        }
        QWidget *w = QApplication::activeModalWidget();
        if (!w)
            return;
        if (!m_steps.isEmpty() && m_steps.first()(w))
            m_steps.removeFirst();
    }
    QList<Step> m_steps;
    QTimer m_timer;
};

Answerer::Step ClickAccept(const char *dialogName)
{
    return [dialogName](QWidget *w) {
        if (w->objectName() != QLatin1String(dialogName))
            return false;
        QWidget *area = w->findChild<QWidget *>(QStringLiteral("wAccept"));
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, area->geometry().center());
        return true;
    };
}

Answerer::Step TypeIntoFileDialog(const QString &answer)
{
    return [answer](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        if (!dialog)
            return false;
        QLineEdit *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        edit->setText(answer);
        QTest::keyClick(edit, Qt::Key_Return);
        return true;
    };
}

int ExpectedFaces(const std::vector<ColouredBox> &boxes)
{
    int faces = 0;
    for (const ColouredBox &b : boxes)
        faces += 2 * (b.nx * b.ny + b.ny * b.nz + b.nx * b.nz);
    return faces;
}

int AssimpFaces(const QString &path, int *materials)
{
    Assimp::Importer importer;
    const aiScene *scene = importer.ReadFile(path.toStdString(), 0);
    if (!scene)
        return -1;
    int faces = 0;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m)
        faces += int(scene->mMeshes[m]->mNumFaces);
    *materials = int(scene->mNumMaterials);
    return faces;
}

} // namespace

TEST(ExportProgram, AllFourFormatsLeaveTheWorkspaceAsItWas)
{
    const QString folder = TestEnv::MakeDir(QStringLiteral("exports"));
    const QString file = folder + QStringLiteral("/boxes.vxw");
    const std::vector<ColouredBox> boxes = FourColouredBoxes();
    ASSERT_TRUE(WriteColouredWorkspace(file, boxes));
    ProgramHosts hosts;
    ParseStartupFile({QStringLiteral("moldaris"), file}, &g_startupFilePath, &g_openStartupFile);
    WriteLanguageToRegistry(0); // else the first start asks with the picker
    {
        Kivo3D window;
        window.resize(1024, 768);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(WaitFor([] { return g_appReady == 2; }, 120000));
        const std::string before = DumpWorkspace(QString());
        const int undoPtr = g_pData->m_undoPtr;
        const int faces = ExpectedFaces(boxes);

        // Runs one command word through the queue with its answers; checks the workspace after.
        // expectedBox: the message the command must show (none when empty).
        auto run = [&](const char *word, QList<Answerer::Step> steps,
                       const QString &expectedBox = QString()) {
            SCOPED_TRACE(word);
            Answerer answers(std::move(steps));
            g_commandQueue.append(QString::fromLatin1(word));
            EXPECT_TRUE(WaitFor(
                [&] {
                    return answers.Done() && g_commandQueue.isEmpty() &&
                           answers.boxes.size() >= !expectedBox.isEmpty();
                },
                60000));
            QTest::qWait(200);
            if (expectedBox.isEmpty()) {
                EXPECT_TRUE(answers.boxes.isEmpty()) << answers.boxes.join('\n').toStdString();
            } else {
                ASSERT_EQ(answers.boxes.size(), 1);
                EXPECT_TRUE(answers.boxes[0].contains(expectedBox)) << answers.boxes[0].toStdString();
            }
            EXPECT_EQ(DumpWorkspace(QString()), before);
        };

        // A name without ".stl" and a file name in Hangul are refused with their messages.
        run("SaveSTL",
            {ClickAccept("SaveSTLDialog"), TypeIntoFileDialog(folder + QStringLiteral("/boxes.txt"))},
            QStringLiteral("Error in file extension."));
        EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/boxes.txt")));
        run("SaveOBJ", {TypeIntoFileDialog(folder + QString::fromUtf8("/상자.obj"))},
            QStringLiteral("Please use the English file name."));
        EXPECT_FALSE(QFile::exists(folder + QString::fromUtf8("/상자.obj")));

        const QString stl = folder + QStringLiteral("/boxes.stl");
        run("SaveSTL", {ClickAccept("SaveSTLDialog"), TypeIntoFileDialog(stl)});
        const StlFile written = ReadStl(stl);
        ASSERT_TRUE(written.ok);
        EXPECT_EQ(written.header, "ZENTRO V1.0 R:20");
        const MeshCheck mesh = CheckMesh(stl);
        EXPECT_EQ(mesh.facets, 2 * faces) << mesh.output;
        EXPECT_EQ(mesh.parts, int(boxes.size())) << mesh.output;
        EXPECT_EQ(mesh.edgesFixed + mesh.added + mesh.removed + mesh.reversed + mesh.normalsFixed, 0)
            << mesh.output;
        // The export's snapshot is the redo step; the undo position is where it was.
        EXPECT_EQ(g_pData->m_undoPtr, undoPtr);
        EXPECT_EQ(g_pData->m_nofUndo, undoPtr + 2);

        const QString obj = folder + QStringLiteral("/boxes.obj");
        run("SaveOBJ", {TypeIntoFileDialog(obj)});
        int materials = 0;
        EXPECT_EQ(AssimpFaces(obj, &materials), faces);
        EXPECT_GE(materials, 1);
        EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/boxes.mtl")));

        const QString fbx = folder + QStringLiteral("/boxes.fbx");
        run("SaveFBX", {TypeIntoFileDialog(fbx)});
        EXPECT_GT(AssimpFaces(fbx, &materials), 0);
        EXPECT_GE(materials, 1);

        // DXF slices of the first box's group: one file per layer in a new dated folder.
        const QString slices = TestEnv::MakeDir(QStringLiteral("slices"));
        C_GROUP *first = nullptr;
        for (C_GROUP *g : gc_groupList)
            if (!first && g->m_groupID >= 0 && g->CubeCount() > 0)
                first = g;
        ASSERT_NE(first, nullptr);
        g_pData->m_selectedGroupIDList = {first->m_groupID};
        run("SaveDXF", {ClickAccept("SaveDXF"), TypeIntoFileDialog(slices)});
        const QStringList dated = QDir(slices).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        ASSERT_EQ(dated.size(), 1);
        EXPECT_EQ(QDir(slices + QLatin1Char('/') + dated.first()).entryList({"*.dxf"}, QDir::Files).size(),
                  boxes[0].nz);
        // The folder above the chosen one is where the next question starts.
        EXPECT_EQ(window.CurrentFolder(),
                  QFileInfo(QDir::cleanPath(slices)).absolutePath() + QLatin1Char('/'));
        window.RepaintTimer()->stop();
    }
    SetViewHost(nullptr);
    SetModelHost(nullptr);
    SetFileHost(nullptr);
}
