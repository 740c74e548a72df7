/*
 * Shared behaviour of the master edit dialogs and pickers. The constructor sets up the code field,
 * its checks and the key rule; derived dialogs then add fields through codeWithName and memo,
 * which also register them. showNames walks the registered name boxes whenever the dataset signals
 * a change, and beforeStore walks the registered memos to trim them.
 */
#include "MasterDialogs.h"

#include "core/TDM_db_m.h"
#include "ui/DbTextControls.h"

#include <QComboBox>
#include <QLineEdit>

namespace masterparts {

// Only whole CR LF pairs go: "a\r\n\r\n" becomes "a", while a lone "\n" at the end stays.
QString withoutTrailingLineBreaks(const QString &text)
{
    QString t = text;
    while (t.endsWith(QLatin1String("\r\n"))) t.chop(2);
    return t;
}

// The dataSet of the declaration is dereferenced for the base class, so it must not be null.
MasterEditDialog::MasterEditDialog(const MasterDeclaration &d, QWidget *parent)
    : EditDialog(*d.dataSet, d.keyField, parent)
{
    setObjectName(d.formName);
    setWindowTitle(d.caption);
    DBE_CD = codeEdit(d.codeField, d.codeHint);
    DBE_CD->setObjectName(QStringLiteral("DBE_CD"));
    rows().add(QStringLiteral("コードNo"), fit(DBE_CD, 100));
    // Copied because the key rule runs at later saves, when the declaration may no longer exist.
    const QString procedure = d.keyProcedure;
    setKeyRule([procedure] { return DM_db_m->NEXT_MAX_KEY(procedure); }, KeyDrawn::AtEverySave);
    setNumbering(DBE_CD, d.table, d.codeField);
    checkRequired(d.codeField, QStringLiteral("コードNoを入力して下さい。"), DBE_CD);
    checkUnique({d.table, d.codeField, d.codeField, d.codeField, [this] { return Cd(); },
                 [](const QString &v) { return QStringLiteral("No： ") + v + QStringLiteral(" はすでに登録されています。"); },
                 DBE_CD});
    trimOnSave({d.codeField});
    setMinimumSize(d.size);
    keepSize(d.size);

    ds::ClientDataSet &data = dataSet();
    connect(&data, &ds::ClientDataSet::reset, this, &MasterEditDialog::showNames);
    connect(&data, &ds::ClientDataSet::rowChanged, this, &MasterEditDialog::showNames);
    connect(&data, &ds::ClientDataSet::currentChanged, this, &MasterEditDialog::showNames);
}

// The base closes the dataset after this part is gone: no more names to show.
MasterEditDialog::~MasterEditDialog()
{
    disconnect(&dataSet(), nullptr, this, nullptr);
}

// Registers the name box with its field, which is what makes showNames refresh it. nameBoxOut is
// written unconditionally and must not be null.
DBComboEdit *MasterEditDialog::codeWithName(const QString &field, const QString &nameField, QAction *action,
                                            const QString &hint, QLineEdit **nameBoxOut)
{
    DBComboEdit *e = buttonEdit(field, action, hint);
    e->setObjectName(QStringLiteral("DBE_") + field);
    QLineEdit *name = nameBox(QStringLiteral("DBE_") + nameField);
    m_names << qMakePair(name, nameField);
    *nameBoxOut = name;
    return e;
}

// Recording the field in m_memos is what makes beforeStore trim it.
DBMemo *MasterEditDialog::memo(const QString &field, ImeMode ime, const QString &hint, int height)
{
    auto *m = new DBMemo(dataSet(), field);
    m->setObjectName(QStringLiteral("DBM_") + field);
    m->setToolTip(hint);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m->setFixedHeight(height);
    Ime::setMode(m, ime);
    m_memos << field;
    return m;
}

QString MasterEditDialog::text(const QString &field) const
{
    // A closed dataset, an unknown field and a null value all give an empty text, so showNames can
    // run at any time and clears the boxes.
    const ds::Field *f = dataSet().isActive() ? dataSet().findField(field) : nullptr;
    return f && !f->isNull() ? f->asString() : QString();
}

void MasterEditDialog::showNames()
{
    for (const auto &[box, field] : m_names) box->setText(text(field));
}

void MasterEditDialog::afterDataSetOpen()
{
    showNames();
}

void MasterEditDialog::beforeStore()
{
    ds::ClientDataSet &d = dataSet();
    for (const QString &field : m_memos) {
        const QString t = text(field);
        const QString kept = withoutTrailingLineBreaks(t);
        // An unchanged memo is skipped so that it doesn't put the dataset into edit mode by
        // itself.
        if (kept == t) continue;
        // A row already being edited or inserted keeps its state; edit is needed only from Browse.
        if (d.state() == ds::DataSetState::Browse) d.edit();
        // A memo made up only of line breaks is stored as null, not as an empty string.
        d.fieldByName(field).setValue(kept.isEmpty() ? QVariant() : QVariant(kept));
    }
}

MasterPicker::MasterPicker(PickerDeclaration declaration, QWidget *parent)
    : PickerDialog(std::move(declaration), parent)
{
    E_ID->hide();
    CB_COL->hide();
}

void MasterPicker::Choose()
{
    // The base choice is reached only with an open list that has rows.
    if (!list().isActive() || list().isEmpty()) return;
    PickerDialog::Choose();
}

}

#include "moc_MasterDialogs.cpp"
