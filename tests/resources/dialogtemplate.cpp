// Reading an extended dialog template.
#include "dialogtemplate.h"

#include "bytereader.h"

namespace
{

// Decodes an extended dialog template with one ByteReader that is handed from helper to helper, so
// each must consume exactly its own field for the next to start in the right place.
// DialogTemplate::Parse checks the version and signature, reads the header and then calls ReadItem
// for each control. The helpers do not test the reader: once it has failed it stays failed, and
// Parse looks at it in the loop and at the end.
const WORD kOrdinalMark = 0xFFFF;

// An sz_Or_Ord field: nothing, an ordinal, or text.
std::wstring NameOrOrdinal(ByteReader& reader)
{
    // The first WORD selects the form. FFFF 0065 reads as "#101"; any value but 0 and FFFF is
    // already the first character of the text, so it is put back in front of the rest.
    WORD first = reader.U16();
    if (first == 0)
        return std::wstring();
    if (first == kOrdinalMark)
        return L"#" + std::to_wstring(reader.U16());
    return static_cast<wchar_t>(first) + reader.WideString();
}

// The predefined control classes, which templates store as ordinals.
std::wstring ClassName(ByteReader& reader)
{
    static const wchar_t* const kPredefined[] = {L"Button",  L"Edit",      L"Static",
                                                 L"ListBox", L"ScrollBar", L"ComboBox"};
    std::wstring name = NameOrOrdinal(reader);
    // The ordinal arrives as decimal text: 0x82 is matched as "#130" and gives "Static". An
    // ordinal outside the range keeps its "#" form.
    for (WORD ordinal = 0x80; ordinal <= 0x85; ++ordinal)
    {
        if (name == L"#" + std::to_wstring(ordinal))
            return kPredefined[ordinal - 0x80];
    }
    return name;
}

DialogItem ReadItem(ByteReader& reader)
{
    DialogItem item{};
    // The texts and creation data of the item before may end at any offset, but an item starts on
    // a DWORD boundary.
    reader.AlignTo4();
    item.helpId = reader.U32();
    item.exStyle = reader.U32();
    item.style = reader.U32();
    item.x = reader.S16();
    item.y = reader.S16();
    item.cx = reader.S16();
    item.cy = reader.S16();
    item.id = reader.U32();
    item.className = ClassName(reader);
    item.text = NameOrOrdinal(reader);
    item.creationDataSize = reader.U16();
    reader.Skip(item.creationDataSize);
    return item;
}

} // namespace

bool DialogTemplate::Parse(const std::vector<BYTE>& bytes, DialogTemplate& dialog)
{
    ByteReader reader(bytes);
    WORD version = reader.U16();
    WORD signature = reader.U16();
    if (!reader.Ok() || version != 1 || signature != kOrdinalMark)
        return false;

    dialog = DialogTemplate{};
    dialog.helpId = reader.U32();
    dialog.exStyle = reader.U32();
    dialog.style = reader.U32();
    WORD itemCount = reader.U16();
    dialog.x = reader.S16();
    dialog.y = reader.S16();
    dialog.cx = reader.S16();
    dialog.cy = reader.S16();
    dialog.menu = NameOrOrdinal(reader);
    dialog.className = NameOrOrdinal(reader);
    dialog.caption = reader.WideString();
    // Without DS_SETFONT these fields are absent from the bytes, and reading them would eat into
    // the first item.
    if (dialog.style & DS_SETFONT)
    {
        dialog.pointSize = reader.U16();
        dialog.weight = reader.U16();
        dialog.italic = reader.U8();
        dialog.charset = reader.U8();
        dialog.typeface = reader.WideString();
    }
    // The reader's state ends the loop early, so a large count over short bytes does not fill the
    // list with empty items.
    for (WORD i = 0; i < itemCount && reader.Ok(); ++i)
        dialog.items.push_back(ReadItem(reader));
    return reader.Ok();
}
