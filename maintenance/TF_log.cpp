/*
 * Shows log rows of a period and rebuilds the query whenever a date, the table or the state
 * changes. The constructor hands the base viewer its columns and delete callback, then connects
 * the inputs to A_REFRESHExecute. The table list waits for the first show, because two of its
 * words come from the company's data. A refresh takes the period from the base, assembles the SQL
 * from the two selections and reopens the dataset it shares with the base.
 */
#include "TF_log.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbError.h"
#include "core/fb/FbQuery.h"
#include "ui/CaptionPanel.h"
#include "ui/DateBox.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>

using namespace Qt::StringLiterals;

QPointer<TF_log> F_log;

namespace {

const QString logSeparator = u"────────────"_s;

// Prefers the lookup dataset that is already open and queries the database when that is closed,
// empty or lacks the field. With no row or a database error the word is empty, and the label built
// from it reads 実績入力（）.
QString logManDayWord()
{
    if (DM_db_lookup && DM_db_lookup->CDS_T_KAISYA.isActive() && !DM_db_lookup->CDS_T_KAISYA.isEmpty())
        if (const ds::Field *f = DM_db_lookup->CDS_T_KAISYA.findField(u"NINKU_NAME"_s)) return f->asString();
    try {
        fb::Query q(DM_db_m->SQLC_DB, u"SELECT NINKU_NAME FROM T_KAISYA"_s);
        q.exec();
        return q.next() ? q.value(0).toString() : QString();
    } catch (const fb::FbError &) {
        return QString();
    }
}

}

TF_log::TF_log(QWidget *parent)
    : LogViewer({.objectName = u"F_log"_s,
                 .caption = u"ログ"_s,
                 .minimum = QSize(827, 190),
                 .designed = QSize(960, 520),
                 .table = u"T_LOG"_s,
                 .commandText = u"SELECT * FROM T_LOG"_s,
                 .columns = {{u"MODIFY_TIME"_s, u"時刻"_s, 140},
                             {u"HOST_NAME"_s, u"コンピュータ名（IPアドレス）"_s, 190},
                             {u"ACCOUNT_NAME"_s, u"ユーザー"_s, 100},
                             {u"TABLE_NAME"_s, u"テーブル"_s, 130},
                             {u"LOG_STATE"_s, u"状態"_s, 50},
                             {u"BIKOU"_s, u"備考"_s, 260},
                             {u"P_KEI1"_s, u"主キー1"_s, 90},
                             {u"P_KEI2"_s, u"主キー2"_s, 90},
                             {u"P_KEI3"_s, u"主キー3"_s, 90}},
                 .deleteBefore = [](const QDate &d) { return DM_db_m->LOG_DELETE(d); }},
                parent)
{
    CB_TABLE = new QComboBox;
    CB_TABLE->setObjectName(u"CB_TABLE"_s);
    CB_TABLE->setMaxVisibleItems(20);
    CB_TABLE->setToolTip(u"テーブルを選択します。"_s);
    CB_TABLE->setMinimumWidth(220);
    CB_STATE = new QComboBox;
    CB_STATE->setObjectName(u"CB_STATE"_s);
    // Filled before the signals are connected below, so setting up the list starts no query.
    CB_STATE->addItems({u"<すべて>"_s, u"新規"_s, u"編集"_s, u"削除"_s});
    CB_STATE->setToolTip(u"状態を選択します。"_s);
    CB_STATE->setMinimumWidth(100);
    conditionRow()->addWidget(caption(u"テーブル"_s));
    conditionRow()->addWidget(CB_TABLE);
    conditionRow()->addSpacing(8);
    conditionRow()->addWidget(caption(u"状態"_s));
    conditionRow()->addWidget(CB_STATE);
    conditionRow()->addStretch(1);

    for (DateBox *d : {E_S_DATE, E_E_DATE}) connect(d, &QLineEdit::textChanged, this, [this] { A_REFRESHExecute(); });
    for (QComboBox *c : {CB_TABLE, CB_STATE})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { A_REFRESHExecute(); });
}

