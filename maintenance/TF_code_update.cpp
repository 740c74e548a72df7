/*
 * Widens or narrows the codes of one master table to a given number of digits. The caller names
 * the table and its two columns before the dialog runs; OK hands them with the width to
 * ChangeCodeWidth, which does the whole job on a connection and answers with a Result.
 * Button1Click turns that Result into a message or closes the dialog, and the commit flag is set
 * on Done alone, so the caller knows whether to reload its list.
 */
#include "TF_code_update.h"

#include "core/TDM_db_m.h"
#include "core/fb/FbConnection.h"
#include "core/fb/FbQuery.h"
#include "platform/ImeMode.h"
#include "ui/FieldBehaviour.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QVBoxLayout>

QPointer<TF_code_update> F_code_update;

namespace {

// Table and column names cannot be bound as parameters and go into the SQL text as they stand, so
// they must pass here first. The first character must be a letter: "T_A1" passes, while "1A", "_A"
// and an empty name (a setter not called) fail.
bool isIdentifier(const QString &s)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    return re.match(s).hasMatch();
}

}

// The widgets are created without a parent; the layout set on the dialog adopts them, so they are
// destroyed with it.
TF_code_update::TF_code_update(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_code_update"));
    setWindowTitle(QStringLiteral("コードNoの桁数変更"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto *text1 = new QLabel(QStringLiteral("コードNoを数字のみで管理している場合、"));
    auto *text2 = new QLabel(QStringLiteral("桁数を一括変更することができます。"));
    auto *label = new QLabel(QStringLiteral("桁数："));
    E_KETA = new QSpinBox;
    E_KETA->setObjectName(QStringLiteral("E_KETA"));
    // The range stops the arrows; a typed value outside it is refused by OK.
    E_KETA->setRange(0, 99);
    E_KETA->setValue(1);
    E_KETA->setAlignment(Qt::AlignRight);
    E_KETA->setToolTip(QStringLiteral("桁数を入力します。"));
    Ime::setMode(E_KETA, ImeMode::Close);
    label->setBuddy(E_KETA);
    Button1 = new QPushButton(QStringLiteral("OK"));
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("キャンセル"));
    Button2->setObjectName(QStringLiteral("Button2"));
    for (QPushButton *b : {Button1, Button2}) b->setDefault(false);
    connect(Button1, &QPushButton::clicked, this, &TF_code_update::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TF_code_update::Button2Click);

    auto *keta = new QHBoxLayout;
    keta->addStretch();
    keta->addWidget(label);
    keta->addWidget(E_KETA);
    keta->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(text1);
    lay->addWidget(text2);
    lay->addSpacing(8);
    lay->addLayout(keta);
    lay->addSpacing(8);
    lay->addLayout(buttons);
    lay->setSizeConstraint(QLayout::SetFixedSize);
    FieldBehaviour::install(this, FieldBehaviour::EnterColor | FieldBehaviour::EnterMoves);
}

void TF_code_update::Button2Click()
{
    reject();
}

// Every result but Done leaves the dialog open, so another width can be tried at once.
void TF_code_update::Button1Click()
{
    if (!DM_db_m) return;
    const Result r = ChangeCodeWidth(DM_db_m->SQLC_DB, m_table, m_cd, m_id, E_KETA->value());
    switch (r) {
    case Result::Done:
        m_commitFlg = true;
        accept();
        return;
    case Result::BadWidth:
    case Result::NotNumeric:
        Msg::Warning(MessageOf(r), this);
        return;
    case Result::Refused:
        Msg::Error(MessageOf(r), this);
        return;
    case Result::Busy:
        return;
    }
}

QString TF_code_update::MessageOf(Result result)
{
    switch (result) {
    case Result::BadWidth: return QStringLiteral("桁数が不正です。");
    case Result::NotNumeric: return QStringLiteral("コードNoが数字のみでないため、桁数変更することができません。");
    case Result::Refused:
        return QStringLiteral("登録エラーが発生しました。\r\n桁数変更後のコードNoが重複している可能性があります。");
    case Result::Done:
    case Result::Busy: break;
    }
    return QString();
}

// The sign is put in front after the padding and does not count in the width: -7 at width 4 gives
// "-0007". Padding the signed text instead would give "00-7".
QString TF_code_update::FormatCode(qint64 number, int width)
{
    const QString digits = QString::number(qAbs(number));
    return (number < 0 ? QStringLiteral("-") : QString()) + digits.rightJustified(width, QLatin1Char('0'));
}

TF_code_update::Result TF_code_update::ChangeCodeWidth(fb::Connection &db, const QString &table,
                                                       const QString &cdField, const QString &idField,
                                                       int width)
{
    // The spin box lets 0 and 11 to 99 through; this test holds the width to 1 to 10.
    if (width < 1 || width > 10) return Result::BadWidth;
    if (!isIdentifier(table) || !isIdentifier(cdField) || !isIdentifier(idField)) return Result::Refused;
    // Every code must convert to a number.
    try {
        // MAX makes the server convert every code in one query, so a code such as "A01" raises an
        // error here, before the transaction begins. The maximum itself is not used. Empty codes
        // (NULL) and an empty table pass.
        fb::Query q(db, QStringLiteral("SELECT  MAX(CAST(") + cdField + QStringLiteral(" AS BIGINT)) AS MAX_CD FROM ")
                            + table);
        q.exec();
        q.next();
    } catch (const fb::FbError &) {
        return Result::NotNumeric;
    }
    // The change needs a transaction of its own to commit; one already open belongs to other work
    // and is left alone.
    if (db.inTransaction()) return Result::Busy;

    Hourglass wait;
    try {
        fb::TransactionGuard tr(db);
        struct Row { QString id, code; };
        QList<Row> rows;
        {
            // All rows are collected before the first UPDATE, so the new codes can be compared
            // with each other; the block ends this query before writing starts.
            fb::Query q(db, QStringLiteral("SELECT ") + idField + QStringLiteral(" AS TMP_ID, CAST(") + cdField
                                + QStringLiteral(" AS BIGINT) AS TMP_NO FROM ") + table);
            q.exec();
            while (q.next()) {
                // A row without a code keeps it.
                if (q.value(1).isNull()) continue;
                rows.append({q.value(0).toString(), FormatCode(q.value(1).toLongLong(), width)});
            }
        }
        // The columns carry no unique index: two codes that become equal
        // ("01" and "1") are refused here, before anything is written.
        QSet<QString> seen;
        // Rows without a code are not in the list, so any number of them may exist without
        // counting as duplicates.
        for (const Row &r : rows) {
            if (seen.contains(r.code)) return Result::Refused;
            seen.insert(r.code);
        }
        // One statement serves all rows; only the two bound values change from row to row.
        fb::Query u(db, QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + cdField
                            + QStringLiteral(" = :CD WHERE ") + idField + QStringLiteral(" = :ID"));
        for (const Row &r : rows) {
            u.bind(QStringLiteral("CD"), r.code);
            u.bind(QStringLiteral("ID"), r.id);
            u.exec();
        }
        u.close();
        tr.commit();
    } catch (const fb::FbError &) {
        // An error in any row lands here before the commit is reached, so rows updated earlier are
        // not committed either.
        return Result::Refused;
    }
    return Result::Done;
}

#include "moc_TF_code_update.cpp"
