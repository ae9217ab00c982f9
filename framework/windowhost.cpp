// The process's window host.
#include "windowhost.h"

namespace
{

framework::WindowHost* g_pHost = nullptr;

} // namespace

framework::WindowHost* framework::GetWindowHost()
{
    return g_pHost;
}

void framework::SetWindowHost(WindowHost* pHost)
{
    g_pHost = pHost;
}
