/*
 * Builds an edit dialog for a code table from a declaration and the table's entry in codes. The
 * constructor creates the code and name edits, then the declared extra fields, and last registers
 * the checks, trimming and key rule that EditDialog works with. Whether the entry has a code field
 * decides between the coded and the text-only form, and DBE_CD carries that choice to isCoded().
 */
#include "CodeEditDialog.h"

#include "core/CodeTables.h"
#include "core/TDM_db_m.h"
#include "ui/CaptionPanel.h"

#include <QBoxLayout>
#include <QGridLayout>

namespace {
constexpr int kCaptionWidth = 100;
constexpr int kRowHeight = 22;

// Called while the base class is being constructed, so DM_db_m must exist before a dialog is
// created.
ds::ClientDataSet &dataSetOf(const CodeDialogDeclaration &decl)
{
    return DM_db_m->codeTableDataSet(decl.table);
}
}

CodeEditDialog::CodeEditDialog(const CodeDialogDeclaration &decl, QWidget *parent)
    : EditDialog(dataSetOf(decl), codes::table(decl.table).keyField, parent)
{
    const codes::Table &t = codes::table(decl.table);
    setWindowTitle(decl.caption);
    setClientSize(decl.clientSize);
    // What is left beside the caption: a client width of 307 gives 307 - 100 - 2 - 8 = 197.
    const int fieldWidth = decl.clientSize.width() - kCaptionWidth - 2 - 8;
    auto fit = [](QWidget *w, int width) {
        w->setFixedSize(width, kRowHeight);
        return w;
    };

    // Without a code field DBE_CD stays null, which makes isCoded() false and selects the
    // text-only checks below.
    if (!t.codeField.isEmpty()) {
        DBE_CD = codeEdit(t.codeField, QStringLiteral("この%1のコード番号を入力します。　[F4]キーで自動採番します。")
                                           .arg(decl.hintWord));
        rows().add(QStringLiteral("コードNo"), fit(DBE_CD, 96));
    }
    DBE_NAME = edit(t.nameField, ImeMode::Open,
                    decl.nameHint.isEmpty() ? decl.nameLabel + QStringLiteral("を入力します。") : decl.nameHint);
    DBE_NAME->setObjectName(QStringLiteral("DBE_NAME"));
    rows().add(decl.nameLabel, fit(DBE_NAME, fieldWidth));

    for (const CodeDialogFieldDeclaration &f : decl.fields) {
        QWidget *w = nullptr;
        switch (f.kind) {
        case CodeDialogFieldDeclaration::Remark:
            w = fit(edit(f.field, ImeMode::Open, f.hint), fieldWidth);
            break;
        case CodeDialogFieldDeclaration::Price: {
            auto *e = edit(f.field, ImeMode::Close, f.hint);
            e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            w = fit(e, 96);
            break;
        }
        case CodeDialogFieldDeclaration::Words:
            w = fit(wordList(f.field, f.words, f.hint), 96);
            break;
        }
        rows().add(f.label, w);
    }

    const QString nameField = t.nameField;
    // The two forms except the dialog's own row from the duplicate checks by different columns: a
    // coded table by its code column and Cd(), a text-only table by its key column and Id(). With
    // the wrong pair, saving an unchanged row could be reported as a duplicate of itself.
    if (isCoded()) {
        const QString codeField = t.codeField;
        checkRequired(codeField, QStringLiteral("コードNoを入力して下さい。"), DBE_CD);
        checkRequired(nameField, decl.nameMessage, DBE_NAME);
        checkUnique({t.table, codeField, codeField, codeField, [this] { return Cd(); },
                     [](const QString &v) { return QStringLiteral("No： ") + v + QStringLiteral(" はすでに登録されています。"); },
                     DBE_CD});
        checkUnique({t.table, nameField, nameField, codeField, [this] { return Cd(); },
                     [](const QString &v) { return v + QStringLiteral(" はすでに登録されています。"); }, DBE_NAME});
        trimOnSave({codeField, nameField});
        setNumbering(DBE_CD, t.table, codeField);
    } else {
        checkRequired(nameField, decl.nameMessage, DBE_NAME);
        checkUnique({t.table, nameField, nameField, t.keyField, [this] { return Id(); },
                     [](const QString &v) { return v + QStringLiteral(" はすでに登録されています。"); }, DBE_NAME});
        trimOnSave({nameField});
    }
    // The function holds a reference to the table's entry, not a copy, so the entry must outlive
    // the dialog.
    setKeyRule([&t] { return codes::nextKey(*DM_db_m, t); }, KeyDrawn::AtEverySave);
}

// Relies on the constructor adding the code first, which puts it in row 0; in a text-only dialog
// that row belongs to the name. Index 1 is the place right after the first widget. When the cell
// holds no box layout nothing is inserted, and the widget is left to the caller.
void CodeEditDialog::addBesideCode(QWidget *w)
{
    QLayoutItem *item = rows().layout()->itemAtPosition(0, 1);
    auto *box = item ? qobject_cast<QBoxLayout *>(item->layout()) : nullptr;
    if (box) box->insertWidget(1, w);
}

#include "moc_CodeEditDialog.cpp"
