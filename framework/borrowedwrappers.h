// Classes in this file:
//   framework::BorrowedWrappers - one wrapper object per foreign handle, for pointer-returning
//                                 lookups such as CWnd::FindWindow and CWnd::GetSystemMenu.
#pragma once

#include <map>
#include <memory>

namespace framework
{

// Hands out a wrapper for a handle that belongs to someone else. A handle gets one wrapper,
// kept until this store ends, so a pointer handed out never dangles; the wrappers only hold
// the handle and never destroy what it names. The count is bounded by the distinct handles
// that the program looks up.
template <class Handle, class Wrapper> class BorrowedWrappers
{
public:
    // Null for a null handle.
    Wrapper* Get(Handle handle)
    {
        if (handle == nullptr)
            return nullptr;
        std::unique_ptr<Wrapper>& wrapper = m_wrappers[handle];
        if (!wrapper)
        {
            wrapper = std::make_unique<Wrapper>();
            wrapper->Attach(handle);
        }
        return wrapper.get();
    }

private:
    std::map<Handle, std::unique_ptr<Wrapper>> m_wrappers;
};

} // namespace framework
