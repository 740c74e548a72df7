// Service check tool: tells whether the database answers through the embedded
// engine and the local Firebird server, and what to do when it does not.
#include "ServiceCheck.h"

#include "platform/DbLogin.h"
#include "platform/FontMap.h"
#include "platform/Registry.h"
#include "platform/Terminate.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// Runs at every check, so path and login are asked for again on each click of the button. An empty
// DBPath falls back to data/DATA.FDB beside the program; host and port keep the defaults of
// Target.
ServiceCheck::Target target()
{
    ServiceCheck::Target t;
    t.dbPath = Registry(Registry::Root + QStringLiteral("\\Path")).ReadString(QStringLiteral("DBPath"));
    if (t.dbPath.isEmpty()) t.dbPath = QCoreApplication::applicationDirPath() + QStringLiteral("/data/DATA.FDB");
    t.user = DbLogin::user();
    t.password = DbLogin::password();
    return t;
}

// Titles, details and advice pass through toHtmlEscaped, since a < or & in a path or a Firebird
// message would be read as markup. The four values go into one arg call, which fills all places in
// a single pass, so a %1 inside a message stays as it stands.
QString report(const QList<ServiceCheck::Result> &results)
{
    QString html;
    for (const auto &r : results) {
        html += QStringLiteral("<p><b>%1</b>: <span style='color:%2'>%3</span><br>%4")
                    .arg(r.title.toHtmlEscaped(), r.ok ? QStringLiteral("green") : QStringLiteral("red"),
                         r.ok ? QStringLiteral("OK") : QStringLiteral("NG"), r.detail.toHtmlEscaped());
        if (!r.advice.isEmpty()) html += QStringLiteral("<br>→ ") + r.advice.toHtmlEscaped();
        html += QStringLiteral("</p>");
    }
    return html;
}

}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("fbsvcchk"));
    app.setFont(FontMap::font(QStringLiteral("ＭＳ Ｐゴシック"), 12));
    QDialog dlg;
    dlg.setWindowTitle(QStringLiteral("サービス確認ツール"));
    auto *text = new QTextBrowser;
    auto *again = new QPushButton(QStringLiteral("再確認"));
    auto *close = new QPushButton(QStringLiteral("閉じる"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(again);
    buttons->addWidget(close);
    auto *lay = new QVBoxLayout(&dlg);
    lay->addWidget(text);
    lay->addLayout(buttons);
    dlg.resize(560, 380);
    // The probes run on the GUI thread, so the window does not react until the last one has ended;
    // the wait cursor tells the user so.
    auto check = [text] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        text->setHtml(report(ServiceCheck::run(target())));
        QApplication::restoreOverrideCursor();
    };
    QObject::connect(again, &QPushButton::clicked, &dlg, check);
    QObject::connect(close, &QPushButton::clicked, &dlg, &QDialog::accept);
    dlg.show();
    check();
    Terminate::closeOnSignal(&dlg);
    dlg.exec();
    return 0;
}
