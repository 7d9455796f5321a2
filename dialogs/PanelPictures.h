#pragma once
// The pictures that the panels name ":/res/..." (axis, highlighted-axis and accept pictures)
// come packed in the program folder's Resources/Panels.rcc.

#include <QString>

// Registers programFolder + "/Resources/Panels.rcc" once; answers whether the pictures are
// available (a missing file leaves the panels without pictures, nothing more).
bool RegisterPanelPictures(const QString &programFolder);

class QWidget;

// The look the side panels share: white Base and Window roles in every colour group, the
// Arial font and an auto-filled background.
void ApplyPanelLook(QWidget *panel);
