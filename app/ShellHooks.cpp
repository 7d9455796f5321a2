#include "app/ShellHooks.h"

ShellHooks &GetShellHooks()
{
    static ShellHooks hooks;
    return hooks;
}
