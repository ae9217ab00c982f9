// The window enumerations: what a visitor throws ends the enumeration and reaches the caller
// after the system's call, never through its frames.
#include "win32/windowenumeration.h"
#include "labelledrow.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace
{

// A hidden window of this thread, destroyed with the object.
class OwnWindow
{
public:
    explicit OwnWindow(HWND parent = nullptr)
        : m_window(CreateWindowExW(0, L"Static", L"", parent ? WS_CHILD : WS_OVERLAPPED, 0, 0, 10,
                                   10, parent, nullptr, GetModuleHandleW(nullptr), nullptr))
    {
    }
    ~OwnWindow()
    {
        if (m_window != nullptr)
            DestroyWindow(m_window);
    }
    OwnWindow(const OwnWindow&) = delete;
    OwnWindow& operator=(const OwnWindow&) = delete;

    HWND Get() const { return m_window; }

private:
    HWND m_window;
};

struct EnumerationCase : testsupport::LabelledRow
{
    std::function<void(HWND parent, const win32::WindowVisitor&)> enumerate;
};

class ThrowingVisitor : public testing::TestWithParam<EnumerationCase>
{
};

// Each enumeration has two windows or more to visit; the first visit throws.
TEST_P(ThrowingVisitor, EndsTheEnumerationAndReachesTheCaller)
{
    OwnWindow parent;
    ASSERT_NE(parent.Get(), nullptr);
    OwnWindow first(parent.Get());
    OwnWindow second(parent.Get());
    OwnWindow otherTopLevel;
    ASSERT_NE(second.Get(), nullptr);
    ASSERT_NE(otherTopLevel.Get(), nullptr);

    int visits = 0;
    const win32::WindowVisitor visitor = [&](HWND)
    {
        ++visits;
        throw std::runtime_error("visitor failed");
        return true;
    };
    EXPECT_THROW(GetParam().enumerate(parent.Get(), visitor), std::runtime_error);
    EXPECT_EQ(visits, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Enumerations, ThrowingVisitor,
    testing::Values(EnumerationCase{"Desktop", [](HWND, const win32::WindowVisitor& visit)
                                    { win32::ForEachWindow(visit); }},
                    EnumerationCase{"Thread", [](HWND, const win32::WindowVisitor& visit)
                                    { win32::ForEachThreadWindow(GetCurrentThreadId(), visit); }},
                    EnumerationCase{"Children", [](HWND parent, const win32::WindowVisitor& visit)
                                    { win32::ForEachChildWindow(parent, visit); }}),
    testsupport::RowLabel());

} // namespace
