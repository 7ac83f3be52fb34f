/*
 * Builds the simulated services over one shared desktop and refills them whenever a scenario is
 * loaded. The constructor goes through the same load() as loadFile(), with a scenario of one
 * screen.
 */
#include "platform/sim/sim_mac.h"

#include "platform/sim/sim_scenario.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ovinta {

// Members are built in declaration order, and two depend on it: audioTaps_ captures the raw
// players_ pointer, and finder_ registers with appleEvents_.
SimMac::SimMac(QObject* parent)
    : QObject(parent),
      desktop_(std::make_shared<SimDesktop>()),
      workspace_(std::make_unique<SimWorkspace>(*desktop_)),
      accessibility_(std::make_unique<SimAccessibility>(*desktop_)),
      windowServer_(std::make_unique<SimWindowServer>(*desktop_)),
      screenCapture_(std::make_unique<SimScreenCapture>(*desktop_)),
      screens_(std::make_unique<SimScreens>(*desktop_)),
      displayOptions_(std::make_unique<SimDisplayOptions>(*desktop_)),
      appleEvents_(std::make_unique<SimAppleEvents>(*desktop_)),
      players_(std::make_unique<SimPlayers>(*appleEvents_)),
      audioTaps_(std::make_unique<SimAudioTaps>(
          *desktop_, [players = players_.get()](const QStringList& ids) { return players->level(ids); })),
      finder_(std::make_unique<SimFinder>(*desktop_, *appleEvents_)) {
    desktop_->addListener(*this);
    SimScenario empty;
    empty.screens.push_back({1, QStringLiteral("Innebygd skjerm"), QRectF(0, 0, 1512, 982), {}, 2.0, true});
    load(empty);
}

SimMac::~SimMac() {
    // What the desktop posted from here on is for services that are gone.
    desktop_->detach();
    desktop_->removeListener(*this);
}

void SimMac::load(const SimScenario& scenario) {
    SimScenario laidOut = scenario;
    // Done on a copy and before applyTo(), so the desktop receives the laid-out applications while
    // the caller's scenario stays unchanged.
    disk_->layOut(laidOut);
    laidOut.applyTo(*desktop_);
    appleEvents_->reset();
    players_->load(laidOut.players);
    std::shared_ptr<SimLidSensor> lid;
    if (scenario.lid) {
        lid = std::make_shared<SimLidSensor>(scenario.lid->angle);
        lid->setFineReport(scenario.lid->fine);
        lid->setCoarseOffset(scenario.lid->coarseOffset);
    }
    // Without a lid in the scenario this passes null, which removes the previous scenario's
    // sensor.
    hid_.setLid(std::move(lid));
    // Has to follow appleEvents_->reset(), because it registers Finder's responder again.
    finder_->reset();
}

std::optional<QString> SimMac::loadFile(const QString& path) {
    auto result = SimScenario::fromFile(path);
    // Returning before load() is what leaves the current desktop in place on an error.
    if (auto error = std::get_if<QString>(&result)) return *error;
    load(std::get<SimScenario>(result));
    return std::nullopt;
}

QString SimMac::defaultScenarioPath() {
    const QString relative = QStringLiteral("scenarios/default.json");
    QDir dir(QCoreApplication::applicationDirPath());
    // Ovinta.app/Contents/MacOS → Contents/Resources
    QString inBundle = dir.filePath(QStringLiteral("../Resources/") + relative);
    // The canonical path removes the "..". It is taken only once the file is known to exist, as Qt
    // answers an empty string for a missing one.
    if (QFileInfo::exists(inBundle)) return QFileInfo(inBundle).canonicalFilePath();
#ifdef OVINTA_SOURCE_DIR
    return QStringLiteral(OVINTA_SOURCE_DIR "/resources/") + relative;
#else
    // Relative to the working directory, and returned without checking that the file exists.
    return QStringLiteral("resources/") + relative;
#endif
}

}  // namespace ovinta
