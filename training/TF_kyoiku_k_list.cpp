/*
 * Offers the training plans of one training year, and if wanted one half of it, for picking and
 * for copying. Year and half replace the usual search field: a change in either goes to the base
 * picker's search handler, and addConditions() turns both into query parameters. The copy command
 * opens the plan editor on the current row, then rereads the list and moves to the new plan. The
 * select text and the delete question are also used by the plan list window.
 */
#include "TF_kyoiku_k_list.h"

#include "TDM_db_kyoiku.h"
#include "TF_kyoiku_k_sub.h"

#include "core/TDM_db_list.h"
#include "ui/DateText.h"
#include "ui/DialogParts.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

// The field name is read as Latin-1 and the title as UTF-8, since the titles hold Japanese text.
GridColumn planListColumn(const char *field, const char *title, int width, bool centred)
{
    return {.fieldName = QString::fromLatin1(field), .title = QString::fromUtf8(title), .width = width,
            .titleAlignment = Qt::AlignCenter, .alignment = centred ? Qt::Alignment(Qt::AlignCenter) : Qt::Alignment()};
}

// The training year a new picker shows: this year until August, the next one after.
int pickerYear(const QDate &today) { return today.month() <= 8 ? today.year() : today.year() + 1; }

}

// The left joins keep plans whose affiliation, work category or kind has no matching row; their
// names come back null. The closing WHERE clause lets callers append further terms with AND alone.
QString TF_kyoiku_k_list::selectText()
{
    return u"SELECT K.*, S.SYOZOKU_NAME, G.SYOZOKU_NAME AS G_SYOZOKU_NAME, B.KUBUN_NAME FROM T_KYOIKU_K K"
           " LEFT JOIN T_SYOZOKU S ON S.SYOZOKU_ID = K.SYOZOKU_ID"
           " LEFT JOIN T_G_SYOZOKU G ON G.SYOZOKU_ID = K.G_SYOZOKU_ID"
           " LEFT JOIN T_KOSYU_KUBUN B ON B.KUBUN_ID = K.KUBUN_ID"
           " WHERE K.KEIKAKU_ID IS NOT NULL"_s;
}

QString TF_kyoiku_k_list::deleteQuestionOf(ds::ClientDataSet &list)
{
    // A plan without a date gives an invalid QDate instead of going through a conversion. The
    // question describes the current row, so the list must stand on the plan to be deleted.
    const QVariant date = list.fieldByName(u"KEIKAKU_DATE"_s).value();
    return DateText::format(date.isNull() ? QDate() : date.toDateTime().date()) + u' '
           + list.fieldByName(u"KEIKAKU_NAME"_s).asString() + u" を削除してよろしいですか？"_s;
}

// Both data modules must exist here, as the declaration takes addresses of their datasets. The
// sort pairs lead from a joined name to its id column: the names are not columns of T_KYOIKU_K, so
// the prefix "K." fits the ids and not the names.
TF_kyoiku_k_list::TF_kyoiku_k_list(QWidget *parent)
    : PickerDialog({.formName = u"F_kyoiku_k_list"_s,
                    .caption = u"教育計画リスト"_s,
                    .clientSize = QSize(600, 320),
                    .minimumSize = QSize(580, 200),
                    .list = &DM_db_list->CDS_KYOIKU_K_LIST,
                    .table = u"T_KYOIKU_K"_s,
                    .keyField = u"KEIKAKU_ID"_s,
                    .nameField = u"KEIKAKU_NAME"_s,
                    .keyOrder = true,
                    .loadOnShow = true,
                    .baseQuery = selectText(),
                    .columnPrefix = u"K."_s,
                    .leadingOrder = {u"K.KEIKAKU_DATE, K.SHINNIN, K.KUBUN_ID, K.G_SYOZOKU_ID, K.JIKI"_s, {}},
                    .titleSort = {{u"G_SYOZOKU_NAME"_s, u"G_SYOZOKU_ID"_s},
                                  {u"KUBUN_NAME"_s, u"KUBUN_ID"_s},
                                  {u"SYOZOKU_NAME"_s, u"SYOZOKU_ID"_s}},
                    .columns = {planListColumn("KEIKAKU_NAME", "計画名", 160, false),
                                planListColumn("SHINNIN", "種別", 110, true),
                                planListColumn("KUBUN_NAME", "区分", 80, true),
                                planListColumn("G_SYOZOKU_NAME", "業務区分", 100, true),
                                planListColumn("SYOZOKU_NAME", "所属", 100, true)},
                    .hintNoun = u"教育計画書"_s,
                    .rightAction = u"A_KYOIKU_K"_s,
                    .newEditor = [](QWidget *p) -> EditDialog * { return new TF_kyoiku_k_sub(p); },
                    .oneRow = &DM_db_kyoiku->CDS_KYOIKU_K,
                    .deleteRow = [](const QString &key) { return DM_db_kyoiku->KYOIKU_K_DELETE(key); },
                    .deleteQuestion = &TF_kyoiku_k_list::deleteQuestionOf},
                   parent)
{
    A_INS_COPY = new QAction(style()->standardIcon(QStyle::SP_FileDialogNewFolder), u"複写"_s, this);
    A_INS_COPY->setObjectName(u"A_INS_COPY"_s);
    A_INS_COPY->setShortcut(QKeySequence(Qt::Key_F4));
    // Limits F4 to the time the focus is inside the picker, so it does not compete with F4 in the
    // window behind it.
    A_INS_COPY->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    A_INS_COPY->setToolTip(u"選択している教育計画をコピーして新規作成します。"_s);
    A_INS_COPY->setStatusTip(A_INS_COPY->toolTip());
    A_INS_COPY->setEnabled(false);
    addAction(A_INS_COPY);
    // If the toolbar has fewer than four actions, value(3) gives null and the copy button is added
    // at the end.
    ToolBar1->insertAction(ToolBar1->actions().value(3), A_INS_COPY);
    RxDBGrid1->addAction(A_DELETE);
    RxDBGrid1->addAction(A_INS_COPY);
    connect(A_INS_COPY, &QAction::triggered, this, &TF_kyoiku_k_list::A_INS_COPYExecute);
    // Copy goes with edit: a focused grid with rows.
    connect(A_LOAD, &QAction::changed, this, [this] { A_INS_COPY->setEnabled(A_LOAD->isEnabled()); });

    // "教育期" in place of the search field.
    SE_NENDO = new QSpinBox;
    SE_NENDO->setObjectName(u"SE_NENDO"_s);
    SE_NENDO->setRange(2000, 2100);
    // With the change after August, 2024-08-31 shows 2024 and 2024-09-01 shows 2025.
    SE_NENDO->setValue(pickerYear(QDate::currentDate()));
    Ime::setMode(SE_NENDO, ImeMode::Close);
    CB_HANKI = new QComboBox;
    CB_HANKI->setObjectName(u"CB_HANKI"_s);
    CB_HANKI->addItems({u"前期"_s, u"後期"_s, QString()});
    // Adding items to an empty combo box selects the first one, so the selection is removed here;
    // the picker opens on the whole year.
    CB_HANKI->setCurrentIndex(-1);
    auto *row = new QWidget;
    auto *lay = new QHBoxLayout(row);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->setSpacing(3);
    auto *caption = new QLabel(u"教育期"_s);
    caption->setFixedWidth(60);
    lay->addWidget(caption);
    lay->addWidget(DialogParts::sized(SE_NENDO, 70));
    lay->addWidget(new QLabel(u"年度"_s));
    lay->addWidget(DialogParts::sized(CB_HANKI, 70));
    lay->addStretch();
    addFilterRow(row);
    E_ID->hide();
    // Connected after the starting values are set, so that filling the two boxes does not trigger
    // a search during construction.
    connect(SE_NENDO, &QSpinBox::valueChanged, this, &PickerDialog::E_IDChange);
    connect(CB_HANKI, &QComboBox::currentIndexChanged, this, &PickerDialog::E_IDChange);
}

