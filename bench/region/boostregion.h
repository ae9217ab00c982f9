// Classes in this file:
//   BoostRegion - a named block, its view and a named mutex made with Boost.Interprocess.
#pragma once

#include <boost/interprocess/mapped_region.hpp>
#include <boost/interprocess/sync/named_mutex.hpp>
#include <boost/interprocess/windows_shared_memory.hpp>

#include <memory>
#include <string>

namespace bench
{

// The peer reference for CSharedMemory. Boost's named mutex here is an emulation in a
// mapped file, not a kernel mutex; the mutex's file is removed again at the end.
class BoostRegion
{
public:
    // Null, with the reason on standard error, when Boost cannot make the objects.
    static std::unique_ptr<BoostRegion> Make(const std::string& name, unsigned size);

    BoostRegion(const std::string& name, unsigned size);
    ~BoostRegion();

    BoostRegion(const BoostRegion&) = delete;
    BoostRegion& operator=(const BoostRegion&) = delete;

    char* View() const { return static_cast<char*>(m_view.get_address()); }
    boost::interprocess::named_mutex& Mutex() { return m_mutex; }

private:
    std::string m_mutexName;
    boost::interprocess::windows_shared_memory m_memory;
    boost::interprocess::mapped_region m_view;
    boost::interprocess::named_mutex m_mutex;
};

} // namespace bench
