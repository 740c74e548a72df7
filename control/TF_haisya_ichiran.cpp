/*
 * Shows one day's vehicle dispatches with the guards of each record. SearchListWindow does the
 * listing from two declarations, while the guards' names come from a second query into m_guards,
 * which the calculated field SYAIN_STR reads; the names must therefore be loaded before the list
 * opens. The day and conditions live in the dialog F_haisya_ichiran_sql. When TF_haisya opens the
 * window, HandOver copies its conditions into that dialog and runs the search directly.
 */
#include "TF_haisya_ichiran.h"

#include "TF_ap_kansei.h"
#include "KanseihyoCells.h"
#include "TDM_db_kansei.h"
#include "TF_haisya.h"
#include "TF_haisya_ichiran_sql.h"
#include "TF_haisya_sql.h"
#include "TF_kansei_sub.h"

#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "ui/DateText.h"
#include "ui/MainLink.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QToolButton>

using namespace Qt::StringLiterals;

QPointer<QWidget> F_haisya_ichiran;

namespace {

// Inner joins: a dispatch whose record, vehicle, client or site row does not exist drops out. The
// aliases KH and S are used by the columns of ichiranConditions and KH and K by the sort order, so
// they must be renamed together.
QString select()
{
    return u"SELECT KH.KANSEI_ID, KH.HAISYA_ID, KH.HAISYA_DATE, KH.SYARYO_ID, KH.S_TIME, KH.E_TIME, KH.BIKOU,"
             " K.TYUSHI_FLG, S.SYARYO_CD, S.SYARYO_NAME, S.SYARYO_NO, K.CUST_ID, C.CUST_CD, C.CUST_NAME, K.GENBA_ID,"
             " G.GENBA_CD, G.GENBA_NAME FROM T_KANSEI_HAISYA KH JOIN T_KANSEI K ON KH.KANSEI_ID = K.KANSEI_ID"
             " JOIN T_SYARYO S ON KH.SYARYO_ID = S.SYARYO_ID JOIN T_CUSTMOR C ON K.CUST_ID = C.CUST_ID"
             " JOIN T_GENBA G ON K.GENBA_ID = G.GENBA_ID WHERE KH.HAISYA_ID IS NOT NULL "_s;
}

// DM_db_kansei must exist by now, as the address of its dataset is taken. SYAIN_STR is not in
// select(); the constructor's onCalcFields fills it.
ListWindowDeclaration ichiranList()
{
    const QString word = siteWordOrDefault();
    const auto col = [](const char *field, const QString &title, int width, Qt::Alignment align = Qt::AlignLeft) {
        return GridColumn{.fieldName = QString::fromLatin1(field), .title = title, .width = width, .titleAlignment = Qt::AlignCenter,
                          .alignment = align | Qt::AlignVCenter};
    };
    return {
        .formName = u"F_haisya_ichiran"_s,
        .word = u"配車一覧表"_s,
        .list = &DM_db_kansei->CDS_HAISYA_ICHIRAN,
        .keyField = u"KANSEI_ID"_s,
        .codeField = u"GENBA_CD"_s,
        .nameField = u"GENBA_NAME"_s,
        .columns = {col("GENBA_CD", u"コードNo"_s, 80, Qt::AlignHCenter), col("CUST_NAME", u"契約先"_s, 180),
                    col("GENBA_NAME", word, 200)},
        .scrollingColumns = {col("SYAIN_STR", u"隊員"_s, 180), col("SYARYO_CD", u"コードNo"_s, 80, Qt::AlignHCenter),
                             col("SYARYO_NAME", u"車両名"_s, 140), col("SYARYO_NO", u"ナンバー"_s, 120, Qt::AlignHCenter),
                             col("TYUSHI_FLG", u"中止"_s, 40, Qt::AlignHCenter),
                             col("S_TIME", u"開始"_s, 50, Qt::AlignHCenter), col("E_TIME", u"終了"_s, 50, Qt::AlignHCenter),
                             col("BIKOU", u"備考"_s, 100)},
        .editDialog = [](QWidget *parent) -> EditDialog * { return new TF_kansei_sub(parent); },
        .cellColors = [](ds::ClientDataSet &, int, const QString &field, bool, GridCellColors &colors) {
            if (field == QLatin1String("TYUSHI_FLG")) colors.text = QColor(0xFF, 0, 0);
        },
    };
}

SearchListDeclaration ichiranSearch()
{
    return {
        .select = select(),
        .orderBy = u"ORDER BY KH.S_TIME, K.GENBA_ID, K.KANSEI_ID"_s,
        .sqlHint = u"配車一覧の抽出条件を設定します。"_s,
        .printCaption = u"印刷 [F10]"_s,
        .printHint = u"印刷プレビューを表示します。"_s,
        .print = [] { TF_ap_kansei::Run({.printName = u"配車一覧"_s, .action = &TF_ap_kansei::A_HAISYA_ICHIRANExecute}); },
    };
}

}

