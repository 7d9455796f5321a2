/*
 * Opens a workspace file: it checks the path, picks a reader by the file's kind, loads, and then
 * builds a sprite model that carries the path and the loaded sizes. OpenWorkspaceFile calls
 * LoadWorkspaceByKind. That function rejects text headers and sends the VXW kinds to LoadVxw and
 * every other kind to LoadOlder. Both report the block count the workspace held when reading
 * began. OpenWorkspaceFile compares that count, and the count before and after the load, to decide
 * whether to push an undo snapshot and whether the file becomes the saved document.
 */
#include "model/files/OpenDispatcher.h"

#include "model/C_DATA.h"
#include "model/C_SPRITE.h"
#include "model/ModelGlobals.h"
#include "model/ModelHost.h"
#include "model/files/FileHost.h"
#include "model/files/FileKind.h"
#include "model/files/FileMessages.h"
#include "model/files/OlderKinds.h"
#include "model/files/TempSaveFiles.h"
#include "model/files/UndoSnapshots.h"
#include "model/files/VxwFile.h"

#include <QDir>
#include <QFileInfo>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Runs the joined message text through PickLanguage and shows it in a box of the given type, in
// the current UI language.
void Show(const char *joined, int boxType = 0)
{
    g_modelHost->ShowMessageBox(PickLanguage(QString::fromUtf8(joined)), g_uiLanguage, boxType, QString());
}

// Sums CubeCount over every group in gc_groupList; an empty list gives 0.
int64_t CountAllBlocks()
{
    int64_t n = 0;
    for (const C_GROUP *g : gc_groupList)
        n += g->CubeCount();
    return n;
}

// The pre-check of LEGO files and board files by the current brick kind.
bool PassesLegoPreCheck(C_DATA *data, int kind)
{
    // Only kinds 0, 1 and 2 can refuse a file; any other value lets every file through. Kinds 0
    // and 2 refuse only mixed files. Kind 1 refuses every file that is not mixed, unless the data
    // is being restored after an export.
    switch (g_legoKind) {
    case 0:
        if (kind == kFileKindMixed) {
            Show(kMsgLegoOriginalRefuses);
            return false;
        }
        return true;
    case 1:
        if (kind != kFileKindMixed && !data->m_restoringAfterExport) {
            Show(kMsgLegoMixedRefuses);
            return false;
        }
        return true;
    case 2:
        if (kind == kFileKindMixed) {
            Show(kMsgLegoNanoRefuses);
            return false;
        }
        return true;
    default:
        return true;
    }
}

// The count is taken before ReadWorkspaceFile runs, so it holds the blocks the workspace had when
// this reader began.
int LoadVxw(C_DATA *data, const QString &path, int kind, STLOADSIZES *out, int64_t *blocksAtRead)
{
    *blocksAtRead = CountAllBlocks();
    // Kinds from kFileKindNano to kFileKindMixed are checked only while LEGO mode is on; board
    // files are always checked.
    const bool lego =
        (kind >= kFileKindNano && kind <= kFileKindMixed && g_legoMode) || kind == kFileKindBoard;
    if (lego && !PassesLegoPreCheck(data, kind))
        return kOpenRefused;
    const int result = ReadWorkspaceFile(data, path, 0);
    // Damaged and no-room reads both become kOpenNotSupported; any other failing result is passed
    // on unchanged.
    if (result == kReadDamaged || result == kReadNoRoom)
        return kOpenNotSupported;
    if (result != kReadLoaded)
        return result;
    out->halfX = g_workspaceHalfX;
    out->halfY = g_workspaceHalfY;
    out->height = g_workspaceHeight;
    // All three block sizes report the current g_blockRes; this reader gives no separate file
    // size.
    out->blockRes[0] = out->blockRes[1] = out->blockRes[2] = g_blockRes;
    return kOpenLoaded;
}

