// The daily control's prints, placement CSV and exports, its links to other
// windows and its input settings.
#include "MonthlyControlLink.h"
#include "TF_d_kansei.h"

#include "DailyOutputs.h"
#include "MonthlyControlLink.h"
#include "Links.h"
#include "TDM_db_kansei.h"
#include "TF_d_kansei_option.h"
#include "TF_d_kansei_print.h"
#include "TF_d_kansei_syain_serch.h"

#include "core/TDM_db_lookup.h"
#include "core/text/Cp932.h"
#include "masters/TF_custmor_sub.h"
#include "masters/TF_genba_sub.h"
#include "masters/TF_syain_sub.h"
#include "platform/Registry.h"
#include "ui/MainLink.h"
#include "ui/Messages.h"
#include "ui/TMultiTitleRxDBGrid.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

// Valid only while the data module exists, so a handler that can run without it has to test
// DM_db_kansei before calling this.
TDM_db_kansei &K() { return *DM_db_kansei; }

Registry windowKey() { return Registry(MainLink::settingsKey(QStringLiteral("F_d_kansei"))); }

QString fieldText(const ds::ClientDataSet &d, const char *field)
{
    // A closed or empty dataset and an unknown field all give an empty string, so callers can save
    // the ids of the current record and row without testing first.
    const ds::Field *f = d.isActive() && !d.isEmpty() ? d.findField(QString::fromLatin1(field)) : nullptr;
    return f ? f->asString() : QString();
}

// The daily control's two datasets without repainting, rows loaded as the
// records are walked, and everything put back afterwards, also after an error.
class Walk {
public:
    // The destructor puts back fixed values, not the earlier ones, so walks must not be nested:
    // the end of an inner one would raise the timer flag while the outer is still moving through
    // the records.
    explicit Walk(bool skipOtherDay) : k(K()), skip(skipOtherDay)
    {
        if (skip) k.SetZENKAI_SKIP_FLG(true);
        k.CDS_D_KANSEI.disableControls();
        k.CDS_D_KANSEI_MEISAI.disableControls();
        k.SetD_KANSEI_TIMER_FLG(false);
    }
    ~Walk()
    {
        if (skip) k.SetZENKAI_SKIP_FLG(false);
        k.CDS_D_KANSEI.enableControls();
        k.CDS_D_KANSEI_MEISAI.enableControls();
        k.SetD_KANSEI_TIMER_FLG(true);
    }
    // A copy would run the destructor a second time and enable the controls more often than they
    // were disabled.
    Walk(const Walk &) = delete;
    Walk &operator=(const Walk &) = delete;

private:
    TDM_db_kansei &k;
    bool skip;
};

}

