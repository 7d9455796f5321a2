// The main window's pictures: "OpenIMG", the picture that the split dialog turns into blocks,
// and the picture button of the workspace settings, the picture laid on the workspace floor
// (also the one a workspace file brings along).
//
// A picture is outside input: its header is read before anything else, and a picture that is
// too large or does not decode is told and changes nothing, neither the split in progress nor
// the floor picture and the path that Save writes into the file.

#include "app/AppGlobals.h"
#include "app/Kivo3D.h"
#include "app/ShellHooks.h"
#include "controller/C_CTRL.h"
#include "glview/MessageBox.h"
#include "io/PictureFile.h"
#include "model/C_DATA.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/files/FileMessages.h"
#include "view/C_VIEW.h"

#include <QImage>

namespace {

const char kPictureFilter[] = "Image Files (*.png *.jpg *.bmp)";

QString TooLargeText()
{
    return PickLanguage("Image size cannot exceed 4096 pixels!",
                        "이미지 크기는 4096 픽셀을 초과할 수 없습니다!", "图片大小不能超过4,096像素！",
                        "画像サイズは4096ピクセルを超えることはできません！");
}

QString LoadingText()
{
    return PickLanguage("Wait a moment. File is loading now.", "파일을 여는 중입니다. 잠시만 기다려주세요.",
                        "文件正在打开，请稍等", "ファイルを開いています。 少々お待ちください");
}

// A refused picture in the user's language (box type OK).
void TellRefused(PictureStatus status)
{
    const QString text =
        status == PictureStatus::TooLarge ? TooLargeText() : PickLanguage(QString::fromUtf8(kMsgFileDamaged));
    ShowMessageBox(text, g_uiLanguage, 0);
}

// The progress box goes at once (a message or a question follows).
void DropProgress()
{
    CloseProgressMessage(1);
    CloseProgressMessage(0);
}

} // namespace

void Kivo3D::openImageClickedSlot()
{
    int before = g_pCtrl ? int(g_pCtrl->CountAllBlocks()) : 0;
    OpenImageClicked(&before);
    PushImportSnapshot(before, 6);
}

void Kivo3D::OpenImageClicked(int *blocksBefore)
{
    if (!g_pView || !g_pData)
        return;
    // The picture is read whole before the save question: a refused one changes nothing.
    QImage picture;
    const auto read = [&](const QString &path) {
        ChangeCurrentDirectory(path);
        ShowProgressMessage(PickLanguage("Wait a moment. Resampling image.....",
                                         "파일을 여는 중입니다. 잠시만 기다려주세요.", "文件正在打开，请稍等",
                                         "ファイルを開いています。 少々お待ちください"));
        const PictureStatus status = ReadPicture(path, kMaxPictureSide, &picture);
        if (status != PictureStatus::Ok) {
            DropProgress();
            TellRefused(status);
            return false;
        }
        // The save question, when it comes, must not sit behind the progress box.
        if (g_workspaceChanged)
            DropProgress();
        return true;
    };
    const QString path = ChooseImportFile(QStringLiteral("Read File"), m_currentFolder,
                                          QString::fromLatin1(kPictureFilter), blocksBefore, read);
    if (path.isEmpty()) {
        DropProgress();
        return;
    }
    // The new picture replaces the split in progress: its dialog, blocks, picture and texture.
    if (g_pView->ImageSplitRunning())
        g_pView->CancelImageSplit();
    g_pView->TakeSplitPicture(picture, path);
    if (!g_pData->SetImageTexture(picture, false)) {
        g_pView->CleanUpImageSplit();
        DropProgress();
        return;
    }
    g_pView->OpenImageSplitDialog(picture.width(), picture.height());
    CloseProgressMessage(1);
    m_docFolder.clear();
}

void Kivo3D::LoadWorkspaceBkgndImageSlot()
{
    QString caption = QStringLiteral("Read File");
    const QString path = FileOpen(this, caption, m_currentFolder, QString::fromLatin1(kPictureFilter), 0);
    if (path.trimmed().isEmpty())
        return;
    ChangeCurrentDirectory(path);
    // The whole picture is read before anything is shown: a refused one changes nothing.
    QImage picture;
    const PictureStatus status = ReadPicture(path, kMaxPictureSide, &picture);
    if (status != PictureStatus::Ok) {
        TellRefused(status);
        return;
    }
    ShowMessageBox(LoadingText(), g_uiLanguage, 0);
    ShowProgressMessage(LoadingText());
    const bool shown = ShowFloorPicture(picture, path);
    CloseProgressMessage(1);
    if (shown)
        m_docFolder.clear();
}

bool Kivo3D::LoadFloorPicture(const QString &path, bool tell)
{
    QImage picture;
    const PictureStatus status = ReadPicture(path, kMaxPictureSide, &picture);
    if (status != PictureStatus::Ok) {
        if (tell)
            TellRefused(status);
        else
            g_modelHost->LogMessage(QStringLiteral("floor picture %1 not read").arg(path));
        return false;
    }
    return ShowFloorPicture(picture, path);
}

bool Kivo3D::ShowFloorPicture(const QImage &picture, const QString &path)
{
    const auto &show = GetShellHooks().setBackgroundPicture;
    if (!show || !show(picture))
        return false;
    // Save writes the picture shown, and only that one.
    m_workspacePicturePath = path;
    return true;
}

QString Kivo3D::FloorPicturePath() const
{
    return g_pView && g_pView->m_backgroundPicture ? m_workspacePicturePath : QString();
}
