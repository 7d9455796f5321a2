// Opening the library pages: the file lists, the items with their thumbnails, the grid and the
// scroll slider.
#include "view/library/LibraryPage.h"

#include "controller/C_CTRL.h"
#include "glview/idGL.h"
#include "model/ModelGlobals.h"
#include "model/files/FileHost.h"
#include "model/files/FileKind.h"
#include "model/files/LibraryModelFile.h"
#include "model/files/VxwFile.h"
#include "model/files/VxwFormat.h"
#include "platform/AppPaths.h"
#include "view/C_VIEW.h"
#include "view/S_SLIDER.h"
#include "view/ViewHost.h"
#include "view/menu/MenuItem.h"
#include "view/menu/MenuTables.h"
#include "view/qz/qzCanvas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

// Id of the library whose page is shown (16, 32 or 64). It changes only when an open call has a
// non-empty file list, and the slider layout, the item removal and the library tabs read it.
int g_currentLibraryId = 0;
int g_adjOffsetY = 0;

// Compares component counts only. It is true when the item folder has at least two components
// beyond the documents folder and the second of them is "JK". Example: documents "/h/u/Docs" has 3
// components, and "/h/u/Docs/Lego/JK" has 5 with item[4] == "JK", so the result is true.
bool IsJkFolder(const QString &itemFolder, const QString &documents)
{
    const QStringList item = itemFolder.split('/', Qt::SkipEmptyParts);
    const int docs = documents.split('/', Qt::SkipEmptyParts).size();
    return item.size() > docs + 1 && item[docs + 1] == QLatin1String("JK");
}

namespace {

// Returns the folder below "Lego/" for a LEGO kind and writes the page name through `name`. Any
// other kind, 3 included, returns an empty string and leaves `name` untouched, so the folder
// becomes the bare "Lego/" folder.
QString LegoFolder(int kind, QString *name)
{
    switch (kind) {
    case 0:
        *name = QStringLiteral("LegoOriginal");
        return QStringLiteral("Original");
    case 1:
        *name = QStringLiteral("LegoMixed");
        return QStringLiteral("Mixed");
    case 2:
        *name = QStringLiteral("LegoNano");
        return QStringLiteral("Nano");
    case 4:
        *name = QStringLiteral("LegoPG");
        return QStringLiteral("PG");
    default:
        return QString();
    }
}

// The folder's entries matching the pattern, by name, each as folder + "/" + entry.
QStringList ListFolder(const QString &folder, const QString &pattern)
{
    QStringList files;
    // Only regular files are listed, sorted by name. A missing folder gives an empty list, which
    // makes OpenLibraryPage return 0.
    const QStringList entries = QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
    for (const QString &e : entries)
        files << folder + QLatin1Char('/') + e;
    return files;
}

// The library viewport's width in pixels, or 0 when the GL widget or the "LibView" viewport is
// absent.
int LibViewWidth()
{
    qzViewport *vp = g_mainGLWidget ? g_mainGLWidget->FindViewport("LibView") : nullptr;
    return vp ? vp->m_width : 0;
}

// The grid place of the item in cell `index` with side a and pitch b.
void PlaceItem(STLIBITEM *item, int index, double a, double b)
{
    // Three columns, filled row by row, with y growing downward as negative values; rect is left,
    // right, bottom, top. Example: a=100, b=105, index 4 gives row 1, column 1, centre (155,
    // -155), x 105..205 and y -205..-105.
    item->row = index / 3;
    item->column = index % 3;
    item->centre[0] = item->column * b + a / 2;
    item->centre[1] = -a / 2 - item->row * b;
    item->rect[0] = item->centre[0] - a / 2;
    item->rect[1] = item->centre[0] + a / 2;
    item->rect[2] = item->centre[1] - a / 2;
    item->rect[3] = item->centre[1] + a / 2;
}

} // namespace

// For LEGO, subId -1 means the current g_legoKind. Other libraries ignore subId and have one page
// each. Returns the first match, or null.
STLIBPAGE *C_VIEW::FindLibraryPage(int libraryId, int subId)
{
    if (libraryId == 32 && subId == -1)
        subId = g_legoKind;
    for (STLIBPAGE *page : m_libPages)
        if (page->libraryId == libraryId && (libraryId != 32 || page->subId == subId))
            return page;
    return nullptr;
}

