// The stand-in peer's default title, the one zel32's "Send16" looks for.
#include "zel16peer.h"

#include <gtest/gtest.h>

namespace
{

TEST(Zel16Title, WindowIsTitledZel16ByDefault)
{
    Zel16Peer peer;
    ASSERT_TRUE(peer.Start({}, L"ZEL16"));
    wchar_t title[32] = {};
    GetWindowTextW(peer.Window(), title, 32);
    EXPECT_STREQ(title, L"ZEL16");
}

} // namespace