TF_haisya_ichiran *TF_haisya_ichiran::instance() { return qobject_cast<TF_haisya_ichiran *>(F_haisya_ichiran.data()); }

// The condition dialog is handed to the base class and is reached later through
// F_haisya_ichiran_sql, where its constructor enters it.
TF_haisya_ichiran::TF_haisya_ichiran(QWidget *parent)
    : SearchListWindow(ichiranList(), ichiranSearch(), new TF_haisya_ichiran_sql, parent)
{
    if (!F_haisya_ichiran) F_haisya_ichiran = this;
    // Dispatches are only edited here, through their control record, so the commands to add and
    // delete go and the load command is renamed to edit.
    dropCommand(A_INSERT);
    dropCommand(A_DELETE);
    A_LOAD->setText(u"編集"_s);
    A_LOAD->setToolTip(u"選択している管制データを編集します。"_s);
    A_LOAD->setStatusTip(A_LOAD->toolTip());
    if (QToolButton *b = toolButtonOf(A_LOAD)) b->setText(u"編集 ［F2］"_s);
    L_DATE = new QLabel;
    L_DATE->setObjectName(u"L_DATE"_s);
    L_DATE->setStyleSheet(QStringLiteral("QLabel { color: navy; font-weight: bold; padding: 2px 6px; }"));
    addAboveGrid(L_DATE);
    // The guards' names of each row, read once per search.
    list().onCalcFields = [this](ds::ClientDataSet &d) {
        // value() returns an empty string for a record without guards and adds no entry to the
        // hash.
        d.fieldByName(u"SYAIN_STR"_s).setValue(m_guards.value(d.fieldByName(u"KANSEI_ID"_s).asString()));
    };
}

TF_haisya_ichiran::~TF_haisya_ichiran()
{
    if (DM_db_kansei) {
        // The dataset belongs to the data module and outlives this window. The callback holds this
        // window's pointer, so it has to be taken off before the window is gone.
        list().close();
        list().onCalcFields = nullptr;
    }
    if (F_haisya_ichiran == this) F_haisya_ichiran = nullptr;
}

bool TF_haisya_ichiran::openedByTable() const
{
    const TF_haisya *table = TF_haisya::instance();
    return table && table->ListOpenFlg;
}

void TF_haisya_ichiran::showEvent(QShowEvent *e)
{
    // Opened by the dispatch table: no conditions dialog.
    if (!e->spontaneous()) {
        // Only the first show that does not come from the dispatch table goes through
        // SearchListWindow, which asks for the conditions. Later shows skip it and go straight to
        // ListWindow.
        if (!m_firstShown && !openedByTable()) SearchListWindow::showEvent(e);
        else ListWindow::showEvent(e);
        m_firstShown = true;
        return;
    }
    SearchListWindow::showEvent(e);
}