// MyLib asks the host for files every time and reloads them. LEGO and KIVO list their folder only
// for a new page and then reuse its files and items. Returns the page's item count, or 0 when
// there are no files.
int C_VIEW::OpenLibraryPage(int libraryId, int subId)
{
    QStringList files;
    QString name, folder;
    const QString docs = platform::DocumentsFolder();
    if (libraryId == 32) {
        // The LEGO kind follows the page, also when its folder turns out empty.
        g_legoKind = subId;
        folder = docs + QStringLiteral("/Lego/") + LegoFolder(subId, &name);
    } else if (libraryId == 64) {
        name = QStringLiteral("KivoLib");
        folder = docs + QStringLiteral("/KIVOModel/");
    } else if (libraryId == 16) {
        name = QStringLiteral("MyLib");
    }
    // Looked up after g_legoKind is set, with the requested subId.
    STLIBPAGE *page = FindLibraryPage(libraryId, subId);
    const bool fresh = !page;
    if (libraryId == 16) {
        files = GetViewHost()->PickLibraryFiles();
    } else if (libraryId == 32 || libraryId == 64) {
        // A page read once is not listed again.
        if (fresh)
            files = ListFolder(folder, libraryId == 32 ? QStringLiteral("*.vxw") : QStringLiteral("*.mdl"));
        else
            files = page->files;
    }
    // No files: no page is made and the shown one stays.
    if (files.isEmpty())
        return 0;
    if (g_pCtrl)
        g_pCtrl->ReleaseToolbox();
    g_currentLibraryId = libraryId;
    if (fresh) {
        // Only LEGO pages keep a sub id, so lookups for other libraries match whatever sub id is
        // given.
        page = new STLIBPAGE(libraryId, libraryId == 32 ? subId : -1);
        m_libPages.append(page);
    }
    // LEGO kind 3 yields no name, so its page keeps the name it had.
    if (!name.isEmpty())
        page->name = name;
    if (libraryId == 16) {
        page->files = files;
        // LoadLibraryItems appends, so each reopen of MyLib places the picked files after the
        // items already there and counts them all.
        page->itemCount = LoadLibraryItems(page, files, true);
    } else if (fresh) {
        page->folder = folder;
        page->files = files;
        page->itemCount = LoadLibraryItems(page, files, false);
    }
    // Resets the slider to the top of the page now current.
    LayoutLibrarySlider();
    GetViewHost()->WriteCurrentCfg();
    return page->itemCount;
}

// Like OpenLibraryPage but with the caller's files and no folder. An empty list returns before the
// current library or the LEGO kind change.
int C_VIEW::OpenLibraryPageWithFiles(int libraryId, const QStringList &files, int subId)
{
    if (files.isEmpty())
        return 0;
    if (g_pCtrl)
        g_pCtrl->ReleaseToolbox();
    g_currentLibraryId = libraryId;
    if (libraryId == 32)
        g_legoKind = subId;
    STLIBPAGE *page = FindLibraryPage(libraryId, subId);
    const bool fresh = !page;
    if (fresh) {
        page = new STLIBPAGE(libraryId, libraryId == 32 ? subId : -1);
        m_libPages.append(page);
    }
    QString name;
    if (libraryId == 16)
        name = QStringLiteral("MyLib");
    else if (libraryId == 64)
        name = QStringLiteral("KivoLib");
    else if (libraryId == 32 && subId != 4)
        LegoFolder(subId, &name);
    if (!name.isEmpty())
        page->name = name;
    // An existing LEGO or KIVO page keeps its items and ignores `files`.
    if (libraryId == 16 || fresh) {
        page->files = files;
        page->itemCount = LoadLibraryItems(page, files, libraryId == 16);
    }
    LayoutLibrarySlider();
    GetViewHost()->WriteCurrentCfg();
    return page->itemCount;
}

int C_VIEW::LoadLibraryItems(STLIBPAGE *page, const QStringList &files, bool uploadNow)
{
    const int W = LibViewWidth();
    // a is the cell side, with three cells across the width less 10, and b is the pitch. Example:
    // W=310 gives a=100 and b=105.
    const double a = (W - 10) / 3.0, b = a + 5;
    g_sliderArrowStep = int32_t(b);
    const QString docs = platform::DocumentsFolder();
    for (const QString &path : files) {
        STLIBITEM *item = LoadLibraryItem(path, uploadNow);
        if (!item)
            continue;
        // The JK mark is only given to items read from a folder listing.
        if (!uploadNow && IsJkFolder(QFileInfo(path).path(), docs))
            item->jk = 1;
        item->libraryId = page->libraryId;
        // Indexing from the current count continues the grid after any items already on the page.
        PlaceItem(item, page->items.size(), a, b);
        page->items.append(item);
    }
    if (m_textureTimer)
        m_textureTimer->start(10);
    qzViewport *vp = g_mainGLWidget ? g_mainGLWidget->FindViewport("LibView") : nullptr;
    page->leftMargin = 5;
    page->rightEdge = W + 5 - 40;
    page->pitch = b;
    // top is the first item's top edge and bottom the last item's bottom edge. Example: 7 items at
    // pitch 105 give top 0 and bottom -310, so the range is 310; a 200 px viewport makes it 110,
    // while a viewport of 310 or more leaves 310. An empty page keeps its old values.
    if (!page->items.isEmpty()) {
        page->top = page->items.first()->rect[3];
        page->bottom = page->items.last()->rect[2];
        page->scrollRange = page->top - page->bottom;
        const int h = vp ? vp->m_height : 0;
        if (page->scrollRange > h)
            page->scrollRange -= h;
    }
    return int(page->items.size());
}

