// The anchor of the start-up benchmark: a minimal Qt program that shows one
// dialog and nothing else. It ends by itself after a minute.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("minimal dialog"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("A dialog."), &dialog));
    QTimer::singleShot(60000, &app, &QApplication::quit);
    dialog.show();
    return app.exec();
}
