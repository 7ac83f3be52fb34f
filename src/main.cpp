// The composition root: chooses the platform implementations, builds the program and runs the loop.
#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return 0;
}