// A path that cannot be opened, or has a suffix other than vxw or mdl, gives null. The vxw kinds
// 7, 3 and below, and 11 and above become kind 3 items with no thumbnail. Other vxw files need a
// whole 32-byte header whose 32-bit value at offset 24 is nonzero, and then become kind 2.
STLIBITEM *C_VIEW::LoadLibraryItem(const QString &path, bool uploadNow)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QString suffix = QFileInfo(path).suffix();
    if (suffix == QLatin1String("vxw")) {
        const int kind = GetVXWFileKind(path);
        char head[32] = {};
        // head is zero-filled, so a short read cannot leave stale bytes, and whole rejects it
        // anyway.
        const bool whole = file.read(head, 32) == 32;
        file.close();
        auto *item = new STLIBITEM;
        item->path = path;
        if (kind == 7 || kind <= 3 || kind >= 11) {
            item->kind = 3;
            return item;
        }
        if (!whole || vxw::LoadU32(head + 24) == 0) {
            delete item;
            return nullptr;
        }
        item->kind = 2;
        if (!ReadWorkspaceThumbnail(path, item->pixels)) {
            // Without a thumbnail the item has no texture: the reader's default picture stays
            // unused.
            std::fill(std::begin(item->pixels), std::end(item->pixels), 0);
            return item;
        }
        // The queued load receives the address of textureId and the item's pixel buffer, so the
        // item must stay alive until that load is done.
        if (uploadNow)
            item->textureId = UploadItemTexture(item, 128);
        else
            QueueTextureLoad(&item->textureId, path, path, uint32_t(-1), item->pixels, 128, 128);
        return item;
    }
    if (suffix == QLatin1String("mdl")) {
        auto *item = new STLIBITEM;
        item->path = path;
        vxw::FileSource source(file);
        // An mdl item is kept even without a picture; it then has no texture.
        if (mdl::ReadPicture(source, item->pixels)) {
            if (uploadNow)
                item->textureId = UploadItemTexture(item, 256);
            else
                QueueTextureLoad(&item->textureId, path, path, 0, item->pixels, 256, 256);
        }
        return item;
    }
    return nullptr;
}

// Makes the GL context current around the upload, so it can be called outside a paint. Returns 0
// when there is no GL widget.
int C_VIEW::UploadItemTexture(STLIBITEM *item, int side)
{
    if (!g_mainGLWidget)
        return 0;
    MakeCurrent();
    const int id = g_mainGLWidget->LoadTexture(item->path, item->path, 0, item->pixels, side, side, 4);
    DoneCurrent();
    return id;
}

// Places items by their index, so the remaining items close up after a removal. Top, bottom and
// scroll range are left unchanged.
void C_VIEW::LayoutLibraryPageItems(STLIBPAGE *page)
{
    const double a = (LibViewWidth() - 10) / 3.0, b = a + 5;
    for (int i = 0; i < page->items.size(); ++i)
        PlaceItem(page->items[i], i, a, b);
}

// The slider is 20 px wide, 10 px inside the right edge of the group-tree background, from 11 px
// above its bottom to 58 px below its top. The range runs from 0 to -scrollRange, and level and
// scroll value go back to 0.
void C_VIEW::LayoutLibrarySlider()
{
    if (STMENUITEM *lib = FindMenuItem(MENU_GROUPTREE_BKGND)) {
        const int right = int(lib->area[1] - 10);
        g_mdlSlider.Layout(right - 20, right, int(lib->area[2] + 11), int(lib->area[3] - 58));
    }
    STLIBPAGE *page = FindLibraryPage(g_currentLibraryId, -1);
    if (!page)
        return;
    g_mdlSlider.SetRange(0, -int(page->scrollRange));
    g_mdlSlider.SetLevel(0);
    g_libScrollValue = 0;
}

// LEGO pages count as shown only in LEGO mode.
bool C_VIEW::LibraryPageShown(const STLIBPAGE *page) const
{
    return page && (g_legoMode || page->libraryId != 32);
}

// Acts only on the current page. The item is not freed but moved to m_removedLibItems, and an item
// not on that page is ignored.
void C_VIEW::RemoveLibraryItem(STLIBITEM *item)
{
    STLIBPAGE *page = FindLibraryPage(g_currentLibraryId, -1);
    if (!page || !page->items.removeOne(item))
        return;
    page->itemCount = int(page->items.size());
    m_removedLibItems.append(item);
    LayoutLibraryPageItems(page);
}
