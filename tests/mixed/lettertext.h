// LetterText: a text of any length whose every position differs from its neighbours, so a
// byte lost, doubled or cut shows in a comparison.
#pragma once

#include <string>

// `length` letters, 'a' to 'z' and again.
inline std::wstring LetterText(size_t length)
{
    std::wstring text;
    for (size_t i = 0; i < length; ++i)
        text += static_cast<wchar_t>(L'a' + i % 26);
    return text;
}
