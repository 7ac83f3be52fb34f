// A copy of the program as far as the one-copy rule goes, for the tests to start as child
// processes: single_instance_probe FOLDER [UID]
// The first copy prints "first", then "activated <options>" for every request, and ends when its
// standard input closes. A later copy asks the first to come forward, prints
// "later pid=<pid or none> told=<0 or 1>" and ends with 3.
#include "platform/host/single_instance.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include <unistd.h>

int main(int argc, char** argv) {
    using namespace ovinta;
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    std::optional<uid_t> user;
    if (argc > 2) user = uid_t(std::strtoul(argv[2], nullptr, 10));
    SingleInstance instance(QString::fromLocal8Bit(argv[1]), user);
    if (!instance.first()) {
        const auto pid = instance.otherProcess();
        const bool told = instance.requestActivation(0);
        std::printf("later pid=%s told=%d\n", pid ? std::to_string(*pid).c_str() : "none", told ? 1 : 0);
        return 3;
    }
    QObject::connect(&instance, &SingleInstance::activationRequested, [](unsigned options) {
        std::printf("activated %u\n", options);
        std::fflush(stdout);
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&input] {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
        }
    });
    std::printf("first\n");
    std::fflush(stdout);
    return app.exec();
}
