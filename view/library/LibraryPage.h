#pragma once
// The model library panel's pages and items. A page is one source of models: KivoLib (id 64,
// every "*.mdl" of the documents folder's KIVOModel), the LEGO page of a brick kind (id 32,
// sub id the kind; "*.vxw" of Lego/<kind folder>) and MyLib (id 16, files the user picked).
// Pages are made on first open and live as long as the view; the panel draws the page of
// g_currentLibraryId, three thumbnails to a row, in the "LibView" viewport.

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

// One thumbnail of a page.
struct STLIBITEM {
    // Item pixels, 4 bytes a pixel B, G, R, A: a 256 x 256 ".mdl" picture or a 128 x 128
    // workspace thumbnail at the start. Zeroed when made.
    uint8_t pixels[256 * 256 * 4] = {};
    int32_t kind = 0;      // 0 ".mdl", 2 workspace of kinds 4-6, 9, 10, 3 other workspace kinds
    int32_t jk = 0;        // 1 when the file lies below the documents folder's "JK" folder
    int32_t textureId = 0; // GL texture; -1 while queued, 0 without a picture
    int32_t row = 0, column = 0;
    double rect[4] = {0, 0, 0, 0}; // x0, x1, y0, y1 in LibView pixels, y 0 at the first row's top
    double centre[2] = {0, 0};
    QString path;
    int32_t libraryId = 0;
};

struct STLIBPAGE {
    STLIBPAGE(int id, int sub) : libraryId(id), subId(sub) {}
    ~STLIBPAGE() { qDeleteAll(items); }
    STLIBPAGE(const STLIBPAGE &) = delete;
    STLIBPAGE &operator=(const STLIBPAGE &) = delete;

    int32_t libraryId;
    int32_t subId; // the LEGO kind for 32, -1 otherwise
    QString name;
    QString folder;
    QStringList files;
    int32_t itemCount = 0;
    QList<STLIBITEM *> items;
    double leftMargin = 0, rightEdge = 0, top = 0, bottom = 0, scrollRange = 0, pitch = 0;
};

// The library id of the page shown (16, 32 or 64; 0 before any page).
extern int g_currentLibraryId;
// The slider's bottom at the first page drawing (the scroll offset's base).
extern int g_adjOffsetY;

// Takes an item's folder and the documents folder; answers whether the item lies in a "JK"
// folder directly below the documents folder's next level (empty parts dropped).
bool IsJkFolder(const QString &itemFolder, const QString &documents);
