#include "TF_kanseihyo_sql.h"

#include "KanseihyoCells.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "masters/TF_c_syozoku_list.h"
#include "masters/TF_cust_list.h"
#include "masters/TF_g_syozoku_list.h"
#include "masters/TF_kanseikan_list.h"
#include "platform/Registry.h"
#include "ui/DateBox.h"
#include "ui/DateText.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString S(const char *s) { return QString::fromUtf8(s); }
const QString FormName = QStringLiteral("F_kanseihyo_sql");

ConditionCodeDeclaration codes(ds::ClientDataSet *(*copy)(), const char *key, const char *code, const char *name,
                               std::function<std::unique_ptr<PickerDialog>(QWidget *)> picker)
{
    return {.copy = copy, .keyField = QString::fromLatin1(key), .codeField = QString::fromLatin1(code),
            .nameField = QString::fromLatin1(name), .picker = std::move(picker)};
}

ConditionDialogDeclaration sheetConditions()
{
    using K = ConditionKind;
    const QStringList ops = {ConditionOp::Is, ConditionOp::IsNot};
    return {
        .formName = FormName,
        .caption = S("管制表抽出条件"),
        .prompt = S("管制表を作成する条件を指定してください。"),
        .rows = {
            {.label = S("管制担当者"), .kind = K::Text, .column = QStringLiteral("G.KANSEIKAN"), .operators = ops,
             .valueName = QStringLiteral("E_KANSEIKAN"), .param = QStringLiteral("KANSEIKAN"), .maxLength = 10,
             .upperCase = true, .ime = ImeMode::Open,
             .codes = {.nameField = QStringLiteral("KANSEIKAN"),
                       .picker = [](QWidget *p) -> std::unique_ptr<PickerDialog> {
                           return std::make_unique<TF_kanseikan_list>(p);
                       }},
             .hint = S("使用する条件を選択します。")},
            {.label = S("業務区分"), .kind = K::Code, .column = QStringLiteral("G.G_SYOZOKU_ID"), .operators = ops,
             .valueName = QStringLiteral("E_G_SYOZOKU_CD"), .param = QStringLiteral("G_SYOZOKU_ID"), .maxLength = 10,
             .upperCase = true, .blank = ConditionBlank::Null,
             .codes = codes([] { return DM_db_lookup ? static_cast<ds::ClientDataSet *>(&DM_db_lookup->CDS_T_G_SYOZOKU) : nullptr; },
                            "SYOZOKU_ID", "SYOZOKU_CD", "SYOZOKU_NAME",
                            [](QWidget *p) -> std::unique_ptr<PickerDialog> { return std::make_unique<TF_g_syozoku_list>(p); }),
             .hint = S("使用する条件を選択します。")},
            {.label = S("契約先区分"), .kind = K::Code, .column = QStringLiteral("G.SYOZOKU_ID"), .operators = ops,
             .valueName = QStringLiteral("E_C_SYOZOKU_CD"), .param = QStringLiteral("SYOZOKU_ID"), .maxLength = 10,
             .upperCase = true, .blank = ConditionBlank::Null,
             .codes = codes([] { return DM_db_lookup ? static_cast<ds::ClientDataSet *>(&DM_db_lookup->CDS_T_C_SYOZOKU) : nullptr; },
                            "SYOZOKU_ID", "SYOZOKU_CD", "SYOZOKU_NAME",
                            [](QWidget *p) -> std::unique_ptr<PickerDialog> { return std::make_unique<TF_c_syozoku_list>(p); }),
             .hint = S("使用する条件を選択します。")},
            {.label = S("契約先"), .kind = K::Code, .column = QStringLiteral("G.CUST_ID"), .operators = ops,
             .valueName = QStringLiteral("E_CUST_CD"), .param = QStringLiteral("CUST_ID"), .maxLength = 10,
             .upperCase = true, .blank = ConditionBlank::Null,
             .codes = codes([] { return DM_db_lookup ? static_cast<ds::ClientDataSet *>(&DM_db_lookup->CDS_T_CUSTMOR) : nullptr; },
                            "CUST_ID", "CUST_CD", "CUST_NAME",
                            [](QWidget *p) -> std::unique_ptr<PickerDialog> { return std::make_unique<TF_cust_list>(p); }),
             .hint = S("使用する条件を選択します。")},
        },
    };
}

