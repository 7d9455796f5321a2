#pragma once
// The main GL window the 3DView benchmarks draw into: made from the build's program folder,
// shown, its textures loaded and the camera set, as every scene benchmark starts.

#include "glview/idGL.h"

#include <memory>

// Makes and shows the window at width x height and leaves its GL context current, with block
// size 20 and the camera orbit the benchmarks measure at. Answers false (and says why on
// stderr) when the window never comes up. The model globals must be set up first.
bool OpenGlBenchWindow(std::unique_ptr<idGL> *window, int width, int height);
