// CSharedMemory and CSharedMemoryLock against the real kernel objects.
#include "sharedmemory.h"

#include "childprocess.h"

#include <gtest/gtest.h>

namespace
{

TEST(SharedMemory, NeverCreatedRegionHasNoDataAndNoMutex)
{
    CSharedMemory region;
    EXPECT_EQ(region.GetData(), nullptr);
    EXPECT_FALSE(region.Lock(INFINITE));
    EXPECT_FALSE(region.Unlock());
    CSharedMemoryLock locker(&region);
}

} // namespace