QDate baseDay()
{
    const MainSettings &m = MainLink::settings();
    return m.SampleFlg ? m.SampleDate : QDate::currentDate();
}

}

TF_kanseihyo_sql::TF_kanseihyo_sql(QWidget *parent) : ConditionDialog(sheetConditions(), parent)
{
    const char *useNames[] = {"CheckBox3", "CheckBox1", "CheckBox2", "CheckBox4"};
    const char *opNames[] = {"CB3", "CB1", "CB2", "CB4"};
    for (int i = 0; i < rowCount(); ++i) {
        row(i).use->setObjectName(QString::fromLatin1(useNames[i]));
        row(i).use->setToolTip(S("使用する条件を選択します。"));
        if (row(i).op) {
            row(i).op->setObjectName(QString::fromLatin1(opNames[i]));
            row(i).op->setToolTip(S("条件の適用方法を選択します。"));
        }
    }
    QString word = DM_db_m ? DM_db_m->siteWord() : QString();
    if (word.isEmpty()) word = S("業務");

    // The period, always used.
    E_S_DATE = new DateBox(S("開始日"));
    E_S_DATE->setObjectName(QStringLiteral("E_S_DATE"));
    E_E_DATE = new DateBox(S("終了日"));
    E_E_DATE->setObjectName(QStringLiteral("E_E_DATE"));
    for (DateBox *b : {E_S_DATE, E_E_DATE}) {
        b->setAlignment(Qt::AlignCenter);
        b->setFixedWidth(110);
        Ime::setMode(b, ImeMode::Close);
    }
    BB_WEEK = new QPushButton(S("今週(&W)"));
    BB_WEEK->setObjectName(QStringLiteral("BB_WEEK"));
    BB_WEEK->setToolTip(S("日付を今週に設定します。"));
    BB_WEEK->setAutoDefault(false);
    connect(BB_WEEK, &QPushButton::clicked, this, &TF_kanseihyo_sql::A_WEEKExecute);
    auto *period = new QHBoxLayout;
    auto *caption = new QLabel(S("日付"));
    caption->setObjectName(QStringLiteral("LMDSimplePanel1"));
    caption->setAlignment(Qt::AlignCenter);
    caption->setFixedSize(100, 22);
    caption->setStyleSheet(QStringLiteral("QLabel { border: 1px solid #a0a0a4; background: qlineargradient(x1:0, y1:0,"
                                          " x2:0, y2:1, stop:0 #808080, stop:1 #4d4d4d); color: white; }"));
    period->addSpacing(22);
    period->addWidget(caption);
    period->addWidget(E_S_DATE);
    period->addWidget(new QLabel(S("～")));
    period->addWidget(E_E_DATE);
    period->addWidget(BB_WEEK);
    period->addStretch(1);

    CB_GAI = new QCheckBox(S("契約期間外で非稼動の") + word + S("も表示(&A)"));
    CB_GAI->setObjectName(QStringLiteral("CB_GAI"));
    GB_VIEW = new QGroupBox(S(" セルに表示する項目 "));
    GB_VIEW->setObjectName(QStringLiteral("GB_VIEW"));
    CB_YOTEI = new QCheckBox(S("勤務情報(&B)"));
    CB_YOTEI->setObjectName(QStringLiteral("CB_YOTEI"));
    CB_JIKAN = new QCheckBox(S("上番・下番時刻(&C)"));
    CB_JIKAN->setObjectName(QStringLiteral("CB_JIKAN"));
    CB_BIKOU = new QCheckBox(S("備考(&D)"));
    CB_BIKOU->setObjectName(QStringLiteral("CB_BIKOU"));
    CB_VIEW_SYAIN_SU = new QComboBox;
    CB_VIEW_SYAIN_SU->setObjectName(QStringLiteral("CB_VIEW_SYAIN_SU"));
    CB_VIEW_SYAIN_SU->addItems({S("2人"), S("4人"), S("6人"), S("全員")});
    auto *view = new QHBoxLayout(GB_VIEW);
    view->addWidget(CB_YOTEI);
    view->addWidget(CB_JIKAN);
    view->addWidget(CB_BIKOU);
    view->addSpacing(12);
    view->addWidget(new QLabel(S("隊員の表示数(&D)")));
    view->addWidget(CB_VIEW_SYAIN_SU);
    view->addStretch(1);

    auto *lay = qobject_cast<QVBoxLayout *>(layout());
    lay->insertLayout(1, period);
    // After the condition rows: the contract box and the display group.
    lay->insertWidget(3, CB_GAI);
    lay->insertWidget(4, GB_VIEW);
    setTabOrder(E_E_DATE, BB_WEEK);

    const QDate base = baseDay();
    E_S_DATE->setText(DateText::format(QDate(base.year(), base.month(), 1)));
    E_E_DATE->setText(DateText::format(QDate(base.year(), base.month(), base.daysInMonth())));

    const Registry reg(MainLink::settingsKey(FormName));
    for (QCheckBox *b : {CB_GAI, CB_YOTEI, CB_JIKAN, CB_BIKOU})
        b->setChecked(reg.ReadString(b->objectName()) != QLatin1String("False"));
    const int index = reg.ReadInteger(QStringLiteral("CB_VIEW_SYAIN_SU"), 3);
    CB_VIEW_SYAIN_SU->setCurrentIndex(index >= 0 && index < 4 ? index : 3);

    // The period is checked before the rows; F4 opens its calendars too.
    disconnect(A_COMMIT, &QAction::triggered, this, &ConditionDialog::A_COMMITExecute);
    connect(A_COMMIT, &QAction::triggered, this, &TF_kanseihyo_sql::Commit);
    disconnect(A_LIST, &QAction::triggered, this, &ConditionDialog::A_LISTExecute);
    connect(A_LIST, &QAction::triggered, this, &TF_kanseihyo_sql::OpenDateList);
}

