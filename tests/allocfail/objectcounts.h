// Classes in this file:
//   allocfail::ObjectCounts - the kernel, GDI and USER objects that this process holds.
#pragma once

#include <windows.h>

#include <map>
#include <ostream>

namespace allocfail
{

struct ObjectCounts
{
    // GetObjectType's kinds, OBJ_PEN (1) to OBJ_COLORSPACE (14).
    static constexpr int kGdiKinds = 15;

    // Kernel handles by the kind of object; those of no named kind are not compared.
    std::map<USHORT, ULONG> handles;
    // GetGuiResources where it counts them; under Wine, which gives 0, each handle index is
    // tried with GetObjectType, by kind.
    int gdiObjects[kGdiKinds];
    // GetGuiResources where it counts them; under Wine, which gives 0, the process's windows,
    // the only USER objects that the dialogs' handlers make.
    int userObjects;

    // Counts them now; false when the handles cannot be counted.
    static bool Read(ObjectCounts& counts);
    // No kind of object more than in `before`, but for device contexts and regions: Wine keeps
    // a cache of windows' device contexts, each with its region, that grows as windows are
    // drawn and is never made smaller. The library makes neither but for a paint's own.
    bool NoMoreThan(const ObjectCounts& before) const;
};

std::ostream& operator<<(std::ostream& out, const ObjectCounts& counts);

} // namespace allocfail
