#include "TF_jisseki_syain.h"

#include "TDM_db_jisseki.h"
#include "TF_jisseki_syain_sql.h"
#include "TF_jisseki_syain_sub.h"

#include "core/dataset/ClientDataSet.h"
#include "core/dataset/DataSetError.h"
#include "core/dataset/DisplayFormat.h"
#include "ui/FramedGridDelegate.h"
#include "ui/KanaTabBar.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<QWidget> F_jisseki_syain;

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
QString L(const char *s) { return QString::fromLatin1(s); }

GridColumn centred(const char *field, const char *title, int width)
{
    return {.fieldName = L(field), .title = S(title), .width = width, .titleAlignment = Qt::AlignCenter,
            .alignment = Qt::AlignCenter};
}

bool missingCount(const QString &field)
{
    return field == QLatin1String("MI_S_SU") || field == QLatin1String("MI_K_SU");
}

ListWindowDeclaration jissekiSyainList()
{
    GridColumn name = centred("SYAIN_NAME", "隊員", 180);
    name.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    return {
        .formName = L("F_jisseki_syain"),
        .word = S("隊員別実績"),
        .list = &DM_db_jisseki->CDS_Q_JISSEKI_SYAIN,
        .keyField = L("SYAIN_ID"),
        .codeField = L("SYAIN_CD"),
        .nameField = L("SYAIN_NAME"),
        .columns = {centred("SYAIN_CD", "コードNo", 80), name},
        .scrollingColumns = {centred("SYOZOKU_NAME", "所属", 100), centred("KOYO_KUBUN", "雇用区分", 100),
                             centred("KIHON_HOU", "基本計算", 70), centred("SHIKYU_KUBUN", "支給区分", 70),
                             centred("NISSU", "稼働日数", 55), centred("HAICHI_SU", "配置人数", 55),
                             centred("MI_S_SU", "未請求数", 55), centred("MI_K_SU", "未給与数", 55)},
        .reload = ListWindowDeclaration::Reload::EveryActivationOnAutoRefresh,
        // A missing count above 0 in red bold.
        .drawCell = [](QPainter *p, const QRect &rect, ds::ClientDataSet &list, int row, const QString &field) {
            if (!missingCount(field)) return false;
            const QVariant v = list.valueAt(row, list.fieldByName(field));
            if (v.isNull() || v.toLongLong() <= 0) return false;
            p->save();
            QFont f = p->font();
            f.setBold(true);
            p->setFont(f);
            p->setPen(QColor(0xFF, 0x00, 0x00));
            p->drawText(rect.adjusted(2, 2, -2, -2), Qt::AlignCenter, QString::number(v.toLongLong()));
            p->restore();
            return true;
        },
    };
}

SearchListDeclaration jissekiSyainSearch()
{
    return {
        .sqlHint = S("表示する隊員別実績を絞り込みます。"),
        .printCaption = S("印刷 [F10]"),
        .printHint = S("印刷プレビューを表示します。"),
    };
}

// "2011/01/01(土)"
QString dayText(const QDate &d)
{
    return ds::formatDateTime(QStringLiteral("yyyy/mm/dd(ddd)"), QDateTime(d, QTime(0, 0)));
}

}

QString TF_jisseki_syain::statement(const QString &terms, bool byKey)
{
    return L("SELECT MAX(K.SYOZOKU_ID) AS SYOZOKU_ID, MAX(SS.SYOZOKU_CD) AS SYOZOKU_CD,"
             " MAX(SS.SYOZOKU_NAME) AS SYOZOKU_NAME, K.SYAIN_ID, MAX(S.SYAIN_CD) AS SYAIN_CD,"
             " MAX(S.SYAIN_NAME) AS SYAIN_NAME, MAX(S.SYAIN_NAME_KANA) AS SYAIN_NAME_KANA,"
             " MAX(S.KOYO_KUBUN) AS KOYO_KUBUN, MAX(S.SHIKYU_KUBUN) AS SHIKYU_KUBUN, MAX(S.KIHON_HOU) AS KIHON_HOU,"
             " COUNT(DISTINCT K.MEISAI_DATE) AS NISSU, COUNT(K.MEISAI_ID) AS HAICHI_SU,"
             " COUNT(K.S_PATTERN_ID) AS S_SU, COUNT(K.K_PATTERN_ID) AS K_SU"
             " FROM T_KANSEI_MEISAI K, T_SYAIN S, T_SYOZOKU SS"
             " WHERE K.SYAIN_ID = S.SYAIN_ID AND K.SYOZOKU_ID = SS.SYOZOKU_ID"
             " AND K.MEISAI_DATE >= :S_DATE AND K.MEISAI_DATE <= :E_DATE ")
           + terms + L("GROUP BY K.SYAIN_ID ") + (byKey ? L("ORDER BY 1, 4") : L("ORDER BY 2, 5"));
}

