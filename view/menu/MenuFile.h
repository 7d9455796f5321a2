#pragma once
// The menu definition file Kivo.cfg, read once at start-up (UTF-8 whatever the locale; a
// byte-order mark naming another Unicode encoding is honoured):
//
//   #TEXTURE                                   texture section: name, picture file, key flag
//   { TEX = "ToolBar", "Resources/ToolBar.png", "X" ... }
//   #MENU_OPEN                                 one block per item
//   {
//     position     = MENU_TOOLBAR_REPEAT, fixed, top+8, left+306   parent, kind, vertical, horizontal
//     size         = WD, HT                    WD/HT texture, REPEAT, STRETCH or a number
//     visible      = Y
//     scaleFactor  = 1.0
//     textureFile  = "Resources/Open.png|Resources/OpenDown.png|Resources/OpenHi.png"
//     renderManager = RenderToolBar
//     baloonMsg    = "열기", "Open", "打开", "開く"    Korean, English, Chinese, Japanese
//     [PICK]                                  a clickable sub-entry
//     pickBox      = 0, 100, 0, 100            left, right, top, bottom in percent
//     eventID      = MAIN_OPEN_EVENT, RELEASE  event name and flags
//     eventProc    = MainOpenButtonHandler
//   }
//   #END
//
// "[SLIDE]" is "[PICK]" with a "slideValue" line (three numbers) after "pickBox". Values
// are split at "," and a key line is cut at a second "=", so texts hold neither.

#include "view/menu/MenuItem.h"
#include "view/menu/MenuTextures.h"

#include <QString>
#include <QTextStream>
#include <functional>

// Where the reader hands its results: the texture requests and the textures already in
// the view's store (either may be empty).
struct MenuFileSink {
    std::function<void(int32_t *slot, const QString &name, const QString &file, uint32_t colourKey)>
        queueTexture;
    std::function<STTEXTURE *(const QString &name)> findTexture;
};

// Reads the whole file from the stream: the texture section (queued through sink, files
// relative to programFolder), then the menu blocks into g_menuItems. Answers true when
// "#END" was reached; then g_menuItemIds is filled and MENU_MODELING_JOB is hidden. At the
// first format error (or the end of the stream before "#END") answers false and, when
// error is given, says which line failed; items read before it stay in g_menuItems.
bool ReadMenuFile(QTextStream &in, const QString &programFolder, const MenuFileSink &sink,
                  QString *error = nullptr);
// The same from a file; false when it cannot be opened.
bool ReadMenuFilePath(const QString &path, const MenuFileSink &sink, QString *error = nullptr);

// The anchor and offset of one "position" value: anchor 0 at the edge named by nearWord
// ("top" / "left"), 1 at farWord's; + 2 with a pixel offset after "+" or "-", + 4 with a
// percent offset.
void ParseMenuAnchor(const QString &value, const char *nearWord, const char *farWord, int32_t *anchor,
                     double *offset);
