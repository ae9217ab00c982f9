// Resources of an executable file read as data.
#include "resourcemodule.h"

#include <algorithm>
#include <cwchar>

namespace
{

// Opens an executable as a data file and copies its resources out as byte vectors. The platform's
// enumeration calls report through callbacks, which append to a vector whose address travels in
// the LONG_PTR parameter. A full listing nests these calls, types then names then languages, and
// carries ids as text such as "#24" that is turned back into an id for the next call. A lookup
// first checks the list of languages and then loads the bytes. If the file cannot be opened the
// handle stays null, and lookups and listings come back empty.
std::wstring IdOrName(LPCWSTR value)
{
    // An id is a small number stored in the pointer itself, so it must be told apart before the
    // value is read as text.
    if (IS_INTRESOURCE(value))
        return L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(value));
    return value;
}

// Returning TRUE keeps the enumeration going; FALSE would end it after the first language.
BOOL CALLBACK AddLanguage(HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR param)
{
    reinterpret_cast<std::vector<WORD>*>(param)->push_back(language);
    return TRUE;
}

BOOL CALLBACK AddName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param)
{
    reinterpret_cast<std::vector<std::wstring>*>(param)->push_back(IdOrName(name));
    return TRUE;
}

BOOL CALLBACK AddType(HMODULE, LPWSTR type, LONG_PTR param)
{
    reinterpret_cast<std::vector<std::wstring>*>(param)->push_back(IdOrName(type));
    return TRUE;
}

// The form the enumeration calls take back: an id as MAKEINTRESOURCEW, a name as text.
LPCWSTR AsResourceName(const std::wstring& idOrName)
{
    // "#24" becomes the id 24, while a lone "#" stays a name.
    if (idOrName.size() > 1 && idOrName[0] == L'#')
        return MAKEINTRESOURCEW(std::wcstoul(idOrName.c_str() + 1, nullptr, 10));
    // This points into the argument, so the caller's string must outlive the use of the result.
    return idOrName.c_str();
}

} // namespace

ResourceModule::ResourceModule(const std::wstring& path)
    : m_module(LoadLibraryExW(path.c_str(), nullptr,
                              LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE))
{
}

ResourceModule::~ResourceModule()
{
    if (m_module != nullptr)
        FreeLibrary(m_module);
}

std::optional<std::vector<BYTE>> ResourceModule::Find(LPCWSTR type, LPCWSTR name,
                                                      WORD language) const
{
    // The lookup falls back to other languages for some; the listing does not.
    std::vector<WORD> languages = Languages(type, name);
    // This also covers a file that failed to load: its list is empty, so FindResourceExW is never
    // given a null module, which would search the running executable instead.
    if (std::find(languages.begin(), languages.end(), language) == languages.end())
        return std::nullopt;
    HRSRC resource = FindResourceExW(m_module, type, name, language);
    if (resource == nullptr)
        return std::nullopt;
    DWORD size = SizeofResource(m_module, resource);
    HGLOBAL loaded = LoadResource(m_module, resource);
    const auto* data = static_cast<const BYTE*>(loaded ? LockResource(loaded) : nullptr);
    if (data == nullptr)
        return std::nullopt;
    // The copy stays valid after the destructor frees the module.
    return std::vector<BYTE>(data, data + size);
}

std::vector<WORD> ResourceModule::Languages(LPCWSTR type, LPCWSTR name) const
{
    std::vector<WORD> languages;
    // A null module would list the test executable's own resources.
    if (m_module != nullptr)
        EnumResourceLanguagesW(m_module, type, name, &AddLanguage,
                               reinterpret_cast<LONG_PTR>(&languages));
    return languages;
}

std::vector<ResourceModule::Entry> ResourceModule::Entries() const
{
    std::vector<Entry> entries;
    if (m_module == nullptr)
        return entries;
    std::vector<std::wstring> types;
    EnumResourceTypesW(m_module, &AddType, reinterpret_cast<LONG_PTR>(&types));
    for (const std::wstring& type : types)
    {
        std::vector<std::wstring> names;
        EnumResourceNamesW(m_module, AsResourceName(type), &AddName,
                           reinterpret_cast<LONG_PTR>(&names));
        for (const std::wstring& name : names)
        {
            for (WORD language : Languages(AsResourceName(type), AsResourceName(name)))
                entries.push_back(Entry{type, name, language});
        }
    }
    return entries;
}
