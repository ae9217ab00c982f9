// Reading a string table block.
#include "stringresource.h"

#include "bytereader.h"

std::optional<std::wstring> FindStringResource(const ResourceModule& module, UINT id, WORD language)
{
    std::optional<std::vector<BYTE>> block =
        module.Find(RT_STRING, MAKEINTRESOURCEW(id / 16 + 1), language);
    if (!block)
        return std::nullopt;
    // Each of the block's 16 strings: a count of UTF-16 units, then the units, no null.
    ByteReader reader(*block);
    for (UINT index = 0; index < id % 16; ++index)
        reader.Skip(reader.U16() * 2u);
    std::wstring text = reader.WideChars(reader.U16());
    if (!reader.Ok() || text.empty())
        return std::nullopt;
    return text;
}
