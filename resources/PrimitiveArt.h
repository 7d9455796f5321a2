#pragma once
// The primitive size dialog's pictures (see PrimitiveArt.cpp).

#include <QString>

// Draws them into <outFolder>/Menu/Model; false (after a message on stderr) when one could not
// be written.
bool DrawPrimitiveArt(const QString &outFolder);