TF_kanseihyo_sql::~TF_kanseihyo_sql()
{
    Registry reg(MainLink::settingsKey(FormName));
    for (QCheckBox *b : {CB_GAI, CB_YOTEI, CB_JIKAN, CB_BIKOU}) reg.WriteBool(b->objectName(), b->isChecked());
    reg.WriteInteger(QStringLiteral("CB_VIEW_SYAIN_SU"), CB_VIEW_SYAIN_SU->currentIndex());
}

QDate TF_kanseihyo_sql::StartDate() const { return DateText::parse(E_S_DATE->text()); }
QDate TF_kanseihyo_sql::EndDate() const { return DateText::parse(E_E_DATE->text()); }

int TF_kanseihyo_sql::ViewSyainSu() const
{
    const QString t = CB_VIEW_SYAIN_SU->currentText();
    if (t == S("2人")) return 2;
    if (t == S("4人")) return 4;
    if (t == S("6人")) return 6;
    return 1000;
}

void TF_kanseihyo_sql::A_WEEKExecute() { SetWeekOf(QDate::currentDate()); }

void TF_kanseihyo_sql::SetWeekOf(const QDate &day)
{
    const auto [from, to] = kanseihyo::thisWeek(day);
    E_S_DATE->setText(DateText::format(from));
    E_E_DATE->setText(DateText::format(to));
}

void TF_kanseihyo_sql::Commit()
{
    for (DateBox *b : {E_S_DATE, E_E_DATE}) {
        b->setText(DateText::normalised(b->text()));
        if (!DateText::parse(b->text()).isValid()) {
            b->setFocus(Qt::OtherFocusReason);
            Msg::Warning(dateErrorText(), this);
            return;
        }
    }
    A_COMMITExecute();
}

void TF_kanseihyo_sql::OpenDateList()
{
    QWidget *f = QApplication::focusWidget();
    if (f == E_S_DATE) E_S_DATE->OpenCalendar();
    else if (f == E_E_DATE) E_E_DATE->OpenCalendar();
    else A_LISTExecute();
}
