// The resources of the built ostrel.exe, read as data: its manifest and nothing else.
#include "resourcechecks.h"

#include <gtest/gtest.h>

namespace
{

class OstrelResources : public ProgramResources
{
protected:
    OstrelResources() : ProgramResources(L"ostrel.exe") {}
};

TEST_F(OstrelResources, ManifestIsAnEmptyAssembly)
{
    ExpectEmptyManifest(m_module);
}

TEST_F(OstrelResources, ManifestIsTheOnlyResource)
{
    const std::vector<ResourceModule::Entry> entries = m_module.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, L"#24"); // RT_MANIFEST
    EXPECT_EQ(entries[0].name, L"#1");
}

} // namespace
