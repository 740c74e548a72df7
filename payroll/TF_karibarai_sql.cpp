/*
 * Asks for the conditions that select advances and turns them into SQL terms and values. The
 * declaration describes the rows; the constructor fills in the defaults and builds the pay month
 * row's year and month boxes by hand. acceptConditions checks the dates and the pay month,
 * KaribaraiConditions adds the year and month to what the base dialog gathers, and PeriodText
 * words the date range for the list. SetBreakdown fills the same boxes from code in place of the
 * user.
 */
#include "TF_karibarai_sql.h"

#include "TDM_db_kyuyo.h"
#include "TF_kyuyo_sql.h"

#include "core/TDM_db_lookup.h"
#include "masters/MasterReferences.h"
#include "ui/CaptionPanel.h"
#include "ui/ConditionRows.h"
#include "ui/DateText.h"
#include "ui/Messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

using namespace Qt::StringLiterals;

QPointer<TF_karibarai_sql> F_karibarai_sql;

namespace {

// The options of a code row on the advance's own column; a code that
// matches nothing compares the empty key.
ConditionRowDeclaration advanceCodeOptions(const QString &label)
{
    // Shared by the department and guard rows, so both offer the same operators and treat an
    // unmatched code alike.
    return {.label = label, .operators = {ConditionOp::Is, ConditionOp::IsNot}, .maxLength = 10, .upperCase = true,
            .ime = ImeMode::Close, .blank = ConditionBlank::Null};
}

ConditionDialogDeclaration karibaraiSqlDeclaration()
{
    // The row constants used below (DateRow, SeisanRow, PayMonthRow and so on) stand for positions
    // in this list, so inserting or moving a row means changing them too. The pay month row's SQL
    // names two parameters whose values KaribaraiConditions supplies.
    return {
        .formName = u"F_karibarai_sql"_s,
        .caption = u"前払金抽出条件"_s,
        .prompt = u"前払金を抽出する条件を指定してください。"_s,
        .rows = {
            {.label = u"日付"_s, .kind = ConditionKind::DateRange, .column = u"K.KARI_DATE"_s,
             .valueName = u"E_S_DATE"_s, .secondName = u"E_E_DATE"_s, .reversible = true,
             .calendarCaption = u"開始日"_s, .calendarCaption2 = u"終了日"_s},
            TF_karibarai_sql::syozokuRow(),
            TF_karibarai_sql::syainRow(),
            // "未清算", like no choice, selects the open advances.
            {.label = u"給与清算"_s, .kind = ConditionKind::Choice, .column = u"K.SEISAN_FLG"_s,
             .operators = {ConditionOp::Is}, .valueName = u"CB4"_s,
             .items = {TDM_db_kyuyo::Settled, u"未清算"_s}, .blank = ConditionBlank::Null,
             .blankText = u"未清算"_s},
            // Its year and month boxes are the dialog's own.
            {.label = u"給与年月"_s, .kind = ConditionKind::Flag,
             .sql = u"K.KYUYO_Y = :KYUYO_Y AND K.KYUYO_M = :KYUYO_M"_s},
            {.label = u"給与No"_s, .kind = ConditionKind::Text, .column = u"K.KYUYO_NO"_s,
             .operators = {ConditionOp::Is}, .valueName = u"E_KYUYO_NO"_s, .maxLength = 10, .upperCase = true,
             .ime = ImeMode::Close},
            {.label = u"給与支給日"_s, .kind = ConditionKind::Date, .column = u"K.HAKKO_DATE"_s,
             .operators = {ConditionOp::Is}, .valueName = u"E_SHIKYUBI"_s},
        },
    };
}

QSpinBox *karibaraiSpin(const char *name, int low, int high, int value, int width)
{
    auto *spin = new QSpinBox;
    spin->setObjectName(QString::fromLatin1(name));
    // The range must be set before the value, since a spin box clamps its value to the current
    // range: with Qt's default of 0 to 99, a value of 2000 would end up as 99.
    spin->setRange(low, high);
    spin->setValue(value);
    spin->setFixedSize(width, 22);
    return spin;
}

}

ConditionRowDeclaration TF_karibarai_sql::syozokuRow()
{
    return ConditionRows::code(references::codeTable(u"T_SYOZOKU"_s), u"K.SYOZOKU_ID"_s, u"E_SYOZOKU_CD"_s,
                               advanceCodeOptions(u"隊員所属"_s));
}

ConditionRowDeclaration TF_karibarai_sql::syainRow()
{
    return ConditionRows::code(references::guard(), u"K.SYAIN_ID"_s, u"E_SYAIN_CD"_s, advanceCodeOptions(u"隊員"_s));
}

QString TF_karibarai_sql::badMonthText() { return TF_kyuyo_sql::badMonthText(); }

