#pragma once

#include "core/PluginEntry.h"
#include "core/VeltraApp.h"
#include "sdk/VeltraTable.h"
#include "tests/support/HostTest.h"

// The plug-in, linked into the test so that its inside can be reached, and loaded as the editor loads the DLL. A test
// first arranges the editor and then calls Load.
class PluginTest : public HostTest
{
protected:
    using Outcome = sandbox::PluginLoader::Outcome;

    void Load() { ASSERT_EQ(editor.plugin.Load(PlugInMain), Outcome::Loaded); }
    void TearDown() override { editor.plugin.Unload(); }

    // Our table as other plug-ins find it.
    Hft PublishedTable() const { return editor.tables.Find({"Veltra Extension HFT", 1}); }
};
