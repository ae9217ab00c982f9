// How a minimised dialog draws its icon: where, and through which messages.
#include "framework.h"
#include "runningdialog.h"
#include "testids.h"

#include <gtest/gtest.h>

namespace
{

using testsupport::RunningDialog;

// Checks the position of a centred icon by a table of sizes, then the painting itself on a running
// dialog. The dialog paints the icon from its WM_PAINT handler and notes the erase message in its
// WindowProc. A sent ID_REPAINT forces that paint at once, so the test can read the counters as
// soon as the send returns.
struct OriginCase
{
    const char* label;
    int client;
    int icon;
    int origin;
};

class IconOrigin : public testing::TestWithParam<OriginCase>
{
};

TEST_P(IconOrigin, CentresTheIconTruncatingTowardZero)
{
    EXPECT_EQ(framework::IconOrigin(GetParam().client, GetParam().icon), GetParam().origin);
}

// The rows fit (client - icon + 1) / 2: 20 gives -11 / 2, which truncates to -5 where rounding
// down would give -6, and 34 gives 3 / 2, which is 1.
INSTANTIATE_TEST_SUITE_P(
    Table, IconOrigin,
    testing::Values(OriginCase{"Narrower20", 20, 32, -5}, OriginCase{"Narrower31", 31, 32, 0},
                    OriginCase{"Equal", 32, 32, 0}, OriginCase{"OneMore", 33, 32, 1},
                    OriginCase{"TwoMore", 34, 32, 1}, OriginCase{"Wide100", 100, 32, 34}),
    [](const testing::TestParamInfo<OriginCase>& info) { return info.param.label; });

// Paints itself as a minimised dialog does, and records the erase message that painting sends.
class IconPaintingDialog : public CDialog
{
public:
    IconPaintingDialog() : CDialog(IDD_TEST) {}

    int m_nIconErases = 0;
    bool m_bEraseHadDc = false;

protected:
    void OnPaint() { framework::PaintCentredIcon(this, LoadIconW(nullptr, IDI_APPLICATION)); }
    void OnRepaint() { RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        if (message == WM_ICONERASEBKGND)
        {
            ++m_nIconErases;
            m_bEraseHadDc = wParam != 0;
        }
        return CDialog::OnWndMsg(message, wParam, lParam, pResult);
    }

    DECLARE_MESSAGE_MAP(CDialog)
};

// clang-format off
BEGIN_MESSAGE_MAP(IconPaintingDialog, CDialog)
    ON_WM_PAINT()
    ON_COMMAND(ID_REPAINT, &IconPaintingDialog::OnRepaint)
END_MESSAGE_MAP()
// clang-format on

TEST(PaintCentredIcon, ErasesWithItsPaintContextAndValidatesTheWindow)
{
    RunningDialog<IconPaintingDialog> dialog;
    ASSERT_TRUE(dialog.Start());
    // Start may already have painted, so only the difference counts.
    const int before = dialog.m_nIconErases;
    SendMessageW(dialog.Window(), WM_COMMAND, ID_REPAINT, 0);
    EXPECT_EQ(dialog.m_nIconErases, before + 1);
    EXPECT_TRUE(dialog.m_bEraseHadDc);
    EXPECT_FALSE(GetUpdateRect(dialog.Window(), nullptr, FALSE));
}

} // namespace
