// The training record editor's print menu.
#include "TF_kyoiku_j_sub.h"

#include "KyoikuForms.h"
#include "TDM_db_kyoiku.h"
#include "TF_ap_kyoiku.h"

#include "core/dataset/ControlsFrozen.h"
#include "reports/TF_ap_m.h"
#include "ui/DetailGrid.h"
#include "ui/Messages.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace {

QString noLinesText() { return u"教育内容を入力してください。"_s; }

}

void TF_kyoiku_j_sub::createPrintMenu()
{
    PM_PRINT = new QMenu(this);
    A_P_JISSHIBO = PM_PRINT->addAction(u"教育実施簿"_s, this, [this] { printBook(u"教育実施簿"_s); });
    A_P_JISSHIBO2 = PM_PRINT->addAction(u"教育実施簿（明細時刻あり）"_s, this, [this] { printBook(u"教育実施簿2"_s); });
    PM_PRINT->addSeparator();
    A_P_JYOKYO = PM_PRINT->addAction(u"教育実施状況（警備員名簿）"_s, this, &TF_kyoiku_j_sub::A_P_JYOKYOExecute);
    A_P_JISSHIBO->setObjectName(u"A_P_JISSHIBO"_s);
    A_P_JISSHIBO2->setObjectName(u"A_P_JISSHIBO2"_s);
    A_P_JYOKYO->setObjectName(u"A_P_JYOKYO"_s);
    // The menu opens at the lower left corner of the print button. If the toolbar has no widget
    // for the action, it opens at the mouse pointer.
    connect(A_PRINT, &QAction::triggered, this, [this] {
        QWidget *b = ToolBar1->widgetForAction(A_PRINT);
        PM_PRINT->popup(b ? b->mapToGlobal(QPoint(0, b->height())) : QCursor::pos());
    });
}

bool TF_kyoiku_j_sub::applyChanges()
{
    // m_statusHalf is set only while saveForStatus is saving, and it is its presence that counts,
    // not its number: a half of 0 still takes the path below.
    if (!m_statusHalf) return EditDialog::applyChanges();
    // Disabled before the waiting events are processed, so that a queued click or key cannot
    // change the record just before it is written.
    setEnabled(false);
    QCoreApplication::processEvents();
    const bool saved = EditDialog::applyChanges();
    setEnabled(true);
    return saved;
}

// Saves the record for the status report and keeps the editor open. m_statusHalf marks the save
// for applyChanges and holds the list position plus one, so the first item gives 1.
bool TF_kyoiku_j_sub::saveForStatus()
{
    m_statusHalf = CB_HANKI->currentIndex() + 1;
    // Remembered before Save, which may change the flag, and put back after a successful save.
    const bool committed = CommitFlg();
    const bool saved = Save();
    // Reset before the result is tested, so that a failed save does not leave later saves on the
    // status path.
    m_statusHalf.reset();
    if (!saved) return false;
    // This save neither ends the edit nor counts as the editor's commit.
    SetCommitFlg(committed);
    SetCloseChkFlg(true);
    SetMode(Mode::Edit);
    return true;
}

// Runs a print that may move through the lines and guards, with both sets cut off from their
// controls, then returns to the line that was current.
void TF_kyoiku_j_sub::printOnLines(const std::function<void()> &run)
{
    ds::ClientDataSet &lines = DM_db_kyoiku->CDS_KYOIKU_J_SUB;
    ds::ClientDataSet &attendees = DM_db_kyoiku->CDS_KYOIKU_J_SYAIN;
    // The key is remembered rather than the row number; it stays null for an empty set, and then
    // no line is searched for.
    const QVariant current = lines.isEmpty() ? QVariant() : lines.fieldByName(u"JISSHI_SUB_ID"_s).value();
    lines.disableControls();
    attendees.disableControls();
    struct Resume {
        ds::ClientDataSet &lines, &attendees;
        QVariant current;
        // As a destructor this runs however run() ends, also by an exception. The line is located
        // before the controls are enabled, so that they come back on the right row.
        ~Resume()
        {
            if (!current.isNull()) lines.locate(u"JISSHI_SUB_ID"_s, current);
            lines.enableControls();
            attendees.enableControls();
        }
    } resume{lines, attendees, current};
    run();
}

void TF_kyoiku_j_sub::printBook(const QString &printName)
{
    const Hourglass wait;
    // Taking the focus away closes an entry in progress, and the two postPending calls then bring
    // the grids' rows in. This has to precede the totals, which are computed from the datasets.
    ToolBar1->setFocus();
    RxDBGrid1->postPending();
    RxDBGrid2->postPending();
    TDM_db_kyoiku &k = *DM_db_kyoiku;
    // What the editor shows, totals included, without saving it.
    k.KYOIKU_J_TOTALS(std::max(CB_KUBUN->currentIndex(), 0), kyoikuform::halfOf(CB_HANKI));
    // The header's controls stay frozen until the method returns, after the print.
    const ds::ControlsFrozen frozen(k.CDS_KYOIKU_J);
    printOnLines([&] {
        if (k.CDS_KYOIKU_J_SUB.isEmpty()) {
            Msg::Warning(noLinesText(), this);
            return;
        }
        TF_ap_kyoiku::Run(printName, &TF_ap_kyoiku::A_KYOIKU_J);
    });
}

// Unlike printBook, this report needs a saved record: the user is asked first, and a refusal or a
// failed save ends it without printing.
void TF_kyoiku_j_sub::A_P_JYOKYOExecute()
{
    if (!Msg::Question(u"保存します。よろしいですか？"_s, this)) return;
    {
        // The inner block ends the wait cursor before the report starts.
        const Hourglass wait;
        if (!saveForStatus()) return;
    }
    ToolBar1->setFocus();
    TF_ap_m writer;
    writer.Recorder = Recorder;
    writer.KyoikuJSyain = &DM_db_kyoiku->CDS_KYOIKU_J_SYAIN;
    printOnLines([&] {
        if (DM_db_kyoiku->CDS_KYOIKU_J_SUB.isEmpty()) {
            Msg::Warning(noLinesText(), this);
            return;
        }
        // Only "現任教育" selects the in-service sheet; both "新任教育" kinds, and an empty SHINNIN, use
        // the other one.
        const bool inService = DM_db_kyoiku->CDS_KYOIKU_J.fieldByName(u"SHINNIN"_s).asString() == u"現任教育"_s;
        writer.SetPrintName(inService ? u"教育実施状況・現任教育"_s : u"教育実施状況・新任教育"_s);
        writer.A_KYOIKU_J_JYOKYO->trigger();
    });
}
