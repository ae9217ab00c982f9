// Implementation of Send16Record.
#include "send16record.h"

#include "zel32/resource.h"
#include "win32/waituntil.h"

std::string Send16Record(const Zel32Copy& copy, const Zel16Peer& peer, const std::wstring& text)
{
    // Taken before the click, so that a line the peer writes at once still counts as new: with two
    // lines already there, the wait ends at three and lines[2] is returned.
    const size_t before = peer.RecordLines().size();
    if (!copy.SetEditText(text))
        return "<nothing recorded>";
    copy.Click(IDC_SEND16);
    std::vector<std::string> lines;
    if (!win32::WaitUntil(
            [&]
            {
                lines = peer.RecordLines();
                return lines.size() > before;
            },
            Zel32Copy::kLimitMs))
        return "<nothing recorded>";
    return lines[before];
}
