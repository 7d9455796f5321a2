#pragma once
// The texture section of the menu definition file Kivo.cfg: every texture the GL menus and
// the view use, with its picture file and a colour-key flag, queued for the 10-ms loader.
//
//   #TEXTURE
//   {
//     TEX = "CubeSurface", "Resources/CubeSurface.png", "X"   // name, file, key flag
//   }
//
// A flag "O" loads the picture with the ink key 0xAA000000 (white ink, alpha from the blue
// byte of a 24-bit picture); anything else loads it as it is.

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <cstdint>

class C_VIEW;

constexpr int kMaxMenuTextures = 1000;
// GL ids of the texture entries in entry order; -1 until loaded.
extern int32_t g_menuTextureIds[kMaxMenuTextures];
extern QStringList g_menuTextureNames;
extern int32_t g_menuTextureCount;
// The name on the last entry line of the section: its arrival completes the menu textures.
extern QString g_lastMenuTextureName;

// Splits "key = v1, v2, ..." (a trailing "//" comment dropped): the key and the trimmed
// values of the text between the first and a second "=". Answers false without "=".
bool ParseMenuKeyLine(const QString &line, QString *key, QStringList *values);

// Reads the texture section from the stream and queues each entry on view (files relative
// to programFolder). Answers false at a format error; the entries queued before it stay.
bool LoadMenuTextures(C_VIEW *view, QTextStream &in, const QString &programFolder);
