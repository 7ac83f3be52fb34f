#pragma once
// The coordinator on the simulated Mac whose applications lie on a disk of its own, the program's
// bundle among them; the launcher tests that drive its panel start from here.
#include "app/switcher_fixture.h"

#include <QTemporaryDir>

namespace ovinta::test {

class LauncherDiskTest : public SwitcherTest {
protected:
    LauncherDiskTest() {
        mac.setDisk(disk.path());
        EXPECT_FALSE(mac.loadFile(defaultScenario()));
        bundle.setBundlePath(disk.filePath(QStringLiteral("Build/Ovinta.app")));
        SimDisk::writeBundle(bundle.bundlePath(), QStringLiteral("Ovinta"), QStringLiteral("no.ovinta.Ovinta"));
    }

    QTemporaryDir disk;
};

}  // namespace ovinta::test
