// The reference for the program's whole-process start-up: an empty Qt widgets program that shows
// one window of the size given (width and height) and quits once that window has been painted,
// saying "ready" on its output then (as the program says where its screenshots are), so a
// harness can time launch to ready apart from the exit.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

class EmptyWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        if (!painted_) {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        painted_ = true;
    }

private:
    bool painted_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const int width = args.value(1).toInt();
    const int height = args.value(2).toInt();
    EmptyWindow window;
    window.setGeometry(0, 0, width > 0 ? width : 1440, height > 0 ? height : 900);
    window.show();
    return app.exec();
}
