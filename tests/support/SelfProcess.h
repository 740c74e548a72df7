#pragma once
// This test program started again as another program, running one of its
// disabled tests with a few settings in its environment.
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <memory>

inline std::unique_ptr<QProcess> startSelf(const QString &test, const QMap<QString, QString> &settings)
{
    auto run = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (auto it = settings.begin(); it != settings.end(); ++it) env.insert(it.key(), it.value());
    run->setProcessEnvironment(env);
    run->start(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(),
               {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=") + test});
    return run;
}
