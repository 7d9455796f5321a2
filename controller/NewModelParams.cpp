/*
 * Defines the one shared instance of the next primitive's parameters, default-initialised.
 */
#include "controller/NewModelParams.h"

STNEWMODELPARAMS g_newModelParams;