// The kinds before VXW: the whole file is read and checked first; only a readable file
// goes on to the save prompt that clears the workspace.
int LoadOlder(C_DATA *data, const QString &path, int kind, STLOADSIZES *out, int64_t *blocksAtRead)
{
    if (kind != kFileKindLegacy && kind != kFileKindOlder && kind != kFileKindOlderCube &&
        kind != kFileKindOlderCustom) {
        Show(kMsgNotSupportedFormat);
        return kOpenNoReader;
    }
    char *raw = nullptr;
    int32_t length = 0;
    if (!ReadWholeFile(path, &raw, &length))
        return kOpenReadFailed;
    // The buffer is released with free on every return below.
    const std::unique_ptr<char, decltype(&std::free)> buffer(raw, &std::free);
    OlderWorkspace file;
    QString damage;
    // A legacy file is accepted only when ".vxw" appears anywhere in its path.
    if (kind == kFileKindLegacy && !path.contains(QLatin1String(".vxw"))) {
        Show(kMsgNotSupportedVxwFormat);
        return kOpenNotSupported;
    }
    const bool sound = kind == kFileKindLegacy ? ParseLegacyWorkspace(buffer.get(), length, &file, &damage)
                                               : ParseOlderWorkspace(buffer.get(), length, &file, &damage);
    if (!sound) {
        // The reason for the damage is logged with the path, and the user gets only the general
        // damaged-file box.
        g_modelHost->LogMessage(QStringLiteral("%1: damaged: %2").arg(path, damage));
        Show(kMsgFileDamaged);
        return kOpenNotSupported;
    }
    // The file is fully parsed before this point, so a damaged file never reaches the prompt that
    // clears the workspace.
    if (!g_fileHost->NewWorkspace(true))
        return kOpenRefused;
    *blocksAtRead = CountAllBlocks();
    const int result = kind == kFileKindLegacy ? ReadLegacyWorkspaceFile(data, out, path, g_blockRes, file)
                                               : ReadOlderWorkspaceFile(data, out, path, g_blockRes, file);
    return result == 0 ? kOpenLoaded : kOpenNotSupported;
}

} // namespace

int LoadWorkspaceByKind(C_DATA *data, const QString &path, int *kind, STLOADSIZES *out, int64_t *blocksAtRead)
{
    // A null blocksAtRead is pointed at a local, so the readers can always write through it.
    int64_t ignored = 0;
    if (!blocksAtRead)
        blocksAtRead = &ignored;
    *kind = -1;
    // The buffer is zeroed first, so a file shorter than five bytes never matches the header.
    char head[5];
    std::memset(head, 0, sizeof head);
    ReadFileBytesAt(path, head, 5, 0);
    if (std::memcmp(head, "Works", 5) == 0) {
        // A file with a "Works" text header is refused with box type 1, and *kind stays -1.
        Show(kMsgNotSupportedFormat, 1);
        return kOpenNotSupported;
    }
    *kind = GetVXWFileKind(path);
    switch (*kind) {
    case kFileKindCube:
    case kFileKindNano:
    case kFileKindOriginal:
    case kFileKindMixed:
    case kFileKindBoard:
        return LoadVxw(data, path, *kind, out, blocksAtRead);
    default:
        return LoadOlder(data, path, *kind, out, blocksAtRead);
    }
}

C_SPRITEMODEL *OpenWorkspaceFile(C_DATA *data, const QString &path, C_SPRITE *sprite, uint8_t restore)
{
    const QFileInfo info(path);
    // The process's current directory moves to the file's folder even when the file is refused
    // below.
    QDir::setCurrent(info.absolutePath());
    // The suffix check is case-sensitive: "a.VXW" is refused.
    if (info.suffix() != QLatin1String("vxw"))
        return nullptr;
    // Canonical paths are compared, so a symlinked or relative route into TempSave is also caught.
    if (!restore && QDir(info.absolutePath()).canonicalPath() == QDir(TempSaveFolder()).canonicalPath()) {
        Show(kMsgTempSaveRefused);
        return nullptr;
    }
    const int64_t before = CountAllBlocks();
    int kind = -1;
    STLOADSIZES sizes;
    int64_t blocksAtRead = 0;
    if (LoadWorkspaceByKind(data, path, &kind, &sizes, &blocksAtRead) != kOpenLoaded)
        return nullptr;
    // A restore must not push: the forced push would empty TempSave before Current.cfg is read.
    if (!restore && g_fileHost->StartStage() > 1 && CountAllBlocks() != before) {
        PushUndo(data, 1, 2);
        // Only into an empty workspace is the file the document. Added to blocks already there
        // (unsaved or from another file), the two together are in no file: still changed.
        if (blocksAtRead == 0)
            MarkWorkspaceSaved(data);
    }
    // A load without a sprite still changes the workspace; only the model is left out.
    if (!sprite)
        return nullptr;
    C_SPRITEMODEL *model = new C_SPRITEMODEL(sprite);
    model->m_name = info.absoluteFilePath();
    model->m_fileBaseName = info.completeBaseName();
    // The X and Y ranges are centred on 0. For example, halfX 2000 gives -1000..1000, and Z runs
    // from 0 up to the height.
    model->m_rangeMin[0] = -(sizes.halfX / 2);
    model->m_rangeMin[1] = -(sizes.halfY / 2);
    model->m_rangeMin[2] = 0;
    model->m_rangeMax[0] = sizes.halfX / 2;
    model->m_rangeMax[1] = sizes.halfY / 2;
    model->m_rangeMax[2] = sizes.height;
    return model;
}
