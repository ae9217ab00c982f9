// The class library's debug assertions: a use that the library cannot serve ends the program
// with the C run time's assertion report, which names the broken condition.
#include "runningdialog.h"
#include "testapp.h"
#include "testdialog.h"
#include "labelledrow.h"

#include <gtest/gtest.h>

namespace
{

struct MisuseCase : testsupport::LabelledRow
{
    void (*misuse)();
    const char* condition;
};

class LibraryAssertionDeathTest : public testing::TestWithParam<MisuseCase>
{
};

TEST_P(LibraryAssertionDeathTest, EndsTheProgramNamingTheCondition)
{
#ifdef NDEBUG
    GTEST_SKIP() << "a release build has no debug assertion; the Debug tree checks it";
#else
    EXPECT_DEATH(GetParam().misuse(), GetParam().condition);
#endif
}

void SecondDoModalWhileTheWindowRuns()
{
    testsupport::RunningDialog<ExchangeDialog> dialog;
    if (!dialog.Start())
        return;
    // Without the assertion a quit message ends the second modal loop, and the test fails
    // instead of waiting for ever.
    PostQuitMessage(0);
    dialog.DoModal();
}

void SecondApplicationObject()
{
    TestApp first;
    TestApp second;
}

INSTANTIATE_TEST_SUITE_P(
    Table, LibraryAssertionDeathTest,
    testing::Values(MisuseCase{"SecondDoModal", &SecondDoModalWhileTheWindowRuns,
                               "m_hWnd == nullptr"},
                    MisuseCase{"SecondApplication", &SecondApplicationObject, "g_pApp == nullptr"}),
    testsupport::RowLabel());

} // namespace
