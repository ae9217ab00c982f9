// The application manifest that ostrel.exe carries, read from the built file as data.
#include "childprocess.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

// Lets a unique_ptr to HINSTANCE__, the type an HMODULE points to, unload the module when the test
// ends, also when an ASSERT returns early.
struct ModuleFreer
{
    void operator()(HMODULE module) const { FreeLibrary(module); }
};

BOOL CALLBACK CollectName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR names)
{
    // For a resource named by number, the name pointer is that number and points to no text, so
    // its value is stored and never read through. Returning TRUE afterwards keeps the enumeration
    // going, so a second manifest would show up in the list.
    reinterpret_cast<std::vector<ULONG_PTR>*>(names)->push_back(reinterpret_cast<ULONG_PTR>(name));
    return TRUE;
}

// Text of nothing but blanks gives an empty string; the early case keeps npos out of substr, which
// would throw.
std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    return first == std::string::npos
               ? ""
               : text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

TEST(OstrelManifest, IsOneAssemblyOfVersion10WithNothingInside)
{
    // Loading as a data file maps the resources without running any code of ostrel.exe.
    std::unique_ptr<HINSTANCE__, ModuleFreer> module(LoadLibraryExW(
        testsupport::BinPath(L"ostrel.exe").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
    ASSERT_TRUE(module) << GetLastError();

    std::vector<ULONG_PTR> ids;
    EnumResourceNamesW(module.get(), RT_MANIFEST, &CollectName, reinterpret_cast<LONG_PTR>(&ids));
    const ULONG_PTR processManifestId = 1; // CREATEPROCESS_MANIFEST_RESOURCE_ID
    ASSERT_EQ(ids, std::vector<ULONG_PTR>{processManifestId});

    HRSRC resource = FindResourceW(module.get(), MAKEINTRESOURCEW(processManifestId), RT_MANIFEST);
    ASSERT_NE(resource, nullptr);
    const char* data = static_cast<const char*>(LockResource(LoadResource(module.get(), resource)));
    ASSERT_NE(data, nullptr);
    // A resource carries no null at its end, so its length has to come from SizeofResource.
    const std::string manifest(data, SizeofResource(module.get(), resource));

    // The space after the name keeps "<assemblyIdentity" from matching.
    const size_t start = manifest.find("<assembly ");
    ASSERT_NE(start, std::string::npos) << manifest;
    const size_t startEnd = manifest.find('>', start);
    ASSERT_NE(startEnd, std::string::npos) << manifest;
    const std::string startTag = manifest.substr(start, startEnd - start + 1);
    EXPECT_NE(startTag.find(" manifestVersion=\"1.0\""), std::string::npos) << startTag;
    EXPECT_NE(startTag.find(" xmlns=\"urn:schemas-microsoft-com:asm.v1\""), std::string::npos)
        << startTag;
    EXPECT_EQ(Trimmed(manifest.substr(startEnd + 1)), "</assembly>") << manifest;
}

} // namespace
