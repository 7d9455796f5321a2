#pragma once
// The pictures that the panels name ":/res/..." (axis, highlighted-axis and accept pictures)
// come packed in the program folder's Resources/Panels.rcc.

#include <QString>

// Registers programFolder + "/Resources/Panels.rcc" once; answers whether the pictures are
// available (a missing file leaves the panels without pictures, nothing more).
bool RegisterPanelPictures(const QString &programFolder);
