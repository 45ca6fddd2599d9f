#include "sandbox/editor/Documents.h"
#include "sandbox/rights/RightsPlugin.h"
#include "tests/support/HostTest.h"

namespace
{
using RightsPlugin = HostTest;

TEST_F(RightsPlugin, IsToldOfDocumentsWithNewIds)
{
    EXPECT_EQ(editor.tables.Find(RightsTable), nullptr);
    const sandbox::RightsPlugin rights;
    const Document doc = sandbox::AddDocument({L"C:\\Users\\sandbox\\Clone é.pdf"});

    EXPECT_EQ(RightsOnNewTrackingIds(editor.tables.Find(RightsTable), doc, 0), 0);
    ASSERT_EQ(rights.calls.size(), 1u);
    EXPECT_EQ(rights.calls[0].path, L"C:\\Users\\sandbox\\Clone é.pdf");
    EXPECT_EQ(rights.calls[0].reserved, 0);
    EXPECT_THAT(editor.events.Lines(), ElementsAre("rights C:\\Users\\sandbox\\Clone é.pdf"));
}
} // namespace
