/*
 * Asks at start which database to open and prepares the connection string for the sample one. The
 * constructor reads the path from the registry and builds the widgets; afterwards the caller reads
 * RB_SAMPLE, RB_DATA, CB_NOT and SampleConnection. Nothing here opens a connection or stores the
 * choice.
 */
#include "TF_data_change.h"
#include "ui/MainSettings.h"

#include "platform/Registry.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TF_data_change::TF_data_change(const MainSettings &settings, const QString &programFolder, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("F_data_change"));
    setWindowTitle(QStringLiteral("データの選択"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    Registry path(settings.RegistryRoot + QStringLiteral("\\Path"));
    QString sample = path.ReadString(QStringLiteral("SAMPLEPath"));
    // An empty value is treated like a missing one. Once the default is written back, a later move
    // of the program folder does not change it; the stored path wins.
    if (sample.isEmpty()) {
        sample = programFolder + QStringLiteral("/data/SAMPLE.FDB");
        path.WriteString(QStringLiteral("SAMPLEPath"), sample);
    }
    // Built whichever button is chosen later, so it is also filled when the user picks the
    // company's data.
    SampleConnection = settings.ConnectionString(sample);

    auto *group = new QGroupBox(QStringLiteral(" 起動するデータを選択してください "));
    RB_SAMPLE = new QRadioButton(QStringLiteral("サンプルデータ(&S)"));
    RB_SAMPLE->setObjectName(QStringLiteral("RB_SAMPLE"));
    // This is the choice that stands if the user confirms or closes without touching anything.
    // Both buttons share the group box as parent, which makes them exclude each other.
    RB_SAMPLE->setChecked(true);
    RB_DATA = new QRadioButton(QStringLiteral("入力用データ(&N)"));
    RB_DATA->setObjectName(QStringLiteral("RB_DATA"));
    QFont bold = RB_SAMPLE->font();
    bold.setBold(true);
    RB_SAMPLE->setFont(bold);
    RB_DATA->setFont(bold);
    auto note = [](const QString &t, const QString &style = {}) {
        auto *l = new QLabel(t);
        l->setContentsMargins(22, 0, 0, 0);
        if (!style.isEmpty()) l->setStyleSheet(style);
        return l;
    };
    auto *g = new QVBoxLayout(group);
    g->addWidget(RB_SAMPLE);
    g->addWidget(note(QStringLiteral("Ravomenda5の機能を確認するためのサンプルデータです。")));
    g->addWidget(note(QStringLiteral("はじめてご利用される場合はこちらで色々な操作を")));
    g->addWidget(note(QStringLiteral("体験してみてください。")));
    g->addWidget(note(QStringLiteral("【入力済サンプルデータの日付】"), QStringLiteral("color: #000080;")));
    g->addWidget(note(QStringLiteral("2011/1/1～2011/1/31"), QStringLiteral("color: #000080;")));
    g->addSpacing(10);
    g->addWidget(RB_DATA);
    g->addWidget(note(QStringLiteral("御社用のデータです。")));
    g->addWidget(note(QStringLiteral("実際に御社のデータを入力する場合にご使用ください。")));

    CB_NOT = new QCheckBox(QStringLiteral("次回から起動時にこのダイアログを表示しない(&D)"));
    CB_NOT->setObjectName(QStringLiteral("CB_NOT"));
    auto *ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("B_OK"));
    ok->setDefault(true);
    ok->setMinimumWidth(90);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(CB_NOT);
    bottom->addStretch(1);
    bottom->addWidget(ok);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(group);
    lay->addLayout(bottom);
    // The dialog takes the size its layout asks for and can't be resized by the user.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// QDialog sends both Esc and the close box through reject(), so one override covers them. The
// dialog result is therefore Accepted either way, and a caller can't use it to detect a cancel.
void TF_data_change::reject()
{
    // The close box (and Esc) take the current choice: the business
    // connection is never left closed.
    accept();
}

#include "moc_TF_data_change.cpp"