TF_jisseki_syain::TF_jisseki_syain(QWidget *parent)
    : SearchListWindow(jissekiSyainList(), jissekiSyainSearch(), new TF_jisseki_syain_sql, parent)
{
    if (!F_jisseki_syain) F_jisseki_syain = this;
    dropCommand(A_INSERT);
    dropCommand(A_DELETE);
    dropCommand(A_CD_FORMAT);
    A_LOAD->setText(S("編集"));
    A_LOAD->setToolTip(S("選択している隊員別実績を編集します。"));
    A_LOAD->setStatusTip(A_LOAD->toolTip());
    for (TMultiTitleRxDBGrid *g : {RxDBGrid1, RxDBGrid2})
        g->setToolTip(S("ダブルクリックで選択しているデータを表示します。"));
    A_EXCEL->setText(S("Excel出力"));
    A_EXCEL->setToolTip(S("表示している一覧をExcelに書き出します。"));
    A_CSV_OUT->setText(S("テキストファイル出力"));
    A_CLOSE->setToolTip(S("この画面を閉じます。"));
    // The input check list comes with the results reports: until then the
    // print stays disabled whatever the search enables.
    A_PRINT->setEnabled(false);
    connect(A_PRINT, &QAction::enabledChanged, this, [this](bool on) {
        if (on) A_PRINT->setEnabled(false);
    });

    // The allowance check table comes with the results checks: its three
    // commands are there, disabled.
    A_TEATE_KAKUNIN = addListAction(S("手当確認"), QString(), Qt::Key_F6);
    A_TEATE_KAKUNIN_A = addListAction(S("手当確認表（すべて）"), QString());
    A_TEATE_KAKUNIN_D = addListAction(S("手当確認表（日別手当）"), QString());
    A_TEATE_KAKUNIN_G = addListAction(S("手当確認表（業務別手当）"), QString());
    PM_TEATE_KAKUNIN = new QMenu(S("手当確認表"), this);
    PM_TEATE_KAKUNIN->addActions({A_TEATE_KAKUNIN_A, A_TEATE_KAKUNIN_D, A_TEATE_KAKUNIN_G});
    A_TEATE_KAKUNIN->setMenu(PM_TEATE_KAKUNIN);
    for (QAction *a : {A_TEATE_KAKUNIN, A_TEATE_KAKUNIN_A, A_TEATE_KAKUNIN_D, A_TEATE_KAKUNIN_G}) {
        a->setEnabled(false);
        connect(a, &QAction::enabledChanged, a, [a](bool on) {
            if (on) a->setEnabled(false);
        });
    }
    QToolButton *tb = addToolButton(A_TEATE_KAKUNIN, S("手当 ［F6］"), style()->standardIcon(QStyle::SP_FileDialogListView),
                                    A_EXCEL);
    if (tb) tb->setPopupMode(QToolButton::InstantPopup);
    M_LIST->insertMenu(A_PRINT, PM_TEATE_KAKUNIN);
    M_LIST->insertSeparator(A_PRINT);
    for (TMultiTitleRxDBGrid *g : {RxDBGrid1, RxDBGrid2}) {
        auto *sep = new QAction(g);
        sep->setSeparator(true);
        g->addAction(sep);
        g->addActions({A_TEATE_KAKUNIN_A, A_TEATE_KAKUNIN_D, A_TEATE_KAKUNIN_G});
    }

    // The period shown and the kana tabs above the grids.
    auto *strip = new QWidget;
    auto *sl = new QVBoxLayout(strip);
    sl->setContentsMargins(4, 2, 4, 0);
    sl->setSpacing(2);
    L_KIKAN = new QLabel;
    L_KIKAN->setObjectName(QStringLiteral("L_KIKAN"));
    QFont bold = L_KIKAN->font();
    bold.setBold(true);
    L_KIKAN->setFont(bold);
    TC_KANA = KanaTabBar::create(S("ふりがなで一覧を絞り込みます。"));
    sl->addWidget(L_KIKAN);
    sl->addWidget(TC_KANA);
    addAboveGrid(strip);
    connect(TC_KANA, &QTabBar::currentChanged, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QString failure;
        try {
            A_EXECSQLExecute();
        } catch (const ds::Abort &) {
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        }
        QApplication::restoreOverrideCursor();
        if (!failure.isEmpty()) {
            list().close();
            Record_Count();
            RecordCountCheck();
            Msg::Error(failure, this);
        }
    });

    openEntry = [this](const QString &syainId, const QDate &from, const QDate &to) {
        TF_jisseki_syain_sub d(MainLink::window() ? MainLink::window() : window());
        d.SetSyainId(syainId);
        d.SetStartDate(QDateTime(from, QTime(0, 0)));
        d.SetEndDate(QDateTime(to, QTime(0, 0)));
        Msg::Exec(&d);
    };
}

