/*
 * Offers two entry modes as radio buttons and stores the chosen one as a text in the company
 * record. The constructor checks the button that matches what
 * TF_kyoiku_k_sub::implementersPerLine() reads at that moment. The OK button runs commit() and
 * sets OkFlg only when it returns true, so a caller that finds OkFlg set knows the record was
 * saved.
 */
#include "TF_kyoiku_k_option.h"

#include "TF_kyoiku_k_sub.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/dataset/DataSetError.h"
#include "ui/EditDialog.h"
#include "ui/Messages.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TF_kyoiku_k_option::TF_kyoiku_k_option(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"F_kyoiku_k_option"_s);
    setWindowTitle(u"実施者の入力方法"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    RB_KOBETSU = new QRadioButton(u"実施者の氏名を個別に入力する(&A)"_s);
    RB_KOBETSU->setObjectName(u"RB_KOBETSU"_s);
    RB_MATOME = new QRadioButton(u"実施者の氏名をまとめて入力する(&B)"_s);
    RB_MATOME->setObjectName(u"RB_MATOME"_s);
    BB_OK = new QPushButton(u"OK"_s);
    BB_OK->setObjectName(u"BB_OK"_s);
    BB_CANCEL = new QPushButton(u"キャンセル"_s);
    BB_CANCEL->setObjectName(u"BB_CANCEL"_s);
    for (QPushButton *b : {BB_OK, BB_CANCEL}) b->setFixedSize(85, 25);
    connect(BB_OK, &QPushButton::clicked, this, [this] {
        if (!commit()) return;
        OkFlg = true;
        accept();
    });
    connect(BB_CANCEL, &QPushButton::clicked, this, &QDialog::reject);

    auto *group = new QGroupBox(u"教育計画書の実施者"_s);
    auto *choices = new QVBoxLayout(group);
    choices->addWidget(RB_KOBETSU);
    choices->addWidget(RB_MATOME);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BB_OK);
    buttons->addWidget(BB_CANCEL);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(group);
    lay->addLayout(buttons);
    // The size hint counts the widgets only once the layouts hold them, so the size is fixed after
    // the layout is built. The width is at least 300.
    setFixedSize(sizeHint().expandedTo(QSize(300, 0)));
    // Made for one showing: the company's mode now.
    const bool perLine = TF_kyoiku_k_sub::implementersPerLine();
    RB_KOBETSU->setChecked(perLine);
    RB_MATOME->setChecked(!perLine);
}

bool TF_kyoiku_k_option::commit()
{
    // saved stays false when a data module is absent or the company table is closed or empty, so
    // these cases end in the same message as a failed apply.
    bool saved = false;
    if (DM_db_lookup && DM_db_m) {
        ds::ClientDataSet &company = DM_db_lookup->CDS_T_KAISYA;
        try {
            if (company.isActive() && !company.isEmpty()) {
                company.edit();
                company.fieldByName(u"KYOIKU_K_FORMAT"_s)
                    .setValue(RB_KOBETSU->isChecked() ? TF_kyoiku_k_sub::perLineFormat() : TF_kyoiku_k_sub::togetherFormat());
                company.post();
                saved = DM_db_m->CDS_COMMIT(company);
            }
        } catch (const ds::DataSetError &) {
            saved = false;
        }
        // An exception can leave the row in edit state, and a failed apply leaves a posted change
        // pending. cancel() ends the first and cancelUpdates() drops the second; otherwise
        // implementersPerLine() would read a mode that was not stored.
        if (!saved && company.isActive()) {
            if (company.state() != ds::DataSetState::Browse) company.cancel();
            company.cancelUpdates();
        }
    }
    if (!saved) Msg::Error(EditDialog::conflictText(), this);
    return saved;
}

void TF_kyoiku_k_option::keyPressEvent(QKeyEvent *e)
{
    // QDialog rejects on Esc, so the key stops here; the other keys keep their usual effect.
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

#include "moc_TF_kyoiku_k_option.cpp"
