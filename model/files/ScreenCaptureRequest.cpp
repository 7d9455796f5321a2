// The picture saves ask the renderer through the file host: the model knows no GL.

#include "model/C_DATA.h"
#include "model/files/FileHost.h"

void C_DATA::RequestScreenCapture(int mode, int kind, const QString &path)
{
    Q_UNUSED(mode);
    g_fileHost->RequestScreenCapture(kind, path);
}
