// Implementation of CCmdTarget: the one place where a message meets its handler.
#include "cmdtarget.h"

namespace
{

// An ON_COMMAND entry takes codes 0 and 1, so a button's BN_CLICKED (0) reaches it but an edit's
// EN_CHANGE (0x0300) does not; any other entry needs its exact code.
bool CodeMatches(UINT entryCode, UINT code)
{
    return entryCode == code || (entryCode == framework::kMenuOrAccelerator && code <= 1);
}

} // namespace

BOOL CCmdTarget::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Messages other than WM_COMMAND are looked up with code and id 0, so an entry for one matches
    // only with zeros in both.
    const UINT code = message == WM_COMMAND ? HIWORD(wParam) : 0;
    const UINT id = message == WM_COMMAND ? LOWORD(wParam) : 0;
    for (const framework::MessageMap* map = GetMessageMap(); map != nullptr;
         map = map->getBaseMap != nullptr ? map->getBaseMap() : nullptr)
    {
        for (const framework::MessageMapEntry* entry = map->entries; entry->handler != nullptr;
             ++entry)
        {
            if (entry->message == message && CodeMatches(entry->code, code) && entry->id == id)
            {
                *pResult = entry->handler(*this, wParam, lParam);
                return TRUE;
            }
        }
    }
    // *pResult still holds whatever the caller put there, since only a handler's result is written
    // to it.
    return FALSE;
}

const framework::MessageMap* CCmdTarget::GetThisMessageMap()
{
    // Just the terminator: the inner loop stops at once, and the null getBaseMap ends the chain.
    static constexpr framework::MessageMapEntry entries[] = {{0, 0, 0, nullptr}};
    static constexpr framework::MessageMap map = {nullptr, entries};
    return &map;
}

const framework::MessageMap* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}
