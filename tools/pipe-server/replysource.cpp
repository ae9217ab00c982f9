// Replies of the pipe server tool.
#include "replysource.h"

#include "win32/uniquehandle.h"

#include <string.h>

namespace
{

// Characters of a request up to its first null; a last odd byte is not a character.
std::wstring RequestText(const std::string& request)
{
    // The division drops an odd last byte: 5 bytes give 2 characters.
    std::wstring text(request.size() / sizeof(wchar_t), L'\0');
    memcpy(&text[0], request.data(), text.size() * sizeof(wchar_t));
    // Without a null, find returns npos and substr keeps the whole text.
    return text.substr(0, text.find(L'\0'));
}

std::string EchoReply(const std::string& request)
{
    const std::wstring text =
        L"Received " + std::to_wstring(request.size()) + L" bytes: " + RequestText(request);
    // The extra character is the terminator behind c_str(). A 6-byte request holding "Hi" and its
    // null gives "Received 6 bytes: Hi", 20 characters, so 42 bytes with the null.
    return Utf16Bytes(text.c_str(), text.size() + 1);
}

// "ABC...Z" repeated in UTF-16 up to `size` bytes; the last two bytes zero when asked.
std::string PatternReply(DWORD size, bool endWithNull)
{
    std::string reply(size, '\0');
    // Only the low byte of each character is written; the high byte is zero from the start. At i =
    // 52 the letter index is 26 % 26 = 0, so the pattern starts again at A.
    for (DWORD i = 0; i < size; i += 2)
        reply[i] = static_cast<char>('A' + (i / 2) % 26);
    // A size of 6 clears bytes 4 and 5 and leaves "AB"; a size of 2 or less is cleared whole.
    if (endWithNull)
        for (DWORD i = size > 2 ? size - 2 : 0; i < size; ++i)
            reply[i] = '\0';
    return reply;
}

bool ReadWholeFile(const std::wstring& path, std::string& bytes)
{
    win32::UniqueFileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size;
    if (!file.IsValid() || !GetFileSizeEx(file.Get(), &size))
        return false;
    // Checked before the buffer is sized, so an oversized file costs no memory.
    if (size.QuadPart > kMaxMessageBytes)
    {
        SetLastError(ERROR_FILE_TOO_LARGE);
        return false;
    }
    bytes.assign(static_cast<size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!bytes.empty() &&
        !ReadFile(file.Get(), &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr))
        return false;
    // Keeps only what ReadFile delivered; an empty file skips the read and stays empty.
    bytes.resize(read);
    return true;
}

} // namespace

std::string Utf16Bytes(const wchar_t* text, size_t count)
{
    return std::string(reinterpret_cast<const char*>(text), count * sizeof(wchar_t));
}

// Text and Bytes replies are made once here. The options are also kept by reference for Load and
// For, so they must outlive this object.
ReplySource::ReplySource(const ServerOptions& options) : m_options(options)
{
    if (options.replyMode == ReplyMode::Text)
        m_fixedReply = Utf16Bytes(options.replyText.c_str(),
                                  options.replyText.size() + (options.endWithNull ? 1 : 0));
    else if (options.replyMode == ReplyMode::Bytes)
        m_fixedReply = PatternReply(options.replyBytes, options.endWithNull);
}

// In File mode this must succeed before For is used, or the reply is not the file's content. Other
// modes have nothing to load.
bool ReplySource::Load()
{
    return m_options.replyMode != ReplyMode::File ||
           ReadWholeFile(m_options.replyFile, m_fixedReply);
}

std::string ReplySource::For(const std::string& request) const
{
    return m_options.replyMode == ReplyMode::Echo ? EchoReply(request) : m_fixedReply;
}
