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
// byte of a 24-bit picture); anything else loads it as it is. Names beginning with "PG" are
// skipped; entries past the 1000th are ignored.

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <cstdint>
#include <functional>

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

using MenuTextureQueue =
    std::function<void(int32_t *slot, const QString &name, const QString &file, uint32_t key)>;
// Resets the texture tables, then reads the texture section from the stream and hands each
// entry to queue (files relative to programFolder). Answers false at a format error (an
// entry without "=" or with fewer than three values, or no closing "}"), with the line in
// *badLine; the entries queued before it stay.
bool LoadMenuTextures(QTextStream &in, const QString &programFolder, const MenuTextureQueue &queue,
                      QString *badLine = nullptr);