void TF_haisya_ichiran::A_SYAIN_LOADExecute()
{
    // Emptied before the day is checked, so an unreadable date leaves no names of the day before.
    m_guards.clear();
    const QDate day = DateText::parse(F_haisya_ichiran_sql->E_DATE->text());
    if (!day.isValid() || !DM_db_kansei) return;
    fb::Query q(DM_db_kansei->connection(),
                u"SELECT M.KANSEI_ID, S.SYAIN_NAME FROM T_KANSEI_MEISAI M JOIN T_SYAIN S ON M.SYAIN_ID = S.SYAIN_ID"
                  " WHERE M.KANSEI_ID IN (SELECT KANSEI_ID FROM T_KANSEI_HAISYA WHERE HAISYA_DATE = :HAISYA_DATE)"
                  " ORDER BY M.KANSEI_ID, M.MEISAI_ID"_s);
    q.bind(u"HAISYA_DATE"_s, QDateTime(day, QTime(0, 0)));
    q.exec();
    while (q.next()) {
        QString &names = m_guards[q.value(0).toString()];
        if (!names.isEmpty()) names += u"　"_s;
        names += q.value(1).toString();
    }
}

void TF_haisya_ichiran::Load()
{
    // Comes before the base Load: SYAIN_STR is worked out from m_guards as the list is read.
    A_SYAIN_LOADExecute();
    const QDate day = DateText::parse(F_haisya_ichiran_sql->E_DATE->text());
    SearchedDate = day;
    L_DATE->setText(day.toString(u"yyyy/MM/dd"_s) + QLatin1Char('(') + kanseihyo::weekdayWord(day) + QLatin1Char(')'));
    SearchListWindow::Load();
}

bool TF_haisya_ichiran::OpenEditor(const QString &key, const QString &code, QString *savedKey)
{
    const bool saved = SearchListWindow::OpenEditor(key, code, savedKey);
    if (saved) A_SYAIN_LOADExecute();   // the list is read again with the guards
    return saved;
}

void TF_haisya_ichiran::HandOver()
{
    TF_haisya *table = TF_haisya::instance();
    if (!table || !F_haisya_sql) return;
    // Counted before the search, since TF_haisya compares this number to decide whether it still
    // has to call HandOver itself.
    ++HandOverCount;
    {
        TF_haisya_ichiran_sql &d = *F_haisya_ichiran_sql;
        d.E_DATE->setText(DateText::format(table->ListDate));
        // Pairs the rows by name rather than by position. Row 0 is left out because it is a period
        // there and a single day here; the day comes from ListDate.
        const struct { int from, to; } rows[] = {{TF_haisya_sql::Syaryo, TF_haisya_ichiran_sql::Syaryo},
                                                 {TF_haisya_sql::Syozoku, TF_haisya_ichiran_sql::Syozoku},
                                                 {TF_haisya_sql::SyaryoKubun, TF_haisya_ichiran_sql::SyaryoKubun}};
        for (const auto &r : rows) {
            const ConditionDialog::Row &from = F_haisya_sql->row(r.from);
            const ConditionDialog::Row &to = d.row(r.to);
            if (from.edit) to.edit->setText(from.edit->text());
            // Copying the index works because both dialogs fill this box with the same sorted
            // query and leave out blank kinds alike.
            if (from.choice) to.choice->setCurrentIndex(from.choice->currentIndex());
            to.op->setCurrentIndex(from.op->currentIndex());
            // Copied after the values, so that the row ends up used or unused just as in the
            // table's dialog.
            d.SetUsed(r.to, F_haisya_sql->isUsed(r.from));
        }
    }
    setEnabled(false);
    A_EXECSQLExecute();
    A_EXCEL->setEnabled(true);
    A_PRINT->setEnabled(true);
    setEnabled(true);
}

void TF_haisya_ichiran::FormActivate()
{
    // HandOver has already run the search, so the base class's activation is left out here.
    if (openedByTable()) {
        HandOver();
        return;
    }
    // The names are read again ahead of the base class's activation, so that a list refreshed
    // there shows the current guards.
    if (list().isActive() && MainLink::settings().RefreshAutomatically()) A_SYAIN_LOADExecute();
    SearchListWindow::FormActivate();
}

#include "moc_TF_haisya_ichiran.cpp"
