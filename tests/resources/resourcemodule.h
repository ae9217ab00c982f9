// Classes in this file:
//   ResourceModule - an executable loaded as data, to read its resources by type, name and
//                    language.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

// Loads the file without running or resolving anything in it. Resource types and names are
// given as the platform takes them: MAKEINTRESOURCEW ids or strings.
class ResourceModule
{
public:
    explicit ResourceModule(const std::wstring& path);
    ~ResourceModule();
    ResourceModule(const ResourceModule&) = delete;
    ResourceModule& operator=(const ResourceModule&) = delete;

    bool IsLoaded() const { return m_module != nullptr; }

    // The bytes of the resource in exactly this language; nothing when it is missing.
    std::optional<std::vector<BYTE>> Find(LPCWSTR type, LPCWSTR name, WORD language) const;
    // Every language the resource exists in.
    std::vector<WORD> Languages(LPCWSTR type, LPCWSTR name) const;

    // One resource of the file; a type or name that is an id reads "#<id>".
    struct Entry
    {
        std::wstring type;
        std::wstring name;
        WORD language;
    };
    std::vector<Entry> Entries() const;

private:
    HMODULE m_module;
};
