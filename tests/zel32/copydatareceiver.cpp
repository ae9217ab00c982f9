// zel32.exe and zel16.exe as receivers of the tests' records.
#include "copydatareceiver.h"

#include "childprocess.h"
#include "zel16peer.h"
#include "zel32copy.h"

namespace
{

class Zel32Receiver : public CopyDataReceiver
{
public:
    bool Start() override { return m_copy.Start(); }
    HWND Window() const override { return m_copy.Window(); }
    std::wstring ShownText() const override { return m_copy.ReceivedText(); }
    bool IsRunning() const override { return m_copy.IsRunning(); }

private:
    Zel32Copy m_copy;
};

// Under a title of its own, so that it never stands in for zel32's peer meanwhile.
class Zel16Receiver : public CopyDataReceiver
{
public:
    bool Start() override
    {
        const std::wstring title = testsupport::UniqueName(L"ZEL16receiver");
        return m_peer.Start({L"--title", title}, title);
    }
    HWND Window() const override { return m_peer.Window(); }
    std::wstring ShownText() const override { return m_peer.ShownText(); }
    bool IsRunning() const override { return m_peer.IsRunning(); }

private:
    Zel16Peer m_peer;
};

} // namespace

std::unique_ptr<CopyDataReceiver> CopyDataReceiver::Make(Kind kind)
{
    if (kind == Kind::Zel16)
        return std::make_unique<Zel16Receiver>();
    return std::make_unique<Zel32Receiver>();
}

const char* KindName(CopyDataReceiver::Kind kind)
{
    return kind == CopyDataReceiver::Kind::Zel16 ? "Zel16" : "Zel32";
}