TMultiTitleRxDBGrid *TF_d_kansei::focusedGrid() const
{
    // A cell editor or another child of a grid can hold the focus, so descendants count as the
    // grid itself. The result is null when the focus is outside all three grids, and callers must
    // expect that.
    QWidget *f = QApplication::focusWidget();
    for (TMultiTitleRxDBGrid *g : {RxDBGrid1, RxDBGrid2, RxDBGrid3})
        if (f && (f == g || g->isAncestorOf(f))) return g;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Prints

void TF_d_kansei::printFrame(const QString &printName, const QString &action)
{
    // The printing is supplied from outside through control::links(); as long as none is
    // installed, the print commands do nothing.
    const auto &print = control::links().dailyPrint;
    if (!print || !DM_db_kansei) return;
    TDM_db_kansei &k = K();
    // Both ids are saved before the walk, because printing moves the cursors of the two datasets.
    const QString kanseiId = fieldText(k.CDS_D_KANSEI, "KANSEI_ID");
    const QString meisaiId = fieldText(k.CDS_D_KANSEI_MEISAI, "MEISAI_ID");
    Hourglass wait;
    {
        Walk walk(true);
        // Declared after walk and therefore run before its destructor: the cursors return to the
        // saved record and row while the controls are still disabled, so the grids do not show the
        // movement. The skip flag is lowered first, so that the record returned to is loaded in
        // the normal way.
        const auto back = qScopeGuard([&] {
            k.SetZENKAI_SKIP_FLG(false);
            kansei::locateDaily(k, kanseiId, meisaiId);
        });
        print(printName, action);
    }
}

void TF_d_kansei::A_P_KADOHYOExecute()
{
    QString name;
    {
        // The dialog lives in an inner block, so it is gone before the printing starts; only the
        // chosen form name is carried out.
        TF_d_kansei_print options(this);
        Msg::Exec(&options);
        update();
        if (!options.OkFlg) return;
        name = options.CB_BIKOU->isChecked() ? u"稼動表2"_s : u"稼動表"_s;
    }
    printFrame(name, u"A_KADOHYO"_s);
}

void TF_d_kansei::A_P_KADOHYO2Execute()
{
    if (!DM_db_kansei) return;
    TDM_db_kansei &k = K();
    // "<すべて>" limits nothing; a category that is not found lists nothing.
    QString category;
    const QString chosen = CB_G_SYOZOKU->currentText();
    if (!chosen.isEmpty() && chosen != u"<すべて>"_s) {
        if (DM_db_lookup && DM_db_lookup->CDS_T_G_SYOZOKU.isActive())
            category = DM_db_lookup->CDS_T_G_SYOZOKU.lookup(u"SYOZOKU_NAME"_s, chosen, u"SYOZOKU_ID"_s).toString();
        // An unknown name must not end up as an empty category, since that means no limit. For
        // example, "<すべて>" leaves category empty and lists everything, while a name missing from
        // the lookup, or a lookup that is not open, gives "0".
        if (category.isEmpty()) category = u"0"_s;
    }
    kansei::prepareKadohyoQueries(k, shownDay().date(), category);
    ds::ClientDataSet *queries[] = {&k.SQLQ_KADOHYO_SK, &k.SQLQ_KADOHYO_SJ, &k.SQLQ_KADOHYO_KJ};
    // The queries have to stay open while printFrame runs, so they are closed on leaving the
    // function, also after an error.
    const auto closeAll = qScopeGuard([&queries] {
        for (ds::ClientDataSet *q : queries) q->close();
    });
    for (ds::ClientDataSet *q : queries) q->open();
    printFrame(u"稼動表3"_s, u"A_KADOHYO2"_s);
}

void TF_d_kansei::A_P_D_KANSEIExecute() { printFrame(u"配置一覧"_s, u"A_D_KANSEI"_s); }

// ---------------------------------------------------------------------------
// Files

void TF_d_kansei::A_CSV_HAICHIExecute()
{
    if (!DM_db_kansei) return;
    TDM_db_kansei &k = K();
    ds::ClientDataSet &d = k.CDS_D_KANSEI;
    if (!d.isActive() || d.isEmpty()) return;
    QString path;
    {
        const Registry reg = windowKey();
        QFileDialog dlg(msgParent(), u"ファイルの保存"_s);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        dlg.setNameFilter(u"CSVファイル (*.csv)"_s);
        dlg.setDefaultSuffix(u"csv"_s);
        const QString folder = reg.ReadString(u"CSV_DIR"_s);
        // The folder is stored with the platform's separators and converted back for Qt. With
        // nothing stored, the dialog keeps its own starting folder.
        if (!folder.isEmpty()) dlg.setDirectory(QDir::fromNativeSeparators(folder));
        dlg.selectFile(reg.ReadString(u"CSV_NAME"_s));
        if (Msg::Exec(&dlg) != QDialog::Accepted) return;
        path = dlg.selectedFiles().value(0);
    }
    if (path.isEmpty()) return;
    // Kept apart so that the messages below can tell a file that could not be opened from one
    // whose writing failed. They are shown after the block, when the hourglass is gone.
    bool opened = false, written = false;
    {
        Hourglass wait;
        QFile file(path);
        opened = file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        if (opened) {
            {
                Walk walk(true);
                try {
                    // The flush brings write errors out while the result can still take them in. A
                    // character that CP932 cannot hold raises EncodeError, which is caught here
                    // and reported as a failed write.
                    written = kansei::writePlacementCsv(file, k) && file.flush();
                } catch (const cp932::EncodeError &) {
                    written = false;
                }
            }
            file.close();
            // Closing can fail as well, so the file's error state is read once more afterwards.
            written = written && file.error() == QFileDevice::NoError;
            // The other day's rows of the record the walk ended on.
            if (!d.isEmpty()) k.KANSEI_HAICHI_OPEN(d.fieldByName(u"KANSEI_ID"_s).asString());
        }
    }
    if (!opened) {
        Msg::Error(QDir::toNativeSeparators(path) + u"は他のアプリケーションで使用されているので書き込めません。"_s,
                   msgParent());
        return;
    }
    if (written) Msg::Information(u"書込みが完了しました。"_s, msgParent());
    else Msg::Error(u"書込みに失敗しました。"_s, msgParent());
    const QFileInfo info(path);
    Registry reg = windowKey();
    reg.WriteString(u"CSV_DIR"_s, QDir::toNativeSeparators(info.absolutePath()) + QDir::separator());
    reg.WriteString(u"CSV_NAME"_s, info.fileName());
}

void TF_d_kansei::A_CSV_OUTExecute()
{
    // The grid with the focus decides what is exported; without one the command does nothing.
    if (TMultiTitleRxDBGrid *g = focusedGrid()) MainLink::csvExport(windowTitle(), g);
}

void TF_d_kansei::A_EXCELExecute()
{
    if (TMultiTitleRxDBGrid *g = focusedGrid()) MainLink::excelExport(g);
}

// ---------------------------------------------------------------------------
// Windows of other areas

void TF_d_kansei::openLinked(bool &flag, const char *mainAction)
{
    QAction *open = MainLink::action(QString::fromLatin1(mainAction));
    // Tested before the flag is raised, because triggering a disabled action would do nothing.
    if (!open || !open->isEnabled()) return;
    flag = true;
    // trigger() runs the connected slots before it returns, so the flag is up just while the
    // linked window is being opened, and the guard lowers it even if that throws.
    const auto lower = qScopeGuard([&flag] { flag = false; });
    open->trigger();
}

void TF_d_kansei::A_M_KANSEIExecute()
{
    if (!hasRecord()) return;
    // Raised and lowered in the same way as in openLinked, but the window is opened by a direct
    // call that passes the site and the day.
    MKanseiFlg = true;
    const auto lower = qScopeGuard([this] { MKanseiFlg = false; });
    kansei::openMonthlyControl({.genbaId = recordValue("GENBA_ID").toString(), .day = shownDay().date()});
}

void TF_d_kansei::A_KINMU_YOTEIExecute()
{
    if (!hasRow()) return;
    openLinked(KinmuYoteiFlg, "A_KINMU_YOTEI");
}

void TF_d_kansei::A_KYOIKU_JExecute()
{
    // An open dataset is enough here, even one without records, unlike A_KINMU_YOTEIExecute, which
    // needs a row.
    if (K().CDS_D_KANSEI.isActive()) openLinked(KyoikuJFlg, "A_KYOIKU_J");
}

void TF_d_kansei::A_SHIDO_JExecute()
{
    if (K().CDS_D_KANSEI.isActive()) openLinked(ShidoJFlg, "A_SHIDO_J");
}

void TF_d_kansei::A_SHIDO_KExecute()
{
    if (K().CDS_D_KANSEI.isActive()) openLinked(ShidoKFlg, "A_SHIDO_K");
}

void TF_d_kansei::A_JISSEKIExecute()
{
    if (!hasRecord() || !control::links().openSiteResults) return;
    // The range passed on is the billing period that the shown day and the record's SHIMEBI value
    // give. Both ends are sent as midnight, so the end names the last date and not its closing
    // hour.
    const kansei::Period period = kansei::billingPeriodOf(shownDay().date(), recordValue("SHIMEBI").toString());
    control::links().openSiteResults({.genbaId = recordValue("GENBA_ID").toString(),
                                      .start = QDateTime(period.start, QTime(0, 0)),
                                      .end = QDateTime(period.end, QTime(0, 0)),
                                      .kanseiId = recordValue("KANSEI_ID").toString()});
    update();
    if (!MainLink::settings().RefreshAutomatically()) return;
    TDM_db_kansei &k = K();
    // Read after the results call returns and before the reload, which can move the cursors;
    // locateDaily needs them to find the record and row again.
    const QString kanseiId = fieldText(k.CDS_D_KANSEI, "KANSEI_ID");
    const QString meisaiId = fieldText(k.CDS_D_KANSEI_MEISAI, "MEISAI_ID");
    refreshRecords(kanseiId);
    // The timer flag stays down while locateDaily moves through the records and is raised again
    // once the cursor has settled.
    k.SetD_KANSEI_TIMER_FLG(false);
    kansei::locateDaily(k, kanseiId, meisaiId);
    k.SetD_KANSEI_TIMER_FLG(true);
}

// The client, site or guard dialog on the record or row; afterwards the
// lookup copy refreshed, the records reloaded and the cursor back.
template <class Dialog>
void TF_d_kansei::masterDialog(Dialog &dialog, ds::ClientDataSet *refreshed, TMultiTitleRxDBGrid *rowGrid)
{
    // Saved before the dialog, since the reload below loses the position. The row's id is taken
    // only when a grid is passed, that is, for the guard dialog.
    const QString kanseiId = recordValue("KANSEI_ID").toString();
    ds::ClientDataSet *rows = rowGrid ? rowGrid->DataSet() : nullptr;
    const QString meisaiId = rows ? fieldText(*rows, "MEISAI_ID") : QString();
    dialog.SetMode(EditDialog::Mode::Edit);
    {
        // The callers already hold an hourglass for building the dialog and reloading; this
        // suspends it while the user works in the dialog.
        NormalCursorWhileModal plain;
        Msg::Exec(&dialog);
    }
    if (QWidget *main = MainLink::window()) main->update();
    update();
    // A lookup copy that was never opened is left closed, and a null pointer means that there is
    // nothing to refresh.
    if (refreshed && refreshed->isActive()) refreshed->refresh();
    refreshRecords(kanseiId);
    // Without a saved row id there is no row to return to, and the focus is then left where it is.
    if (rows && rows->isActive() && !meisaiId.isEmpty()) {
        rows->locate(u"MEISAI_ID"_s, meisaiId);
        rowGrid->setFocus();
    }
}

void TF_d_kansei::A_CUST_INFOExecute()
{
    if (!hasRecord() || !TF_custmor_sub::mayOpen(this)) return;
    // Lasts until the function ends, so it covers both the building of the dialog and the reload
    // in masterDialog.
    Hourglass wait;
    TF_custmor_sub d(msgParent());
    d.SetCustId(recordValue("CUST_ID").toString());
    d.SetCustCd(recordValue("CUST_CD").toString());
    masterDialog(d, DM_db_lookup ? &DM_db_lookup->CDS_T_CUSTMOR : nullptr, nullptr);
}

void TF_d_kansei::A_GENBA_INFOExecute()
{
    if (!hasRecord() || !TF_genba_sub::mayOpen(this)) return;
    Hourglass wait;
    TF_genba_sub d(msgParent());
    d.SetGenbaId(recordValue("GENBA_ID").toString());
    d.SetGenbaCd(recordValue("GENBA_CD").toString());
    // No lookup copy and no row grid are passed: after the site dialog the records are reloaded
    // and nothing else.
    masterDialog(d, nullptr, nullptr);
}

void TF_d_kansei::A_SYAIN_INFOExecute()
{
    if (!MainLink::mayOpen(u"A_M_SYAIN"_s)) return;
    TMultiTitleRxDBGrid *grid = focusedGrid();
    // The guard comes from the current row of whichever of these two grids has the focus. With the
    // focus in RxDBGrid1 or outside the grids, no row is meant and nothing opens.
    if (grid != RxDBGrid2 && grid != RxDBGrid3) return;
    const ds::ClientDataSet *rows = grid->DataSet();
    if (!rows || !rows->isActive() || rows->isEmpty()) return;
    Hourglass wait;
    TF_syain_sub d(msgParent());
    d.SetSyainId(fieldText(*rows, "SYAIN_ID"));
    d.SetSyainCd(fieldText(*rows, "SYAIN_CD"));
    // The same grid is passed on, so that the cursor and the focus return to the row the dialog
    // was opened from.
    masterDialog(d, DM_db_lookup ? &DM_db_lookup->CDS_T_SYAIN : nullptr, grid);
}

void TF_d_kansei::A_SERCHExecute()
{
    if (!hasRecord()) return;
    TF_d_kansei_syain_serch search(msgParent());
    Msg::Exec(&search);
    update();
}

void TF_d_kansei::A_SETTINGExecute()
{
    bool reload = false;
    {
        TF_d_kansei_option options(msgParent());
        // The box starts from the setting now in force in the data module.
        options.CB_COPY->setChecked(K().D_KANSEI_TIME_COPY);
        Msg::Exec(&options);
        update();
        // Copied out so that the options dialog is destroyed before the reload below begins; a
        // cancelled dialog reloads nothing.
        reload = options.OkFlg;
    }
    if (reload) A_GENBA_OPENExecute();
}
