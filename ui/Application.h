#pragma once
#include <QApplication>

// The program's application object. An error thrown inside an event handler
// and not caught there ends here: it is shown once and the event loop goes on,
// so the clerk's open windows and their unsaved edits stay.
class Application : public QApplication {
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // The text shown for an error that reached the top.
    static QString escapedErrorText(const std::exception_ptr &error);
};
