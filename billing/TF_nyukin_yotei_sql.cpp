/*
 * Builds the dialog that asks which expected payments to extract: a month, a closing day, one
 * client category condition and a check box for leaving out clients with no figures. The month
 * boxes and the category row come from the declaration handed to the base class, and the
 * constructor then adds the closing day and the check box by hand. The dialog starts on the month
 * of the reference day with 末日 as the closing day.
 */
#include "TF_nyukin_yotei_sql.h"

#include "core/TDM_db_lookup.h"
#include "masters/MasterReferences.h"
#include "masters/TF_c_syozoku_list.h"
#include "results/ResultsConditionDialog.h"
#include "ui/CaptionPanel.h"
#include "ui/ConditionRows.h"
#include "ui/Messages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

QPointer<TF_nyukin_yotei_sql> F_nyukin_yotei_sql;

namespace {

ConditionDialogDeclaration yoteiSqlDeclaration()
{
    return {
        .formName = u"F_nyukin_yotei_sql"_s,
        .caption = u"入金予定抽出条件"_s,
        .prompt = u"入金予定を抽出する条件を指定してください。"_s,
        .rows = {{.label = u"契約先区分"_s, .kind = ConditionKind::Code, .column = u"SYOZOKU_ID"_s,
                  .operators = {ConditionOp::Is, ConditionOp::IsNot}, .valueName = u"E_C_SYOZOKU_CD"_s,
                  .maxLength = 10, .upperCase = true, .ime = ImeMode::Close, .blank = ConditionBlank::Null,
                  .codes = ConditionRows::codes(references::codeTable(u"T_C_SYOZOKU"_s))}},
        .period = {.kind = ConditionPeriodDeclaration::Kind::Month,
                   .caption = u"集計月"_s,
                   .name = u"P_MONTH"_s,
                   .boxNames = {u"E_Y"_s, u"E_M"_s},
                   .refusal = TF_nyukin_yotei_sql::badMonthText()},
    };
}

}

QString TF_nyukin_yotei_sql::badMonthText() { return u"集計年月が不正です。"_s; }

TF_nyukin_yotei_sql::TF_nyukin_yotei_sql(QWidget *parent) : ConditionDialog(yoteiSqlDeclaration(), parent)
{
    // The first living instance is the published one; being a QPointer, the global turns null by
    // itself when that dialog is destroyed.
    if (!F_nyukin_yotei_sql) F_nyukin_yotei_sql = this;
    // The boxes follow the order of boxNames, year then month, and the unchecked casts rely on a
    // Month period being made of spin boxes.
    E_Y = static_cast<QSpinBox *>(periodBox(0));
    E_M = static_cast<QSpinBox *>(periodBox(1));
    const QDate today = ResultsConditionDialog::referenceDay();
    E_Y->setValue(today.year());
    E_M->setValue(today.month());
    CB_SHIMEBI = new QComboBox;
    CB_SHIMEBI->setObjectName(u"CB_SHIMEBI"_s);
    for (int d = 1; d <= 31; ++d) CB_SHIMEBI->addItem(QString::number(d));
    CB_SHIMEBI->addItem(u"末日"_s);
    CB_SHIMEBI->setCurrentText(u"末日"_s);
    CB_SHIMEBI->setFixedWidth(70);
    auto *closing = new CaptionPanel(u"締め日"_s);
    closing->setFixedSize(declaration().captionWidth, 22);
    addToPeriod(closing, 12);
    addToPeriod(CB_SHIMEBI);
    CB_ZAN = new QCheckBox(u"売上・入金・残高のない契約先は表示しない(&M)"_s);
    CB_ZAN->setObjectName(u"CB_ZAN"_s);
    CB_ZAN->setChecked(true);
    // Position 3 counts the items the base class has already laid out, so a change to its layout
    // moves this check box.
    if (auto *v = qobject_cast<QVBoxLayout *>(layout())) v->insertWidget(3, CB_ZAN);
    row(CategoryRow).use->setToolTip(u"使用する条件を選択します。"_s);
    row(CategoryRow).op->setToolTip(u"条件の適用方法を選択します。"_s);
    setTabOrder(E_M, CB_SHIMEBI);
}

#include "moc_TF_nyukin_yotei_sql.cpp"