TF_karibarai_sql::TF_karibarai_sql(QWidget *parent) : ConditionDialog(karibaraiSqlDeclaration(), parent)
{
    if (!F_karibarai_sql) F_karibarai_sql = this;
    const QDate today = TF_kyuyo_sql::workingDate();
    // The default period is the whole month of the working date: for 10 February 2024 it runs from
    // the 1st to the 29th, as daysInMonth accounts for leap years.
    row(DateRow).edit->setText(DateText::format(QDate(today.year(), today.month(), 1)));
    row(DateRow).edit2->setText(DateText::format(QDate(today.year(), today.month(), today.daysInMonth())));
    SetUsed(DateRow, true);
    // Index -1 leaves nothing chosen, whichever item the filled box had as current.
    row(SeisanRow).choice->setCurrentIndex(-1);
    // The rows that compare exactly have no operator to choose.
    for (int i : {int(SeisanRow), int(KyuyoNoRow), int(PayDayRow)}) {
        row(i).op->setObjectName(row(i).op->objectName() + u"_OP"_s);
        // The operator boxes are hidden and not deleted, so the rows' op pointers stay valid.
        row(i).op->hide();
    }

    // The pay month row: its box, its caption and the year and month.
    E_Y = karibaraiSpin("E_Y", 1900, 2100, 2000, 70);
    E_M = karibaraiSpin("E_M", 1, 12, 12, 50);
    QCheckBox *use = row(PayMonthRow).use;
    // The dialog may hold several grids; the one containing the row's tick box is the one to
    // rebuild. The box is taken out and put back in column 0 without its text, because the caption
    // panel in column 1 now shows it. E_Y and E_M are created without a parent and get one when
    // their layout joins the grid.
    for (QGridLayout *grid : findChildren<QGridLayout *>()) {
        if (grid->indexOf(use) < 0) continue;
        grid->removeWidget(use);
        use->setText(QString());
        grid->addWidget(use, PayMonthRow, 0);
        auto *caption = new CaptionPanel(u"給与年月"_s);
        caption->setFixedWidth(declaration().captionWidth);
        grid->addWidget(caption, PayMonthRow, 1);
        auto *box = new QHBoxLayout;
        box->setSpacing(3);
        box->addWidget(E_Y);
        box->addWidget(new QLabel(u"年"_s));
        box->addWidget(E_M);
        box->addWidget(new QLabel(u"月"_s));
        box->addStretch(1);
        grid->addLayout(box, PayMonthRow, 2);
        break;
    }
    // The year and month can be edited only while the row is ticked. Focus moves to the year only
    // in a visible dialog, so ticking the row from code beforehand does not disturb it.
    auto follow = [this](bool on) {
        E_Y->setEnabled(on);
        E_M->setEnabled(on);
        if (on && isVisible()) E_Y->setFocus(Qt::OtherFocusReason);
    };
    connect(use, &QCheckBox::toggled, this, follow);
    // The toggled signal comes only with a change, so the initial unticked state has to be applied
    // by hand.
    follow(false);
}

SqlConditions TF_karibarai_sql::KaribaraiConditions() const
{
    SqlConditions c = Conditions();
    // A flag row has no value of its own, so its two parameters are added here, and only when the
    // row is used. With 2024 and 3 in the boxes, the term compares KYUYO_Y with 2024 and KYUYO_M
    // with 3.
    if (isUsed(PayMonthRow)) {
        c.params.insert(u"KYUYO_Y"_s, E_Y->value());
        c.params.insert(u"KYUYO_M"_s, E_M->value());
    }
    return c;
}

QString TF_karibarai_sql::PeriodText() const
{
    // Without a date condition the period text is empty; otherwise it repeats the two boxes as
    // they stand, such as 【2024/04/01～2024/04/30】.
    if (!isUsed(DateRow)) return {};
    return u"【"_s + row(DateRow).edit->text() + u"～"_s + row(DateRow).edit2->text() + u"】"_s;
}

void TF_karibarai_sql::SetBreakdown(const QString &syainCd, const QString &cutOffText)
{
    // The values go into the rows' own boxes, so PeriodText shows them just as it shows typed
    // ones.
    SetUsed(SyainRow, true);
    row(SyainRow).edit->setText(syainCd);
    row(DateRow).edit->setText(u"2000/01/01"_s);
    row(DateRow).edit2->setText(cutOffText);
}

bool TF_karibarai_sql::acceptConditions()
{
    // The dates first, then the pay month (the pay day follows with the rows' checks).
    if (isUsed(DateRow)) {
        // The start date is tested before the end date, and only the first bad one gets the focus
        // and the message.
        for (QLineEdit *e : {row(DateRow).edit, row(DateRow).edit2}) {
            if (DateText::parse(e->text()).isValid()) continue;
            e->setFocus(Qt::OtherFocusReason);
            Msg::Warning(dateErrorText(), this);
            return false;
        }
    }
    // Day 1 exists in every month, so the test depends on the year and month alone.
    if (isUsed(PayMonthRow) && !QDate(E_Y->value(), E_M->value(), 1).isValid()) {
        E_Y->setFocus(Qt::OtherFocusReason);
        Msg::Warning(badMonthText(), this);
        return false;
    }
    return true;
}

#include "moc_TF_karibarai_sql.cpp"
