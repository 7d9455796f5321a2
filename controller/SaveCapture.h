#pragma once
// The snapshot frame that interactive saves wait for: a save with a thumbnail (kind 2) or a
// board file's picture (kind 3) shows the square frame (capture state 1, controller job 20);
// a click on its shutter button captures the next frame and hands the picture on.

#include <QString>

// Arms the frame for kind 2 (workspace thumbnail; the pending save is written when the
// picture arrives) or 3 (the picture beside board file target). Without a renderer or
// controller the pending workspace save is dropped and reported as not written.
void ArmSaveCapture(int kind, const QString &target);

// Whether a press at (x, y) (y from the top) of a w x h view hits the frame's shutter button,
// in units of a 512-pixel frame at its lower right corner.
bool ShutterButtonHit(int width, int height, int x, int y);