TF_jisseki_syain::~TF_jisseki_syain()
{
    if (DM_db_jisseki) DM_db_jisseki->CDS_Q_JISSEKI_SYAIN.close();
    if (F_jisseki_syain == this) F_jisseki_syain = nullptr;
}

TF_jisseki_syain_sql *TF_jisseki_syain::Conditions() const
{
    return static_cast<TF_jisseki_syain_sql *>(SearchListWindow::Conditions());
}

void TF_jisseki_syain::Load()
{
    TF_jisseki_syain_sql *c = Conditions();
    const QDate from = c->StartDate(), to = c->EndDate();
    if (!from.isValid() || !to.isValid()) throw ds::DataSetError(ConditionDialog::dateErrorText());
    const SqlConditions filters = c->Filters();
    QStringList kana;
    QVariantMap kanaParams;
    KanaTabBar::addCondition(kana, kanaParams, QStringLiteral("S.SYAIN_NAME_KANA"), TC_KANA);
    QString terms = filters.andTerms();
    if (!kana.isEmpty()) terms += QStringLiteral("AND ") + kana.join(QStringLiteral(" AND ")) + QLatin1Char(' ');
    ds::ClientDataSet &l = list();
    l.setCommandText(statement(terms, MainLink::settings().SortByKey()));
    l.setParam(QStringLiteral("S_DATE"), QDateTime(from, QTime(0, 0)));
    l.setParam(QStringLiteral("E_DATE"), QDateTime(to, QTime(0, 0)));
    filters.bindTo(l);
    for (auto it = kanaParams.cbegin(); it != kanaParams.cend(); ++it) l.setParam(it.key(), it.value());
    l.open();
    m_listedStart = from;
    m_listedEnd = to;
    L_KIKAN->setText(dayText(from) + S(" ～ ") + dayText(to));
}

void TF_jisseki_syain::A_ALLExecute()
{
    ds::ClientDataSet &l = list();
    l.disableControls();
    try {
        l.close();
        l.setIndexFieldNames(QString());
        Load();
        l.first();
    } catch (...) {
        l.enableControls();
        throw;
    }
    l.enableControls();
    Record_Count();
    RecordCountCheck();
}

void TF_jisseki_syain::RecordCountCheck()
{
    SearchListWindow::RecordCountCheck();
    A_INSERT->setEnabled(false);
}


bool TF_jisseki_syain::OpenEditor(const QString &key, const QString &, QString *savedKey)
{
    // The listed period, not the dialog's texts, which may have changed
    // since (a cancelled dialog) or may not be dates at all.
    if (key.isEmpty() || !openEntry) return false;
    openEntry(key, ListedStart(), ListedEnd());
    if (savedKey) *savedKey = key;
    return true;   // the list is read again in any case
}
