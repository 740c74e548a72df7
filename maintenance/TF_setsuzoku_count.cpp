/*
 * Lists the logon records of a chosen period and shows how many attachments the company database
 * has. A refresh closes the workstation's shared connection, counts through a temporary second
 * one, reopens the shared one and then loads the records. The closing step is a replaceable
 * function, reached through setsuzokuDisconnector(). A refresh that stops halfway can leave the
 * shared connection closed, and done() opens it again when the dialog ends.
 */
#include "TF_setsuzoku_count.h"

#include "core/CompanyDatabase.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbError.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::StringLiterals;

QPointer<TF_setsuzoku_count> F_setsuzoku_count;

namespace {

bool setsuzokuDisconnect(fb::Connection &c)
{
    // The test comes before the close, so a refusal leaves the connection and its pending work as
    // they were.
    if (c.inTransaction()) return false;
    c.close();
    return !c.isOpen();
}

// Holds the step in use as a function-local static: it is built on first call, so SetDisconnect()
// does not depend on the order of static initialisation.
TF_setsuzoku_count::Disconnect &setsuzokuDisconnector()
{
    static TF_setsuzoku_count::Disconnect d = setsuzokuDisconnect;
    return d;
}

}

// A_REFRESHExecute() binds :S_DATE and :E_DATE by these names; rename them in both places.
TF_setsuzoku_count::TF_setsuzoku_count(QWidget *parent)
    : LogViewer({.objectName = u"F_setsuzoku_count"_s,
                 .caption = u"接続ユーザの確認"_s,
                 .minimum = QSize(594, 190),
                 .designed = QSize(640, 460),
                 .table = u"T_LOGON_LOG"_s,
                 .commandText = u"SELECT * FROM T_LOGON_LOG WHERE LOGON_TIME >= :S_DATE "
                                "AND LOGON_TIME <= :E_DATE ORDER BY LOGON_TIME"_s,
                 .columns = {{u"HOST_NAME"_s, u"コンピュータ名（IPアドレス）"_s, 200},
                             {u"ACCOUNT_NAME"_s, u"ユーザー"_s, 110},
                             {u"LOGON_TIME"_s, u"開始"_s, 140},
                             {u"LOGOUT_TIME"_s, u"終了"_s, 140}},
                 .deleteBefore = [](const QDate &d) { return DM_db_m->LOGON_LOGDELETE(d); }},
                parent)
{
    ST_COUNT = new QLabel;
    ST_COUNT->setObjectName(u"ST_COUNT"_s);
    ST_COUNT->setAlignment(Qt::AlignCenter);
    ST_COUNT->setMinimumWidth(50);
    QFont f = ST_COUNT->font();
    f.setBold(true);
    // pointSizeF() is not positive for a font sized in pixels, so the enlargement uses whichever
    // unit is set: 10 pt becomes 14 pt, 12 px becomes 12 * 7 / 5 = 16 px.
    if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * 1.4);
    else f.setPixelSize(f.pixelSize() * 7 / 5);
    ST_COUNT->setFont(f);
    ST_COUNT->setStyleSheet(u"color: red;"_s);
    auto *group = new QGroupBox(u" データベース接続ユーザ数 "_s);
    auto *row = new QHBoxLayout(group);
    row->addWidget(new QLabel(u"現在の接続者"_s));
    row->addWidget(ST_COUNT);
    row->addWidget(new QLabel(u"人"_s));
    row->addStretch(1);
    conditionRow()->addWidget(group);
    conditionRow()->addStretch(1);
}

// Hands back the step that was in use, so a caller can restore it later. An empty function puts
// the default back.
TF_setsuzoku_count::Disconnect TF_setsuzoku_count::SetDisconnect(Disconnect disconnect)
{
    Disconnect previous = setsuzokuDisconnector();
    setsuzokuDisconnector() = disconnect ? std::move(disconnect) : Disconnect(setsuzokuDisconnect);
    return previous;
}

void TF_setsuzoku_count::A_REFRESHExecute()
{
    if (!isActiveWindow()) return;
    QDate from, to;
    if (!Period(from, to)) return;
    Hourglass wait;
    fb::Connection &db = DM_db_m->SQLC_DB;
    ds::ClientDataSet &q = CDS_Q_LOGON_LOG;
    q.close();
    // The close is synchronous: one check that it took.
    if (!setsuzokuDisconnector()(db) || db.isOpen()) {
        wait.restore();
        Msg::Error(u"データベースの切断ができません。"_s, this);
        return;
    }
    // A refusal is told in its own words; a read that fails after the
    // database opened, with the engine's text as the detail.
    try {
        // Counted through a second, short-lived attachment that comes in the
        // one way into the company database, with this workstation's own closed.
        int attachments = 0;
        {
            // The block limits the life of this connection: it is gone before the shared one is
            // reopened.
            fb::Connection check;
            check.setDatabase(db.database());
            check.setUser(db.user());
            check.setPassword(db.password());
            if (const CompanyDatabase::Opened opened = CompanyDatabase::Open(check); !opened.ok()) {
                wait.restore();
                Msg::Error(opened.text(), this);
                return;
            }
            attachments = CompanyDatabase::Attachments(check);
            check.close();
        }
        if (const CompanyDatabase::Opened opened = CompanyDatabase::Open(db); !opened.ok()) {
            wait.restore();
            Msg::Error(opened.text(), this);
            return;
        }
        // The end is the midnight after the last day, so that day counts in full: 1 to 3 May gives
        // 1 May 00:00 to 4 May 00:00.
        q.setParam(u"S_DATE"_s, QDateTime(from, QTime(0, 0)));
        q.setParam(u"E_DATE"_s, QDateTime(to.addDays(1), QTime(0, 0)));
        q.open();
        showNewest();
        // Set last, so a failed refresh leaves the earlier number standing.
        ST_COUNT->setText(QString::number(attachments));
    } catch (const fb::FbError &e) {
        wait.restore();
        Msg::ErrorDetail(u"接続ユーザの情報を読み込めませんでした。\r\n\r\n"_s
                         u"データベースとの接続が切れたか、データベースにログオンの記録がありません。"_s,
                         e.message(), this);
    }
}

// Leaves the business connection open.
void TF_setsuzoku_count::done(int result)
{
    // A failed reopening is only reported; the dialog closes all the same.
    CDS_Q_LOGON_LOG.close();
    if (!DM_db_m->SQLC_DB.isOpen()) {
        if (const CompanyDatabase::Opened opened = CompanyDatabase::Open(DM_db_m->SQLC_DB); !opened.ok())
            Msg::Error(opened.text(), this);
    }
    LogViewer::done(result);
}

#include "moc_TF_setsuzoku_count.cpp"
