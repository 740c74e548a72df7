// Template builder: turns template sources into .xlsx workbooks at build time.
//   xlsreport_builder SOURCE OUTPUT.xlsx

#include "TemplateSource.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        QTextStream(stderr) << "usage: xlsreport_builder SOURCE OUTPUT.xlsx\n";
        return 2;
    }
    try {
        xls::TemplateSource::build(args[1], args[2]);
    } catch (const xls::XlsError& e) {
        QTextStream(stderr) << e.message() << '\n';
        return 1;
    }
    return 0;
}
