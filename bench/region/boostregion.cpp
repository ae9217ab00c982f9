// Implementation of BoostRegion, and the folder where Boost keeps its emulated objects.
#include "boostregion.h"

#include <windows.h>

#include <cstdio>

namespace boost::interprocess::ipcdetail
{

// Boost names its default folder after the boot time read from the registry, which Wine
// does not keep; the user's temporary folder always exists.
void get_shared_dir(std::string& shared_dir)
{
    char path[MAX_PATH + 1];
    const DWORD length = GetTempPathA(MAX_PATH + 1, path);
    shared_dir.assign(path, length <= MAX_PATH ? length : 0);
    shared_dir += "ipcdemos-boost";
    CreateDirectoryA(shared_dir.c_str(), nullptr);
}

} // namespace boost::interprocess::ipcdetail

namespace bench
{

namespace bip = boost::interprocess;

std::unique_ptr<BoostRegion> BoostRegion::Make(const std::string& name, unsigned size)
{
    // Boost reports failures by exceptions; here they become a null result.
    try
    {
        return std::make_unique<BoostRegion>(name, size);
    }
    catch (const bip::interprocess_exception& error)
    {
        std::fprintf(stderr, "BoostRegion: %s\n", error.what());
        return nullptr;
    }
}

BoostRegion::BoostRegion(const std::string& name, unsigned size)
    : m_mutexName(name + "Mutex"),
      m_memory(bip::open_or_create, name.c_str(), bip::read_write, size),
      m_view(m_memory, bip::read_write), m_mutex(bip::open_or_create, m_mutexName.c_str())
{
}

BoostRegion::~BoostRegion()
{
    bip::named_mutex::remove(m_mutexName.c_str());
}

} // namespace bench
