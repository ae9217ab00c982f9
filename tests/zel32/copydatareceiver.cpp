// zel32.exe, its twin and zel16.exe as receivers of the tests' records.
#include "copydatareceiver.h"

#include "childprocess.h"
#include "zel16peer.h"
#include "zel32copy.h"

namespace
{

// zel32.exe or its twin.
class Zel32Receiver : public CopyDataReceiver
{
public:
    explicit Zel32Receiver(const wchar_t* program) : m_program(program) {}

    bool Start() override { return m_copy.Start(win32::BesideExecutable(m_program)); }
    HWND Window() const override { return m_copy.Window(); }
    std::wstring ShownText() const override { return m_copy.ReceivedText(); }
    bool IsRunning() const override { return m_copy.IsRunning(); }

private:
    const wchar_t* m_program;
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
    switch (kind)
    {
    case Kind::Zel16:
        return std::make_unique<Zel16Receiver>();
    case Kind::Twin:
        return std::make_unique<Zel32Receiver>(L"zel32twin.exe");
    default:
        return std::make_unique<Zel32Receiver>(L"zel32.exe");
    }
}

const char* KindName(CopyDataReceiver::Kind kind)
{
    switch (kind)
    {
    case CopyDataReceiver::Kind::Zel16:
        return "Zel16";
    case CopyDataReceiver::Kind::Twin:
        return "Twin";
    default:
        return "Zel32";
    }
}
