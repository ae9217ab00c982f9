// A child role of the e2e suite for the screenshot script: two copies of zel32 side by side
// after an exchange. It writes "ready X Y W H" (the rectangle that holds both windows) to its
// output, keeps the copies open until a line (or the end) arrives on its input, then closes
// them. Its exit status is its verdict.
#include "childprocess.h"
#include "zel32copy.h"

#include <algorithm>
#include <cstdio>

namespace
{

const int kMargin = 12;

// Paints now and lets the owner's thread pass through its message loop, where the window's
// picture reaches the screen.
void Present(const Zel32Copy& copy)
{
    RedrawWindow(copy.Window(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    DWORD_PTR result = 0;
    SendMessageTimeoutW(copy.Window(), WM_NULL, 0, 0, SMTO_NORMAL, Zel32Copy::kLimitMs, &result);
}

int ShowPairAfterExchange(const testsupport::RoleArgs&)
{
    Zel32Copy first;
    Zel32Copy second;
    if (!first.Start() || !second.Start() || first.Title() != L"ZEL32_1" ||
        second.Title() != L"ZEL32_2")
        return 1;

    RECT firstRect{};
    GetWindowRect(first.Window(), &firstRect);
    const int width = firstRect.right - firstRect.left;
    const int height = firstRect.bottom - firstRect.top;
    const UINT flags = SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
    SetWindowPos(first.Window(), nullptr, kMargin, kMargin, 0, 0, flags);
    SetWindowPos(second.Window(), nullptr, 2 * kMargin + width, kMargin, 0, 0, flags);

    const std::wstring hello = L"Hello from ZEL32_1";
    const std::wstring reply = L"Gr\u00fc\u00dfe from ZEL32_2, 5 \u20ac";
    if (!SendBetween(first, second, hello, hello) || !SendBetween(second, first, reply, reply))
        return 2;
    Present(first);
    Present(second);

    std::printf("ready 0 0 %d %d\n", 3 * kMargin + 2 * width, 2 * kMargin + height);
    std::fflush(stdout);
    char line[16];
    std::fgets(line, sizeof(line), stdin);
    return first.Close() && second.Close() ? 0 : 3;
}

testsupport::ChildRole role(L"screenshot-pair", &ShowPairAfterExchange);

} // namespace
