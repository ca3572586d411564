/*
 * Checks that building a graphics rig registers all the listed graphics file types with the
 * resource manager singleton. It then mounts a temporary folder holding files of those types and
 * expects the rig's log to hold no unrecognized-type report.
 */
#include <gtest/gtest.h>

#include "GraphicsRig.h"
#include "PlatPath.h"
#include "TempFolder.h"
#include "cResourceManager.h"

// The device brings its file types with it: a mounted folder of graphics
// files needs nothing else registered.
TEST(GraphicsResourceTypes, TheDeviceRegistersItsFileTypes)
{
    GraphicsRig rig;
    cResourceManager* manager = cResourceManager::Instance();
    const char* types[] = {"texture", "dds_texture", "ctex", "font", "geffect", "hlsl", "glsl", "particles", "gscene"};
    for (const char* type : types)
        EXPECT_NE(manager->FindCreator(cName(type)), nullptr) << type;
    TempFolder dir;
    dir.Write("gfx/a.png", "x");
    dir.Write("gfx/b.font", "x");
    dir.Write("gfx/c.ctex", "x");
    dir.Write("gfx/d.geffect", "x");
    dir.Write("gfx/e.dds", "x");
    std::string path = plat::ToEnginePath(dir.File("gfx"));
    ASSERT_TRUE(manager->AddContainer(path));
    EXPECT_EQ(rig.log.Count("unrecognized resource type"), 0) << rig.log.Text();
    // The container is removed while the temporary folder still exists, so the singleton is left
    // with no path into it.
    manager->RemoveContainer(path);
}