void TF_kyoiku_k_list::addConditions(QStringList &where, QVariantMap &params)
{
    where << u"K.NENDO = :NENDO"_s;
    params.insert(u"NENDO"_s, SE_NENDO->value());
    // No selection and the blank third entry both give empty text and leave the half out of the
    // query.
    if (CB_HANKI->currentText().isEmpty()) return;
    where << u"K.HANKI = :HANKI"_s;
    // The stored half counts from 1: 前期 at index 0 gives 1, 後期 at index 1 gives 2. The blank entry
    // at index 2 has already returned above, so 3 is not sent.
    params.insert(u"HANKI"_s, CB_HANKI->currentIndex() + 1);
}

void TF_kyoiku_k_list::Choose()
{
    // An empty list has nothing to read into a record.
    if (!list().isActive() || list().isEmpty()) return;
    PickerDialog::Choose();
}

void TF_kyoiku_k_list::A_INS_COPYExecute()
{
    if (!list().isActive() || list().isEmpty()) return;
    // The right is asked for here because copying opens the plan editor directly. It is the same
    // right that the picker's declaration names.
    if (!MainLink::mayOpen(declaration().rightAction)) {
        Msg::Warning(noRightText(), this);
        return;
    }
    // The editor uses the shared one-plan dataset, so copying is refused while another editor
    // holds it.
    if (EditDialog::isOpenFor(DM_db_kyoiku->CDS_KYOIKU_K)) {
        Msg::Warning(editorOpenText(), this);
        return;
    }
    Hourglass wait;
    TF_kyoiku_k_sub editor(this);
    editor.SetKeikakuId(QString());
    editor.SetCopyFlg(true);
    editor.SetCopyDataSet(&list());
    editor.SetMode(EditDialog::Mode::New);
    // The hourglass covers building and filling the editor; it ends before the dialog opens so
    // that the user gets a normal cursor.
    wait.restore();
    Msg::Exec(&editor);
    if (editor.CommitFlg()) {
        // The new key is known only after saving, so it comes from the editor's dataset. It is
        // read before the list is reopened and serves to find the plan in it.
        const QString key = DM_db_kyoiku->CDS_KYOIKU_K.fieldByName(u"KEIKAKU_ID"_s).asString();
        LIST_OPEN(QString());
        list().locate(u"KEIKAKU_ID"_s, key);
    }
    Record_Count();
    RecordCountCheck();
    // Copy and edit are enabled while the grid has the focus, so it is given back after the
    // dialog.
    RxDBGrid1->setFocus();
}

bool TF_kyoiku_k_list::eventFilter(QObject *o, QEvent *e)
{
    // Up on the first row goes to the half list before the grid.
    if (o == RxDBGrid1 && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Up
        && (!list().isActive() || list().recNo() <= 1)) {
        // With a closed list, or on row 1 or before, there is no row above to move to. Returning
        // true keeps the key from the grid; on later rows Up goes on to the base class.
        CB_HANKI->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    return PickerDialog::eventFilter(o, e);
}

#include "moc_TF_kyoiku_k_list.cpp"