// The chosen label goes unchanged into the TABLE_NAME condition, so its spelling has to equal the
// stored text. Index 0 must stay the "all" entry, since the query tells it by position. With w =
// 現場 the settings entry becomes 現場（請求設定）.
QStringList TF_log::TableItems(const QString &w, const QString &manDay)
{
    const QString &sep = logSeparator;
    return {u"<すべて>"_s, sep, u"隊員"_s, u"隊員（資格）"_s, u"隊員（手当）"_s, u"隊員（控除）"_s,
            u"隊員（貸与簿）"_s, sep, u"契約先"_s, u"請求先"_s, w, w + u"（請求設定）"_s, w + u"（給与設定）"_s,
            w + u"（計上する資器材）"_s, w + u"（計上する手当）"_s, sep, u"自社担当者マスタ"_s,
            u"管制担当者マスタ"_s, sep, u"警備隊"_s, u"警備隊・隊員"_s, sep, u"ユーザー"_s, u"ユーザー（機能）"_s,
            u"車両"_s, u"自社情報"_s, u"自社情報・請求マスタ"_s, u"自社情報・給与マスタ"_s,
            u"対応履歴・区分マスタ"_s, sep, u"隊員所属"_s, u"契約先区分"_s, u"業務区分"_s, sep, u"教育内容"_s,
            u"教育計画"_s, u"教育実施"_s, sep, u"指導内容"_s, u"指導計画"_s, u"指導実施"_s, sep, u"対応履歴"_s,
            u"苦情処理簿"_s, sep, u"資格"_s, u"被服・装備品"_s, u"被服・装備品（仕入）"_s,
            u"被服・装備品（貸与簿）"_s, u"手当"_s, u"控除"_s, u"資器材"_s, sep, u"管制・備考マスタ"_s,
            u"配置隊員・備考マスタ"_s, u"実績入力（"_s + manDay + u"）"_s, u"実績入力（業務別手当）"_s,
            u"実績入力（日別手当）"_s, u"実績入力（資器材）"_s, sep, u"前払金"_s, u"給与"_s, sep, u"請求書"_s,
            u"入金"_s};
}

void TF_log::showEvent(QShowEvent *e)
{
    // Filling once keeps the user's selection on later shows. The blocker is needed because the
    // first item added moves the index from -1 to 0, which would start a refresh in the middle of
    // the filling.
    if (CB_TABLE->count() == 0) {
        const QSignalBlocker block(CB_TABLE);
        CB_TABLE->addItems(TableItems(DM_db_m->siteWord(), logManDayWord()));
        CB_TABLE->setCurrentIndex(0);
    }
    LogViewer::showEvent(e);
}

void TF_log::A_REFRESHExecute()
{
    QDate from, to;
    // Without a usable period the rows already loaded stay as they are.
    if (!Period(from, to)) return;
    Hourglass wait;
    ds::ClientDataSet &q = CDS_Q_LOG;
    try {
        q.close();
        QString sql = u"SELECT * FROM T_LOG WHERE MODIFY_TIME >= :S_DATE AND MODIFY_TIME <= :E_DATE "_s;
        // Index 0 is <すべて> and -1 a list not yet filled; neither adds a condition.
        const bool table = CB_TABLE->currentIndex() > 0;
        const bool state = CB_STATE->currentIndex() > 0;
        if (table) sql += u"AND TABLE_NAME = :TABLE_NAME "_s;
        if (state) sql += u"AND LOG_STATE = :LOG_STATE "_s;
        sql += u"ORDER BY MODIFY_TIME "_s;
        q.setCommandText(sql);
        q.setParam(u"S_DATE"_s, QDateTime(from, QTime(0, 0)));
        // The upper bound is midnight after the end day, so that day's times are included: an end
        // of 31 March gives 1 April 00:00.
        q.setParam(u"E_DATE"_s, QDateTime(to.addDays(1), QTime(0, 0)));
        // Bound under the same flags that added the placeholders, so names in the SQL and
        // parameters agree.
        if (table) q.setParam(u"TABLE_NAME"_s, CB_TABLE->currentText());
        if (state) q.setParam(u"LOG_STATE"_s, CB_STATE->currentText());
        q.open();
        showNewest();
    } catch (const fb::FbError &e) {
        // The normal cursor returns before the message box waits for the user.
        wait.restore();
        Msg::Error(e.message(), this);
    }
}

#include "moc_TF_log.cpp"
