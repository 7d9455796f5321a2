#pragma once
// The STL import's workspace side: a read of io/StlImport.h becomes one new group, or the
// user hears why not. C_DATA::ImportSTL (declared in model/C_DATA.h) reads a file; the bytes
// form serves the tests and the fuzz target.

#include "io/StlImport.h"

#include <QString>

class C_DATA;

// Takes a file's path; reads only its head. True when C_DATA::ImportSTL would go on to read
// its facets; else the refusal is told as the import tells it (a missing file or one without
// facets silently), and nothing else happens.
bool StlFileReadable(const QString &path);

// Takes the model, a whole file's bytes, the group's name and the limits; does what
// C_DATA::ImportSTL does after reading. Answers true when blocks were created.
bool ImportStlBytes(C_DATA *data, const unsigned char *bytes, int64_t size, const QString &name,
                    const stlimport::Limits &limits);
