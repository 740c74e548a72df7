// Writes a picture of every window built so far into a folder, on the
// demonstration data: the main window with each list window, the pickers and
// edit dialogs of the code tables, the company editor's pages, the account
// list and editor, the label dialog and the report preview.
//
//   QT_QPA_PLATFORM=offscreen build/bin/shots /tmp/shots     (or under Xvfb)
//
// Messages the windows raise are answered by default and listed at the end.
#include "app/TF_account.h"
#include "app/TF_account_sub.h"
#include "app/TF_logon.h"
#include "app/TF_main.h"
#include "billing/SeikyuPickers.h"
#include "ledgers/TF_genba_daityo.h"
#include "ledgers/TF_genba_daityo_shiki.h"
#include "ledgers/TF_genba_daityo_sql.h"
#include "ledgers/TF_genba_syukei.h"
#include "ledgers/TF_genba_syukei_sql.h"
#include "ledgers/TF_tanto_syukei.h"
#include "ledgers/TF_tanto_syukei_sql.h"
#include "billing/TDM_db_seikyu.h"
#include "billing/TF_misyu.h"
#include "billing/TF_misyu_sql.h"
#include "billing/TF_nyukin.h"
#include "billing/TF_nyukin_sql.h"
#include "billing/TF_nyukin_sub.h"
#include "billing/TF_nyukin_yotei.h"
#include "billing/TF_nyukin_yotei_sql.h"
#include "billing/TF_seikyu_search.h"
#include "billing/TF_seikyu_search_sql.h"
#include "billing/TF_uriagetyo.h"
#include "billing/TF_uriagetyo_insert.h"
#include "billing/TF_uriagetyo_sql.h"
#include "billing/TF_seikyu.h"
#include "billing/TF_seikyu_ikkatsu.h"
#include "billing/TF_seikyu_p_option.h"
#include "billing/TF_seikyu_print.h"
#include "billing/TF_seikyu_insert.h"
#include "billing/TF_seikyu_sql.h"
#include "billing/TF_seikyu_sub.h"
#include "billing/TF_seikyu_sub_grid.h"
#include "billing/TF_seikyu_syukei_choice.h"
#include "control/TDM_db_kansei.h"
#include "payroll/TDM_db_kyuyo.h"
#include "payroll/TF_karibarai.h"
#include "payroll/TF_karibarai_sql.h"
#include "payroll/TF_karibarai_sub.h"
#include "payroll/TF_karibarai_zandaka.h"
#include "payroll/TF_karibarai_zandaka_sql.h"
#include "payroll/TF_kyuyo.h"
#include "payroll/StatementPrints.h"
#include "payroll/TF_kyuyo_csv.h"
#include "payroll/TF_kyuyo_ikkatsu.h"
#include "payroll/TF_kyuyo_insert.h"
#include "payroll/TF_kyuyo_print.h"
#include "payroll/TF_syain_kojo.h"
#include "payroll/TF_syain_teate.h"
#include "payroll/TF_kyuyo_search.h"
#include "payroll/TF_kyuyo_search_sql.h"
#include "payroll/TF_kyuyo_sql.h"
#include "payroll/TF_kyuyo_sub.h"
#include "payroll/TF_kyuyo_sub_edit.h"
#include "payroll/TF_kyuyo_syukei_choice.h"
#include "training/Openers.h"
#include "training/TDM_db_kyoiku.h"
#include "training/TF_ap_kyoiku.h"
#include "training/TF_kosyu.h"
#include "training/TF_kosyu_list.h"
#include "training/TF_kosyu_sub.h"
#include "training/TF_kyoiku_j.h"
#include "training/TF_kyoiku_j_sql.h"
#include "training/TF_kyoiku_j_sub.h"
#include "training/TF_kyoiku_k.h"
#include "training/TF_kyoiku_k_list.h"
#include "training/TF_kyoiku_k_sql.h"
#include "training/TF_kyoiku_k_sub.h"
#include "training/TF_kyoiku_naiyo.h"
#include "training/TF_kyoiku_syain_list.h"
#include "training/KanseiLinkPickers.h"
#include "training/TF_m_kyoiku_j.h"
#include "training/TF_kyoiku_j_syukei.h"
#include "training/TF_kyoiku_j_syukei_sql.h"
#include "control/MonthlyCells.h"
#include "training/TF_shido_j.h"
#include "training/TF_shido_j_sql.h"
#include "training/TF_shido_j_sub.h"
#include "training/TF_shido_k.h"
#include "training/TF_shido_k_list.h"
#include "training/TF_shido_k_sql.h"
#include "training/TF_shido_k_sub.h"
#include "training/TF_shido_sub.h"
#include "ui/DateBox.h"
#include "control/TF_d_kansei.h"
#include "control/TF_kado_kakunin.h"
#include "control/TF_kado_kakunin_dakoku.h"
#include "control/TF_kado_kakunin_option.h"
#include "control/TF_kado_kakunin_search.h"
#include "control/CalendarGrid.h"
#include "control/CalendarGridSettings.h"
#include "control/TF_kansei_select.h"
#include "control/MonthlyControlLink.h"
#include "control/TF_kansei_meisai_ikkatsu.h"
#include "control/TF_kansei_meisai_ikkatsu_save.h"
#include "control/TF_kanseihyo.h"
#include "control/TF_m_haichi_list.h"
#include "control/TF_m_kansei.h"
#include "control/TF_kanseihyo_serch.h"
#include "control/TF_kanseihyo_sql.h"
#include "control/ShiftActions.h"
#include "control/TF_kinmu_yotei.h"
#include "control/TF_kinmu_yotei_sql.h"
#include "control/TF_haisya.h"
#include "control/TF_haisya_ichiran.h"
#include "control/TF_haisya_ichiran_sql.h"
#include "control/TF_haisya_sql.h"
#include "control/TF_kinmuwari.h"
#include "control/TF_ninzuhyo.h"
#include "control/TF_ninzuhyo_sql.h"
#include "control/TF_kinmuwari2.h"
#include "control/TF_kinmuwari2_sql.h"
#include "control/TF_kinmuwari_sql.h"
#include "control/TF_shift.h"
#include "control/TF_shift_insert.h"
#include "control/TF_shift_search.h"
#include "control/TF_shift_select.h"
#include "control/TF_shift_sql.h"
#include "control/TF_d_kansei_import.h"
#include "control/TF_d_kansei_option.h"
#include "control/TF_d_kansei_print.h"
#include "control/TF_d_kansei_syain_serch.h"
#include "control/TF_kinmuwari2_sql.h"
#include "control/TF_kinmuwari_sql.h"
#include "control/TF_d_kansei_syain_copy_chk.h"
#include "control/TF_kansei_genba_list.h"
#include "control/TF_kansei_old_list.h"
#include "control/KanseiRowGrid.h"
#include "control/TF_kansei_sub.h"
#include "control/TF_kansei_sub_option.h"
#include "results/TDM_db_jisseki.h"
#include "results/TF_ap_jisseki.h"
#include "results/TF_jisseki_genba.h"
#include "results/TF_jisseki_syain.h"
#include "results/TF_kinmu_jisseki.h"
#include <QPlainTextEdit>
#include <QRadioButton>
#include "results/TF_kinmu_jisseki_sql.h"
#include "results/TF_teate_kakunin.h"
#include "results/TF_zangyo_kakunin.h"
#include "results/JissekiGrid.h"
#include "results/TF_jisseki_genba_sub.h"
#include "results/TF_jisseki_syain_sub.h"
#include "results/PatternPicker.h"
#include "results/TF_jisseki_genba_clear.h"
#include "results/TF_jisseki_syain_ikkatsu.h"
#include "results/TF_jisseki_syain_teate.h"
#include "results/TF_jisseki_sub_kyukei_tenki.h"
#include "results/TF_jisseki_syain_sub_option.h"
#include "results/TF_k_kihon_kyu.h"
#include "control/TF_kansei_syain_list.h"
#include "core/LabelSettings.h"
#include "core/TDM_db_delete.h"
#include "core/TDM_db_list.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "maintenance/TF_code_update.h"
#include "maintenance/TF_restore.h"
#include "maintenance/TF_kankyo.h"
#include "maintenance/TF_backup.h"
#include "ui/TF_progress.h"
#include "maintenance/TF_zip.h"
#include "maintenance/TF_zip_update.h"
#include "maintenance/TF_log.h"
#include "maintenance/TF_log_del.h"
#include "maintenance/TF_data_del.h"
#include "maintenance/TF_setsuzoku_count.h"
#include "masters/TF_betto.h"
#include "masters/TF_bihin.h"
#include "reports/TF_ap_m.h"
#include "billing/TDM_db_seikyu.h"
#include "billing/InvoiceSheets.h"
#include "billing/TF_ap_seikyu.h"
#include "masters/TF_bihin_list.h"
#include "masters/TF_bihin_sub.h"
#include "masters/TF_syain_list.h"
#include "masters/TF_c_syozoku.h"
#include "masters/TF_g_syozoku.h"
#include "masters/TF_kojo.h"
#include "masters/TF_syaryo.h"
#include "masters/TF_syain_picture.h"
#include "masters/TF_syain_sub.h"
#include "masters/TF_jikyu_tanka_calc.h"
#include "masters/TF_nikkyu_tanka_calc.h"
#include "masters/TF_shikakusya.h"
#include "masters/TF_shikakusya_sql.h"
#include "masters/TF_syain.h"
#include "masters/TF_syain_sql.h"
#include "masters/TF_syozoku.h"
#include "masters/TF_syubetsu.h"
#include "masters/TF_teate.h"
#include "masters/TF_betto_list.h"
#include "masters/TF_betto_sub.h"
#include "masters/TF_c_syozoku_list.h"
#include "masters/TF_c_syozoku_sub.h"
#include "masters/TF_g_syozoku_list.h"
#include "masters/TF_g_syozoku_sub.h"
#include "masters/TF_k_bikou_list.h"
#include "masters/TF_k_bikou_sub.h"
#include "masters/PatternCards.h"
#include "masters/TF_kaisya_sub.h"
#include "masters/TF_kanseikan_list.h"
#include "masters/TF_kanseikan_sub.h"
#include "masters/TF_km_bikou_list.h"
#include "masters/TF_km_bikou_sub.h"
#include "masters/TF_kojo_list.h"
#include "masters/TF_kojo_sub.h"
#include "masters/TF_syaryo_list.h"
#include "masters/TF_syaryo_sub.h"
#include "masters/TF_basyo.h"
#include "masters/TF_basyo_list.h"
#include "masters/TF_basyo_sql.h"
#include "masters/TF_basyo_sub.h"
#include "masters/TF_cust_list.h"
#include "masters/TF_custmor.h"
#include "masters/TF_custmor_sql.h"
#include "masters/TF_custmor_sub.h"
#include "masters/TF_genba_sub.h"
#include "masters/TF_tai.h"
#include "masters/TF_tai_list.h"
#include "masters/TF_tai_sub.h"
#include "masters/PatternCards.h"
#include "masters/TF_genba_list.h"
#include "masters/TF_genba.h"
#include "masters/TF_genba_copy.h"
#include "masters/TF_kujyo.h"
#include "masters/TF_kujyo_sub.h"
#include "masters/TF_r_kubun_list.h"
#include "masters/TF_r_kubun_sub.h"
#include "masters/TF_taio_rireki.h"
#include "masters/TF_taio_rireki_sub.h"
#include "masters/TF_syozoku_list.h"
#include "masters/TF_syozoku_sub.h"
#include "reports/TDM_db_syukei.h"
#include "masters/TF_syubetsu_list.h"
#include "masters/TF_syubetsu_sub.h"
#include "masters/TF_tanto_list.h"
#include "masters/TF_tanto_sub.h"
#include "masters/TF_teate_list.h"
#include "masters/TF_teate_sub.h"
#include "platform/DbLogin.h"
#include "platform/FontMap.h"
#include "platform/Registry.h"
#include "schema/SchemaCreator.h"
#include "tests/support/SampleZip.h"
#include "tests/ui/PreviewFixture.h"
#include "tools/SampleData.h"
#include "ui/BulkProgress.h"
#include "ui/ConditionDialog.h"
#include "ui/ListWindow.h"
#include "ui/SearchListWindow.h"
#include "ui/Messages.h"
#include "ui/TF_label.h"
#include "ui/AddressLabels.h"
#include "ui/MarkPickGrids.h"
#include "ui/MainLink.h"
#include "ui/TF_preview_vb.h"
#include "ui/TF_progress.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QSlider>
#include <QGuiApplication>
#include <QScreen>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QSpinBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <functional>

// The next preview pictured and written as PDF beside the pictures.
void previewAsPdf(Msg::Script &script, const QString &name);

namespace {

// Absolute path of the output folder, set by main before the first picture. shot and the handlers
// that write PDFs or page images put their files here.
QString g_folder;
// Counts the pictures shot has saved, plus those that a few places save themselves and add. PDF
// files and page images saved without testing the result are not in it, so the total at the end
// can be lower than the number of files in the folder.
int g_count = 0;

// Keeps the event loop turning for about rounds times 10 ms: the default of 10 gives some 100 ms,
// settle(130) some 1.3 s. The sleep between rounds lets timers fall due, which a single
// processEvents call would not wait for. Work done by the events comes on top, so the time is a
// lower bound.
void settle(int rounds = 10)
{
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
}

// Settles first, so that layout and painting still waiting in the event queue are done, then
// renders the widget itself with grab. That needs no visible screen, but another top-level window
// lying over w is not in the picture. A file of the same name is overwritten; a failed save is
// reported on stderr and the run goes on.
void shot(QWidget *w, const QString &name)
{
    settle();
    const QString file = QStringLiteral("%1/%2.png").arg(g_folder, name);
    if (w->grab().save(file)) {
        ++g_count;
        std::printf("%s\n", qPrintable(file));
    } else {
        std::fprintf(stderr, "not written: %s\n", qPrintable(file));
    }
}

// Gives the first column of the first row as text, or an empty string when the query finds
// nothing; several callers test isEmpty for this. FIRST 1 together with an ORDER BY makes repeated
// runs picture the same record.
QString firstValue(const QString &sql)
{
    fb::Query q(DM_db_m->SQLC_DB, sql);
    q.exec();
    return q.next() ? q.value(0).toString() : QString();
}

// Opens the lists of the table through their menu actions and pictures the main window with each
// one maximised. The windows stay open, because the last picture shows them all cascaded. An
// action that opens nothing is reported and costs only its own picture.
void listWindows(TF_main &w)
{
    // global holds the address of the window's pointer and not its value, since it is the action
    // that fills the pointer, after the table has been built.
    struct List { const char *action, *name; QPointer<QWidget> *global; };
    const List lists[] = {
        {"A_M_SYOZOKU", "syozoku", &F_syozoku}, {"A_M_G_SYOZOKU", "g_syozoku", &F_g_syozoku},
        {"A_M_C_SYOZOKU", "c_syozoku", &F_c_syozoku}, {"A_M_TEATE", "teate", &F_teate},
        {"A_M_KOJO", "kojo", &F_kojo}, {"A_M_SYUBETSU", "syubetsu", &F_syubetsu},
        {"A_M_BETTO", "betto", &F_betto}, {"A_M_SYARYO", "syaryo", &F_syaryo},
        {"A_M_ACCOUNT", "account", &F_account}, {"A_M_BIHIN", "bihin", &F_bihin},
        {"A_M_CUSTMOR", "custmor", &F_custmor}, {"A_M_BASYO", "basyo", &F_basyo},
    };
    for (const List &l : lists) {
        w.A(QString::fromLatin1(l.action))->trigger();
        QWidget *win = l.global->data();
        if (!win) {
            std::fprintf(stderr, "%s opened no window\n", l.action);
            continue;
        }
        // A window that is not a ListWindow gives null here and is pictured without waiting. The
        // others get up to three seconds for ReloadFlg to drop, as the rows can still be loading
        // when the action returns.
        auto *list = qobject_cast<ListWindow *>(win);
        QDeadlineTimer loaded(3000);
        while (list && list->ReloadFlg() && !loaded.hasExpired()) settle(1);
        // A window in the MDI area has its QMdiSubWindow as parent widget, and it is this frame
        // that has to be maximised. A window without such a frame is left as it is.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(win->parentWidget())) sub->showMaximized();
        shot(&w, QStringLiteral("list_%1").arg(QString::fromLatin1(l.name)));
    }
    // The casts give both pointers the common base type that the braced list needs. A null pointer
    // is passed over, so a missing dialog costs only its picture.
    for (ConditionDialog *c : {static_cast<ConditionDialog *>(F_custmor_sql), static_cast<ConditionDialog *>(F_basyo_sql)}) {
        if (!c) continue;
        c->show();
        shot(c, QStringLiteral("conditions_%1").arg(c->objectName()));
        c->hide();
    }
    // The frames go back to their normal size before the cascade; a maximised one would cover the
    // others.
    for (QMdiSubWindow *sub : w.MdiArea()->subWindowList()) sub->showNormal();
    w.MdiArea()->cascadeSubWindows();
    shot(&w, QStringLiteral("main_all_lists"));
}

// Opens the code pickers on their own, without the window that would normally call them. One
// picker exists at a time: it is made when its turn comes and deleted at the end of that turn.
void pickers()
{
    // std::function accepts the lambdas although their return types differ, since each pointer
    // converts to PickerDialog *. So the table can hold classes that share nothing but the base.
    struct Picker { const char *name; std::function<PickerDialog *()> make; };
    const Picker list[] = {
        {"syozoku", [] { return new TF_syozoku_list; }}, {"g_syozoku", [] { return new TF_g_syozoku_list; }},
        {"c_syozoku", [] { return new TF_c_syozoku_list; }}, {"teate", [] { return new TF_teate_list; }},
        {"kojo", [] { return new TF_kojo_list; }}, {"syubetsu", [] { return new TF_syubetsu_list; }},
        {"betto", [] { return new TF_betto_list; }}, {"syaryo", [] { return new TF_syaryo_list; }},
        {"tanto", [] { return new TF_tanto_list; }}, {"kanseikan", [] { return new TF_kanseikan_list; }},
        {"k_bikou", [] { return new TF_k_bikou_list; }}, {"km_bikou", [] { return new TF_km_bikou_list; }},
        {"cust", [] { return new TF_cust_list; }}, {"r_kubun", [] { return new TF_r_kubun_list; }},
        {"genba", [] { return new TF_genba_list; }}, {"basyo", [] { return new TF_basyo_list; }},
        {"syain", [] { return new TF_syain_list; }}, {"bihin", [] { return new TF_bihin_list; }},
        {"tai", [] { return new TF_tai_list; }},
    };
    for (const Picker &p : list) {
        std::unique_ptr<PickerDialog> d(p.make());
        // The list is opened before the dialog is shown, so the picture is taken of a picker that
        // has read its rows.
        d->LIST_OPEN(QString());
        d->show();
        shot(d.get(), QStringLiteral("picker_%1").arg(QString::fromLatin1(p.name)));
        d->hide();
    }
}

// Opens each edit dialog on the record with the lowest key of its table. Table and key names go
// into the query as text, because SQL takes no names as parameters: for teate it becomes SELECT
// FIRST 1 TEATE_ID FROM T_TEATE ORDER BY TEATE_ID, with %1 filled in at both places.
void editDialogs()
{
    struct Dialog { const char *name, *table, *key; std::function<EditDialog *()> make; };
    const Dialog list[] = {
        {"syozoku", "T_SYOZOKU", "SYOZOKU_ID", [] { return new TF_syozoku_sub; }},
        {"g_syozoku", "T_G_SYOZOKU", "SYOZOKU_ID", [] { return new TF_g_syozoku_sub; }},
        {"c_syozoku", "T_C_SYOZOKU", "SYOZOKU_ID", [] { return new TF_c_syozoku_sub; }},
        {"teate", "T_TEATE", "TEATE_ID", [] { return new TF_teate_sub; }},
        {"kojo", "T_KOJO", "KOJO_ID", [] { return new TF_kojo_sub; }},
        {"syubetsu", "T_SYUBETSU", "SYUBETSU_ID", [] { return new TF_syubetsu_sub; }},
        {"betto", "T_BETTO", "BETTO_ID", [] { return new TF_betto_sub; }},
        {"syaryo", "T_SYARYO", "SYARYO_ID", [] { return new TF_syaryo_sub; }},
        {"tanto", "T_TANTO", "TANTO_ID", [] { return new TF_tanto_sub; }},
        {"kanseikan", "T_KANSEIKAN", "KANSEIKAN_ID", [] { return new TF_kanseikan_sub; }},
        {"k_bikou", "T_K_BIKOU", "K_BIKOU_ID", [] { return new TF_k_bikou_sub; }},
        {"km_bikou", "T_KM_BIKOU", "KM_BIKOU_ID", [] { return new TF_km_bikou_sub; }},
        {"custmor", "T_CUSTMOR", "CUST_ID", [] { return new TF_custmor_sub; }},
        {"r_kubun", "T_R_KUBUN", "R_KUBUN_ID", [] { return new TF_r_kubun_sub; }},
        {"taio_rireki", "T_TAIO_RIREKI", "RIREKI_ID", [] { return new TF_taio_rireki_sub; }},
        {"kujyo", "T_KUJYO", "KUJYO_ID", [] { return new TF_kujyo_sub; }},
        {"basyo", "T_BASYO", "BASYO_ID", [] { return new TF_basyo_sub; }},
    };
    for (const Dialog &d : list) {
        // A stored row when the table has one ("修正"), else a new one.
        const QString id = firstValue(QStringLiteral("SELECT FIRST 1 %1 FROM %2 ORDER BY %1")
                                          .arg(QString::fromLatin1(d.key), QString::fromLatin1(d.table)));
        std::unique_ptr<EditDialog> e(d.make());
        // Id and mode go in before show, so that the dialog comes up on the chosen record.
        e->SetId(id);
        e->SetMode(id.isEmpty() ? EditDialog::Mode::New : EditDialog::Mode::Edit);
        e->show();
        shot(e.get(), QStringLiteral("edit_%1").arg(QString::fromLatin1(d.name)));
        e->hide();
    }
}

// The site list: its conditions, the list, the billing price list (pictured
// and written as PDF) and the copy dialog.
void siteList(TF_main &w, Msg::Script &script)
{
    // Set in the handler, which runs when the condition dialog comes up. That can be inside
    // trigger or later from the event loop, so the flag is declared out here and the loop below
    // waits for either.
    bool searched = false;
    // The handler stands in for the user at the next dialog. It is queued before the action that
    // raises the dialog, and its return value serves as the dialog's result. A dialog of another
    // class is refused at once, so a surprise does not hold up the run.
    script.dialog([&](QDialog *d) {
        auto *c = qobject_cast<ConditionDialog *>(d);
        if (!c) return int(QDialog::Rejected);
        c->show();
        shot(c, QStringLiteral("conditions_genba"));
        c->A_COMMITExecute();
        searched = true;
        // The result the dialog has after the commit is handed on instead of a fixed Accepted, so
        // a commit that did not go through is not passed off as one.
        return c->result();
    });
    w.A(QStringLiteral("A_M_GENBA"))->trigger();
    QDeadlineTimer wait(3000);
    while (!searched && !wait.hasExpired()) settle(1);
    // qobject_cast gives null for a null pointer as well as for a window of another class, so both
    // cases end in the message below.
    auto *list = qobject_cast<TF_genba *>(F_genba.data());
    if (!list) {
        std::fprintf(stderr, "A_M_GENBA opened no window\n");
        return;
    }
    if (auto *sub = qobject_cast<QMdiSubWindow *>(list->parentWidget())) sub->showMaximized();
    settle();
    shot(&w, QStringLiteral("list_genba"));
    // The preview is written as PDF and pictured inside the handler; after that nothing more is
    // wanted of it, so the answer is Rejected.
    script.dialog([](QDialog *d) {
        auto *p = qobject_cast<TF_preview_vb *>(d);
        if (!p) return int(QDialog::Rejected);
        p->XlsReport1.writePdf(g_folder + QStringLiteral("/report_genba_tanka.pdf"));
        p->resize(1000, 760);
        p->show();
        shot(p, QStringLiteral("report_genba_tanka"));
        return int(QDialog::Rejected);
    });
    list->A_PRINT_SEIKYUExecute();
    TF_genba_copy copy;
    copy.show();
    // The code is entered once the dialog is up, as it would be at the keyboard.
    copy.E_GENBA_CD->setText(QStringLiteral("0001"));
    shot(&copy, QStringLiteral("genba_copy"));
}

// The searched lists: the conditions offered at the first showing (pictured,
// then accepted as they stand), the list, and its print's preview and pages.
void searchedLists(TF_main &w, Msg::Script &script)
{
    struct List { const char *action, *name; QPointer<QWidget> *global; };
    // Both lists go through the same steps, so a further one needs only a row here, provided that
    // row 0 of its condition dialog is a date range.
    const List lists[] = {{"A_TAIO_RIREKI", "taio_rireki", &F_taio_rireki}, {"A_KUJYO", "kujyo", &F_kujyo}};
    for (const List &l : lists) {
        const QString name = QString::fromLatin1(l.name);
        bool searched = false;
        script.dialog([&](QDialog *d) {
            auto *c = qobject_cast<ConditionDialog *>(d);
            if (!c) return int(QDialog::Rejected);
            c->show();
            // The demonstration data lie in January 2011.
            c->SetUsed(0, true);
            c->row(0).edit->setText(QStringLiteral("2011/01/01"));
            c->row(0).edit2->setText(QStringLiteral("2011/01/31"));
            shot(c, QStringLiteral("conditions_%1").arg(name));
            c->A_COMMITExecute();
            searched = true;
            return c->result();
        });
        w.A(QString::fromLatin1(l.action))->trigger();
        QDeadlineTimer wait(3000);
        while (!searched && !wait.hasExpired()) settle(1);
        auto *list = qobject_cast<SearchListWindow *>(l.global->data());
        if (!list) {
            std::fprintf(stderr, "%s opened no window\n", l.action);
            continue;
        }
        if (auto *sub = qobject_cast<QMdiSubWindow *>(list->parentWidget())) sub->showMaximized();
        shot(&w, QStringLiteral("list_%1").arg(name));
        // Queued only now, after the condition dialog has been answered, so that it meets the
        // print preview and not the conditions.
        script.dialog([&](QDialog *d) {
            auto *p = qobject_cast<TF_preview_vb *>(d);
            if (!p) return int(QDialog::Rejected);
            p->resize(1000, 760);
            p->show();
            shot(p, QStringLiteral("print_%1").arg(name));
            // Pages count from 1. Each is drawn by the report itself, so the file holds the page
            // alone, without the preview window around it.
            for (int page = 1; page <= p->XlsReport1.page().count(); ++page)
                p->XlsReport1.pageImage(page, 100).save(QStringLiteral("%1/print_%2_page%3.png").arg(g_folder, name).arg(page));
            return int(QDialog::Rejected);
        });
        list->A_PRINTExecute();
    }
    // The complaint form of the first complaint.
    const QString id = firstValue(QStringLiteral("SELECT FIRST 1 KUJYO_ID FROM T_KUJYO ORDER BY KUJYO_ID"));
    // A separate editor on the complaint with the lowest KUJYO_ID; it does not depend on the list
    // window opened above or on the row selected there.
    auto d = std::make_unique<TF_kujyo_sub>();
    d->SetKujyoId(id);
    d->SetMode(EditDialog::Mode::Edit);
    d->show();
    settle();
    script.dialog([](QDialog *dlg) {
        auto *p = qobject_cast<TF_preview_vb *>(dlg);
        if (!p) return int(QDialog::Rejected);
        p->resize(1000, 900);
        p->show();
        shot(p, QStringLiteral("print_kujyosyoribo"));
        p->XlsReport1.pageImage(1, 100).save(QStringLiteral("%1/print_kujyosyoribo_page1.png").arg(g_folder));
        return int(QDialog::Rejected);
    });
    d->A_PRINTExecute();
    // The dialog was only looked at, so the close check is turned off before it goes away.
    d->SetCloseChkFlg(false);
    d->hide();
}

// The squad list: its conditions (accepted as they stand), the list, the
// print; a squad in its dialog, a new squad, the picker by affiliation.
void squadWindows(TF_main &w, Msg::Script &script)
{
    bool searched = false;
    script.dialog([&](QDialog *d) {
        auto *c = qobject_cast<ConditionDialog *>(d);
        if (!c) return int(QDialog::Rejected);
        c->show();
        shot(c, QStringLiteral("conditions_tai"));
        c->A_COMMITExecute();
        searched = true;
        return c->result();
    });
    w.A(QStringLiteral("A_M_TAI"))->trigger();
    QDeadlineTimer wait(3000);
    while (!searched && !wait.hasExpired()) settle(1);
    auto *list = qobject_cast<SearchListWindow *>(F_tai.data());
    // Without the list the function ends here, so the squad dialogs and the picker further down
    // are not pictured either.
    if (!list) {
        std::fprintf(stderr, "A_M_TAI opened no window\n");
        return;
    }
    if (auto *sub = qobject_cast<QMdiSubWindow *>(list->parentWidget())) sub->showMaximized();
    shot(&w, QStringLiteral("list_tai"));
    script.dialog([&](QDialog *d) {
        auto *p = qobject_cast<TF_preview_vb *>(d);
        if (!p) return int(QDialog::Rejected);
        p->resize(1000, 760);
        p->show();
        shot(p, QStringLiteral("print_tai"));
        p->XlsReport1.pageImage(1, 100).save(QStringLiteral("%1/print_tai_page1.png").arg(g_folder));
        return int(QDialog::Rejected);
    });
    list->A_PRINTExecute();

    {
        TF_tai_sub d;
        // Id and code come from two queries. The same ORDER BY TAI_CD makes both name the same
        // squad, so the two have to be changed together.
        d.SetTaiId(firstValue(QStringLiteral("SELECT FIRST 1 TAI_ID FROM T_TAI ORDER BY TAI_CD")));
        d.SetTaiCd(firstValue(QStringLiteral("SELECT FIRST 1 TAI_CD FROM T_TAI ORDER BY TAI_CD")));
        d.SetMode(EditDialog::Mode::Edit);
        d.show();
        shot(&d, QStringLiteral("edit_tai"));
        d.SetCloseChkFlg(false);
        d.hide();
    }
    {
        TF_tai_sub n;
        // Only the site is given and no mode is set, so the dialog keeps the mode it starts with.
        n.SetGenbaId(firstValue(QStringLiteral("SELECT FIRST 1 GENBA_ID FROM T_GENBA ORDER BY GENBA_CD")));
        n.show();
        shot(&n, QStringLiteral("edit_tai_new_for_site"));
        n.SetCloseChkFlg(false);
        n.hide();
    }
    TF_tai_list p;
    // The list is opened once, both boxes then move to their second entry, and the second
    // TAI_LIST_OPEN reads the list again under that choice.
    p.TAI_LIST_OPEN(QString());
    p.CB_SYOZOKU->setCurrentIndex(1);
    p.CB1->setCurrentIndex(1);
    p.TAI_LIST_OPEN(QString());
    p.show();
    shot(&p, QStringLiteral("picker_tai_not_honsha"));
    p.hide();
}

// The equipment dialog on an item with purchases and lendings, both tabs;
// the guard picker on the kana row "か".
void equipmentDialog()
{
    TF_bihin_sub d;
    // The item is fixed by its code, and the query and SetBihinCd must name the same one. If the
    // demonstration data had no item 006, the id would come back empty.
    d.SetBihinId(firstValue(QStringLiteral("SELECT FIRST 1 BIHIN_ID FROM T_BIHIN WHERE BIHIN_CD = '006'")));
    d.SetBihinCd(QStringLiteral("006"));
    d.SetMode(EditDialog::Mode::Edit);
    d.show();
    shot(&d, QStringLiteral("edit_bihin_purchases"));
    // The page is chosen by its widget and not by a number, so a change in the order of the tabs
    // does no harm here.
    d.PageControl1->setCurrentWidget(d.TS_TAIYO);
    shot(&d, QStringLiteral("edit_bihin_lendings"));
    d.hide();
    // Neither id nor mode is given, so this second dialog shows the state for an item not yet
    // entered.
    TF_bihin_sub n;
    n.show();
    shot(&n, QStringLiteral("edit_bihin_new"));
    n.hide();

    TF_syain_list p;
    // The tab is set before LIST_OPEN, so the list is read for the row "か" at once.
    p.TC_KANA->setCurrentIndex(2);
    p.SYAIN_LIST_OPEN(QString());
    p.show();
    shot(&p, QStringLiteral("picker_syain_ka"));
    p.hide();
}

// The small dialogs of the result entry.
void resultEntryDialogs()
{
    TF_jisseki_syain_sub_option o;
    // Options not named in the braces keep the defaults of the struct.
    o.SetOptions({.EnterKeyCopy = true, .SeikyuCopy = true, .KyukeiCopy = true});
    o.show();
    shot(&o, QStringLiteral("results_options"));
    TF_jisseki_sub_kyukei_tenki k;
    // The three figures belong together: a break of 1.5 is split into 1 and 0.5. The total goes in
    // before show and the two parts after it, when the dialog is up.
    k.E_S_KYUKEI_JIKAN->setText(QStringLiteral("1.5"));
    k.show();
    k.E_K_KYUKEI_JIKAN_D->setText(QStringLiteral("1"));
    k.E_K_KYUKEI_JIKAN_N->setText(QStringLiteral("0.5"));
    shot(&k, QStringLiteral("results_break_split"));
    TF_k_kihon_kyu b;
    // The choices are put in by hand, because no result entry window stands behind the dialog
    // here.
    b.CB_K_CAL_KUBUN->addItems({QStringLiteral("隊員の日給"), QStringLiteral("時間額A")});
    b.E_K_KIHON_RITSU->setText(QStringLiteral("1.25"));
    b.show();
    shot(&b, QStringLiteral("results_basic_pay_kind"));
}

// Pictures the company dialog as it opens, then page by page, then its two cards. Nothing is
// saved: the dialog is hidden at the end and goes with its unique_ptr.
void companyEditor()
{
    auto d = std::make_unique<TF_kaisya_sub>();
    d->show();
    shot(d.get(), QStringLiteral("company_0_first"));
    // page is a tab of PageControl1, tabs the tab control inside it and sub the tab to select
    // there. The last two are null for a page without inner tabs.
    struct Page { QWidget *page; QTabWidget *tabs; QWidget *sub; };
    const Page pages[] = {
        {d->TS_SEIKYU, d->PC_SEIKYU, d->TS_S_TANKA},     {d->TS_SEIKYU, d->PC_SEIKYU, d->TS_S_PRINT},
        {d->TS_KYUYO, d->PC_KYUYO, d->TS_K_KIHON},       {d->TS_KYUYO, d->PC_KYUYO, d->TS_K_KIHONKYU},
        {d->TS_KYUYO, d->PC_KYUYO, d->TS_K_HI_TANKA},    {d->TS_KYUYO, d->PC_KYUYO, d->TS_K_JIKAN_TANKA},
        {d->TS_KYUYO, d->PC_KYUYO, d->TS_K_NISSU},       {d->TS_KYUYO, d->PC_KYUYO, d->TS_K_PRINT},
        {d->TS_MAIL, nullptr, nullptr},
    };
    // The number comes from the position in the table, company_1 to company_9, so a page put in
    // between renames the pictures after it.
    int n = 1;
    for (const Page &p : pages) {
        d->PageControl1->setCurrentWidget(p.page);
        if (p.tabs) p.tabs->setCurrentWidget(p.sub);
        shot(d.get(), QStringLiteral("company_%1").arg(n++));
    }
    // The cards are windows of their own, reached through the dialog. Each is shown, pictured and
    // hidden while the dialog stays open.
    d->F_kaisya_sub_kyuyo->show();
    shot(d->F_kaisya_sub_kyuyo, QStringLiteral("company_pay_card"));
    d->F_kaisya_sub_kyuyo->hide();
    d->F_kaisya_sub_seikyu->show();
    shot(d->F_kaisya_sub_seikyu, QStringLiteral("company_billing_card"));
    d->F_kaisya_sub_seikyu->hide();
    d->hide();
}

// Opens one guard, leafs through the pages of PageControl1 and then opens the small dialogs that
// belong to the guard window. The guard's record lies in CDS_SYAIN of the shared module DM_db_m
// and not in the dialog, so it has to be put back before other parts use it.
void guardDialog()
{
    // The first guard of the demonstration data, on the two pages built.
    const QString id = firstValue(QStringLiteral("SELECT FIRST 1 SYAIN_ID FROM T_SYAIN ORDER BY SYAIN_ID"));
    auto d = std::make_unique<TF_syain_sub>();
    d->SetSyainId(id);
    // Ordered by SYAIN_ID like the query for the id. Ordered by code, it could return the code of
    // another guard.
    d->SetSyainCd(firstValue(QStringLiteral("SELECT FIRST 1 SYAIN_CD FROM T_SYAIN ORDER BY SYAIN_ID")));
    d->SetMode(id.isEmpty() ? EditDialog::Mode::New : EditDialog::Mode::Edit);
    d->show();
    shot(d.get(), QStringLiteral("guard_basic"));
    d->PageControl1->setCurrentWidget(d->TS_KYUYO);
    shot(d.get(), QStringLiteral("guard_pay"));
    d->PageControl1->setCurrentWidget(d->TS_TAIYO);
    shot(d.get(), QStringLiteral("guard_lending"));
    d->PageControl1->setCurrentWidget(d->TS_KYOIKU);
    shot(d.get(), QStringLiteral("guard_training"));
    d->PageControl1->setCurrentWidget(d->TS_GYOMU);
    shot(d.get(), QStringLiteral("guard_history"));
    {
        // Each small dialog has a block of its own, so it is destroyed before the next one is made
        // and while its parent d still exists.
        TF_syain_picture o(d.get());
        o.SetPeriod(QString(), QString(), true);
        o.show();
        shot(&o, QStringLiteral("guard_roster_options"));
    }
    {
        TF_syain_taiyobo_print o(d.get());
        o.show();
        shot(&o, QStringLiteral("guard_register_options"));
    }
    {
        TF_nikkyu_tanka_calc c(d.get());
        c.show();
        shot(&c, QStringLiteral("guard_daily_calc"));
    }
    {
        TF_jikyu_tanka_calc c(d.get());
        // The calculator is told the basis of the pay before show, here 月給, a monthly salary.
        c.SetKihonHou(QStringLiteral("月給"));
        c.show();
        shot(&c, QStringLiteral("guard_hourly_calc"));
    }
    // Pending changes are dropped here because the data set outlives the dialog; they would
    // otherwise turn up in the next window that uses CDS_SYAIN.
    DM_db_m->CDS_SYAIN.cancelUpdates();
    d->SetCloseChkFlg(false);
    d->hide();
}

// All pages are pictured on one open dialog, so they show the same loaded site. That dialog is
// then cancelled and destroyed, and a second one is made for the new site.
void siteDialog()
{
    // The first site of the demonstration data on every page, then a new site.
    const QString id = firstValue(QStringLiteral("SELECT FIRST 1 GENBA_ID FROM T_GENBA ORDER BY GENBA_CD"));
    auto d = std::make_unique<TF_genba_sub>();
    d->SetGenbaId(id);
    d->SetGenbaCd(firstValue(QStringLiteral("SELECT FIRST 1 GENBA_CD FROM T_GENBA ORDER BY GENBA_CD")));
    d->SetMode(id.isEmpty() ? EditDialog::Mode::New : EditDialog::Mode::Edit);
    d->show();
    // The picture name is part of the row, so rows can be moved without renaming files, unlike in
    // companyEditor: the row with "pay_daily" gives site_pay_daily.png wherever it stands.
    struct Page { QWidget *page; QTabWidget *tabs; QWidget *sub; const char *name; };
    const Page pages[] = {
        {d->TS_SEIKYU, d->PC_SEIKYU, d->TS_S_PATTERN, "billing"},
        {d->TS_SEIKYU, d->PC_SEIKYU, d->TS_S_BETTO, "equipment_daily"},
        {d->TS_SEIKYU, d->PC_SEIKYU, d->TS_S_BETTO_TSUKI, "equipment_monthly"},
        {d->TS_KYUYO, d->PC_KYUYO, d->TS_K_KIHON, "pay_base"},
        {d->TS_KYUYO, d->PC_KYUYO, d->TS_K_HI_TANKA, "pay_daily"},
        {d->TS_KYUYO, d->PC_KYUYO, d->TS_K_JIKAN_TANKA, "pay_hourly"},
        {d->TS_KYUYO, d->PC_KYUYO, d->TS_K_NISSU, "pay_days"},
        {d->TS_KYUYO, d->PC_KYUYO, d->TS_K_TEATE, "pay_allowances"},
        {d->TS_TAI, nullptr, nullptr, "squads"},
        {d->TS_SYAIN, nullptr, nullptr, "guards"},
        {d->TS_BIKOU, nullptr, nullptr, "remark"},
    };
    for (const Page &p : pages) {
        d->JvPageControl1->setCurrentWidget(p.page);
        if (p.tabs) p.tabs->setCurrentWidget(p.sub);
        shot(d.get(), QStringLiteral("site_%1").arg(QString::fromLatin1(p.name)));
    }
    d->F_genba_sub_seikyu->show();
    shot(d->F_genba_sub_seikyu, QStringLiteral("site_billing_card"));
    d->F_genba_sub_seikyu->hide();
    d->F_genba_sub_kyuyo->show();
    shot(d->F_genba_sub_kyuyo, QStringLiteral("site_pay_card"));
    d->F_genba_sub_kyuyo->hide();
    // Leaves the edit through the dialog's own cancel before the object is destroyed, as the site
    // is to stay as it was.
    d->CANCEL_SUB();
    // Destroyed at once and not at the end of the function, so only one site dialog exists while
    // the new one opens.
    d.reset();
    auto n = std::make_unique<TF_genba_sub>();
    n->SetMode(EditDialog::Mode::New);
    n->show();
    shot(n.get(), QStringLiteral("site_new"));
    n->CANCEL_SUB();
}

// Shows the maintenance dialogs with sample entries and starts none of the runs: no codes are
// changed, no zip data imported and nothing deleted. What does run is the zip search and the
// loading of the log viewers.
void maintenanceDialogs()
{
    TF_code_update c;
    // The dialog is not tied to one table. Table, code field and key field are handed over before
    // show, here those of T_SYOZOKU.
    c.SetTableName(QStringLiteral("T_SYOZOKU"));
    c.SetCdFieldName(QStringLiteral("SYOZOKU_CD"));
    c.SetIdFieldName(QStringLiteral("SYOZOKU_ID"));
    c.show();
    shot(&c, QStringLiteral("code_update"));
    c.hide();
    TF_zip z;
    z.show();
    z.E_ZIP->setText(QStringLiteral("0"));
    // Calls the button's handler directly, so the picture shows the dialog after a search for "0".
    z.BitBtn1Click();
    shot(&z, QStringLiteral("zip"));
    z.hide();
    TF_zip_update u;
    // A text for the picture only. The import is not started, so the file need not exist.
    u.E_CSV_PATH->setText(QStringLiteral("/home/user/ダウンロード/KEN_ALL.CSV"));
    u.show();
    shot(&u, QStringLiteral("zip_update"));
    u.hide();
    // The log viewers after their first load (one second after they show).
    {
        TF_log l;
        l.show();
        // Without a window manager, as on the offscreen platform, a window may not become active
        // by itself, so it is made active here. The 130 rounds after it are about 1.3 s, longer
        // than the one second after which the viewer loads.
        QApplication::setActiveWindow(&l);
        settle(130);
        shot(&l, QStringLiteral("log"));
        TF_log_del d(&l);
        d.show();
        shot(&d, QStringLiteral("log_del"));
        d.hide();
        l.hide();
    }
    {
        TF_setsuzoku_count c;
        c.show();
        QApplication::setActiveWindow(&c);
        settle(130);
        shot(&c, QStringLiteral("setsuzoku_count"));
        c.close();
    }
    {
        TF_data_del d;
        // Two boxes are ticked for the picture; the deletion itself is not triggered.
        d.CB_KANSEI->setChecked(true);
        d.CB_SEIKYU->setChecked(true);
        d.show();
        shot(&d, QStringLiteral("data_del"));
        d.hide();
    }
}

// The order matters here: the restore dialog closes the main connection, so the database is opened
// again before the settings dialog and the parts after this function need it.
void backupRestoreDialogs()
{
    // The function is not given the script of main, so it has one of its own to answer messages
    // the dialogs may raise.
    Msg::Script script;
    TF_backup b({Registry::Root, TF_backup::DefaultFolder(), 20, QString()});
    b.show();
    shot(&b, QStringLiteral("backup"));
    // The progress as a run shows it.
    auto *progress = new TF_progress(&b);
    progress->setWindowTitle(QStringLiteral("データベースバックアップ中．．．"));
    progress->show();
    // Set by hand to 36 of 90, which is 40 percent; no backup is running.
    progress->PB_NOW->setRange(0, 90);
    progress->PB_NOW->setValue(36);
    shot(progress, QStringLiteral("backup_progress"));
    progress->close();
    b.hide();
    {
        TF_restore r(Registry::Root, TF_backup::DefaultFolder());
        r.show();
        shot(&r, QStringLiteral("restore"));
        r.hide();
    }
    // Opening the restore dialog lets go of the database.
    if (!DM_db_m->SQLC_DB.isOpen()) DM_db_m->SQLC_DB.open();
    TF_kankyo k;
    k.show();
    // The names follow the order of the tabs in PageControl1. The tabs are selected by number, so
    // a tab moved there has to be moved here too.
    const char *pages[] = {"kankyo_display", "kankyo_backup", "kankyo_server"};
    for (int i = 0; i < 3; ++i) {
        k.PageControl1->setCurrentIndex(i);
        shot(&k, QString::fromLatin1(pages[i]));
    }
    k.hide();
}

void accountEditor()
{
    TF_account_sub e;
    e.SetAccountId(firstValue(QStringLiteral("SELECT FIRST 1 ACCOUNT_ID FROM T_ACCOUNT ORDER BY ACCOUNT_CD")));
    e.SetAccountCd(firstValue(QStringLiteral("SELECT FIRST 1 ACCOUNT_CD FROM T_ACCOUNT ORDER BY ACCOUNT_CD")));
    e.SetMode(EditDialog::Mode::Edit);
    // Called by hand after id and mode are set and before show, so that the editor is loaded when
    // it appears. The new account below goes the same way, without an id.
    e.A_DATA_OPEN();
    e.show();
    shot(&e, QStringLiteral("account_editor"));
    e.hide();
    TF_account_sub n;
    n.SetMode(EditDialog::Mode::New);
    n.A_DATA_OPEN();
    n.show();
    shot(&n, QStringLiteral("account_editor_new"));
    n.hide();
}

// The preview of a print, pictured and written as PDF beside the pictures.
std::function<int(QDialog *)> previewShot(const QString &name)
{
    // name is captured by value, because the handler runs after previewShot has returned. The
    // function only builds the handler; the caller passes it to script.dialog right before it
    // starts the print. A dialog other than the preview is refused without a picture.
    return [name](QDialog *d) {
        auto *p = qobject_cast<TF_preview_vb *>(d);
        if (!p) return int(QDialog::Rejected);
        p->resize(1000, 760);
        p->show();
        shot(p, name);
        p->XlsReport1.writePdf(QStringLiteral("%1/%2.pdf").arg(g_folder, name));
        return int(QDialog::Rejected);
    };
}

// The guard list with its conditions and prints, the qualification holders.
void guardLists(TF_main &w, Msg::Script &script)
{
    // No handler is queued for this action, unlike for the searched lists; the conditions are
    // asked for further down, by A_SQLExecute.
    w.A(QStringLiteral("A_M_SYAIN"))->trigger();
    auto *list = qobject_cast<TF_syain *>(F_syain.data());
    if (!list) {
        std::fprintf(stderr, "A_M_SYAIN opened no window\n");
        return;
    }
    QDeadlineTimer loaded(3000);
    while (list->ReloadFlg() && !loaded.hasExpired()) settle(1);
    if (auto *sub = qobject_cast<QMdiSubWindow *>(list->parentWidget())) sub->showMaximized();
    // With the focus in the grid, its current cell is drawn as it is in use.
    list->RxDBGrid1->setFocus();
    shot(&w, QStringLiteral("list_syain"));
    script.dialog([](QDialog *d) {
        auto *c = qobject_cast<TF_syain_sql *>(d);
        if (!c) return int(QDialog::Rejected);
        c->SetUsed(TF_syain_sql::Syozoku, true);
        c->row(TF_syain_sql::Syozoku).edit->setText(QStringLiteral("1"));
        c->show();
        shot(c, QStringLiteral("cond_syain_sql"));
        // Rows of each kind in use: a text, a date and a choice beside the code.
        const int extra[] = {TF_syain_sql::SyainName, TF_syain_sql::Nyusya, TF_syain_sql::KyuyoCalc};
        c->row(TF_syain_sql::SyainName).edit->setText(QStringLiteral("山田"));
        c->row(TF_syain_sql::Nyusya).edit->setText(QStringLiteral("2011/01/05"));
        for (int r : extra) c->SetUsed(r, true);
        shot(c, QStringLiteral("cond_syain_sql_rows"));
        // The extra rows were for the picture only. Left on, they would also ask for 山田 and
        // 2011/01/05; with them off, the Syozoku row with code 1 decides alone.
        for (int r : extra) c->SetUsed(r, false);
        c->A_COMMITExecute();
        return c->result();
    });
    list->A_SQLExecute();
    shot(&w, QStringLiteral("list_syain_searched"));
    // Lifts the search before printing, so the two prints take the whole list and not the searched
    // part.
    list->A_ALLExecute();
    script.dialog(previewShot(QStringLiteral("print_syain")));
    list->A_P_ICHIRANExecute();
    script.dialog(previewShot(QStringLiteral("print_syain_address")));
    list->A_P_ADDRESSExecute();

    // The qualification holders: their conditions come by themselves.
    script.dialog([](QDialog *d) {
        auto *c = qobject_cast<TF_shikakusya_sql *>(d);
        if (!c) return int(QDialog::Rejected);
        // The date row is switched off before the picture and the commit, so the holders are
        // listed without regard to it.
        c->SetUsed(TF_shikakusya_sql::KofuDate, false);
        c->show();
        shot(c, QStringLiteral("cond_shikakusya_sql"));
        c->A_COMMITExecute();
        return c->result();
    });
    w.A(QStringLiteral("A_SHIKAKUSYA"))->trigger();
    auto *holders = qobject_cast<TF_shikakusya *>(F_shikakusya.data());
    // The list counts as loaded once its data set is active. After three seconds the picture is
    // taken whatever the state.
    QDeadlineTimer offered(3000);
    while (holders && !holders->list().isActive() && !offered.hasExpired()) settle(1);
    if (holders) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(holders->parentWidget())) sub->showMaximized();
        shot(&w, QStringLiteral("list_shikakusya"));
        script.dialog(previewShot(QStringLiteral("print_shikakusya")));
        holders->A_PRINTExecute();
    }

    // The standing allowances and deductions: their conditions come by themselves.
    const auto standing = [&](const char *action, const char *name, QPointer<QWidget> &window) {
        // name points to a string literal, so copying the pointer into the handler is enough.
        script.dialog([name](QDialog *d) {
            auto *c = qobject_cast<ConditionDialog *>(d);
            if (!c) return int(QDialog::Rejected);
            c->show();
            shot(c, QStringLiteral("cond_%1_sql").arg(QLatin1String(name)));
            c->A_COMMITExecute();
            return c->result();
        });
        w.A(QString::fromLatin1(action))->trigger();
        // window is a reference to the global pointer and is read only here, after the trigger has
        // had the chance to fill it.
        auto *standingList = qobject_cast<StandingListWindow *>(window.data());
        QDeadlineTimer shown(3000);
        while (standingList && !standingList->list().isActive() && !shown.hasExpired()) settle(1);
        if (!standingList) {
            std::fprintf(stderr, "%s opened no window\n", action);
            // Leaves this lambda only, so the second of the two lists is still tried when the
            // first did not open.
            return;
        }
        if (auto *sub = qobject_cast<QMdiSubWindow *>(standingList->parentWidget())) sub->showMaximized();
        standingList->RxDBGrid1->setFocus();
        shot(&w, QStringLiteral("list_%1").arg(QLatin1String(name)));
        script.dialog(previewShot(QStringLiteral("print_%1").arg(QLatin1String(name))));
        standingList->A_PRINTExecute();
    };
    standing("A_SYAIN_TEATE", "syain_teate", F_syain_teate);
    standing("A_SYAIN_KOJO", "syain_kojo", F_syain_kojo);
}

void labelAndPreview()
{
    // Has to be declared before the dialog, which gets a pointer to CDS_LABEL. Locals are
    // destroyed in reverse order, so the settings outlive the dialog.
    TLabelSettings labels(DM_db_m->SQLC_DB);
    TF_label l(nullptr, &labels.CDS_LABEL);
    l.show();
    shot(&l, QStringLiteral("label"));
    l.hide();

    TF_preview_vb p;
    fillSampleReport(p.XlsReport1, 3);
    // Page count and paper are read from the report, so these calls must follow fillSampleReport.
    p.SetPageCount(p.XlsReport1.page().count());
    p.SetPaperName(p.XlsReport1.paperName(1));
    p.SetPrintName(QStringLiteral("警備員名簿"));
    p.resize(1000, 760);
    p.show();
    shot(&p, QStringLiteral("preview"));
    p.hide();
}


// The placement picker on the demonstration date at the first site with a
// squad, and the double-booking question for a guard placed that day.
void placementWindows()
{
    // Midnight of the demonstration day, as the module and the picker take a date with time. The
    // day is set in both, in the shared module and in the picker itself.
    const QDateTime day(QDate(2011, 1, 20), QTime(0, 0));
    DM_db_kansei->SetD_KANSEI_DATE(day);
    const QString site = firstValue(QStringLiteral(
        "SELECT FIRST 1 GENBA_ID FROM T_TAI WHERE GENBA_ID IS NOT NULL ORDER BY TAI_ID"));
    {
        TF_kansei_syain_list p;
        p.SetCaller(QStringLiteral("管制明細"));
        p.SetKanseiDate(day);
        p.SetGenbaId(site);
        p.SetGSyozokuId(firstValue(QStringLiteral("SELECT G_SYOZOKU_ID FROM T_GENBA WHERE GENBA_ID = '%1'").arg(site)));
        p.show();
        shot(&p, QStringLiteral("picker_kansei_syain"));
        // The first entry of the box is chosen before the tick below, so both changes are in the
        // second picture.
        p.CB_TAI->setCurrentIndex(0);
        // click and not setChecked: it emits clicked as well as toggled, so a handler on either
        // signal runs, as it does for a user.
        p.CB_YASUMI->click();
        shot(&p, QStringLiteral("picker_kansei_syain_all"));
        p.hide();
    }
    // Takes a guard placed on that day. NULLS LAST puts placements whose control record carries
    // TYUSHI_FLG first, so a guard of such a record is preferred; without one the lowest MEISAI_ID
    // decides.
    const QString guard = firstValue(QStringLiteral(
        "SELECT FIRST 1 M.SYAIN_ID FROM T_KANSEI_MEISAI M JOIN T_KANSEI K ON K.KANSEI_ID = M.KANSEI_ID"
        " WHERE M.MEISAI_DATE = '2011-01-20' ORDER BY K.TYUSHI_FLG NULLS LAST, M.MEISAI_ID"));
    // The site where this guard was last placed before the day: the dates are sorted downwards and
    // the first row is taken.
    const QString guardSite = firstValue(QStringLiteral(
        "SELECT FIRST 1 GENBA_ID FROM T_KANSEI_MEISAI WHERE SYAIN_ID = '%1' AND MEISAI_DATE < '2011-01-20'"
        " ORDER BY MEISAI_DATE DESC").arg(guard));
    DM_db_kansei->KANSEI_ZENKAI_OPEN(guardSite, QStringLiteral("過去"), day);
    // The cursor is put on the guard's earlier placement before the dialog opens its data, because
    // the dialog itself is told nothing but the guard's id.
    DM_db_kansei->CDS_HAICHI_ZENKAI.locate(QStringLiteral("SYAIN_ID"), guard);
    TF_d_kansei_syain_copy_chk d;
    d.SetSyainId(guard);
    d.A_DATA_OPENExecute();
    d.show();
    shot(&d, QStringLiteral("copy_chk"));
    d.hide();
}


// The control edit window on a record of the demonstration date with a
// guard who stood down, on its guard page and on the page of everything.
void controlEditWindow()
{
    // The first choice is a record that has something for the pages to show: TYUSHI_FLG empty on
    // the record itself, at least one vehicle row, and at least one guard row that carries
    // TYUSHI_FLG.
    const QString record = firstValue(QStringLiteral(
        "SELECT FIRST 1 K.KANSEI_ID FROM T_KANSEI K WHERE K.KANSEI_DATE = '2011-01-20' AND K.TYUSHI_FLG IS NULL"
        " AND EXISTS (SELECT 1 FROM T_KANSEI_HAISYA H WHERE H.KANSEI_ID = K.KANSEI_ID)"
        " AND EXISTS (SELECT 1 FROM T_KANSEI_MEISAI M WHERE M.KANSEI_ID = K.KANSEI_ID AND M.TYUSHI_FLG IS NOT NULL)"
        " ORDER BY K.KANSEI_ID"));
    // Used when no record meets all of that: the record of the day with the most vehicle rows, and
    // among equals the one with the lowest id.
    const QString fallback = firstValue(QStringLiteral(
        "SELECT FIRST 1 K.KANSEI_ID FROM T_KANSEI K WHERE K.KANSEI_DATE = '2011-01-20'"
        " ORDER BY (SELECT COUNT(*) FROM T_KANSEI_HAISYA H WHERE H.KANSEI_ID = K.KANSEI_ID) DESC, K.KANSEI_ID"));
    TF_kansei_sub d;
    d.SetKanseiId(record.isEmpty() ? fallback : record);
    d.SetMode(EditDialog::Mode::Edit);
    d.show();
    QApplication::setActiveWindow(&d);
    d.TabControl1->setCurrentIndex(0);
    // Row 1 is the second guard row. The column is found by its field name, so the line stays
    // right when the grid's columns are rearranged.
    d.RxDBGrid1->setCurrentIndex(d.RxDBGrid1->model()->index(1, d.RxDBGrid1->ColumnOf(QStringLiteral("TYUSHI_FLG"))));
    d.RxDBGrid1->setFocus();
    shot(&d, QStringLiteral("kansei_sub_guards"));
    d.TabControl1->setCurrentIndex(3);
    // RxDBGrid1 serves tab 0 and tab 3 alike, so the current cell is set anew after the change of
    // tab, now on the first row and the remark.
    d.RxDBGrid1->setCurrentIndex(d.RxDBGrid1->model()->index(0, d.RxDBGrid1->ColumnOf(QStringLiteral("BIKOU"))));
    d.RxDBGrid1->setFocus();
    shot(&d, QStringLiteral("kansei_sub_all"));
    d.TabControl1->setCurrentIndex(1);
    shot(&d, QStringLiteral("kansei_sub_vehicles"));
    d.TabControl1->setCurrentIndex(2);
    shot(&d, QStringLiteral("kansei_sub_links"));
    {
        TF_kansei_sub_option o(&d);
        // The option dialog is opened here directly, so its tick is taken over by hand from the
        // setting in the module.
        o.CB_COPY->setChecked(DM_db_kansei->KANSEI_SUB_TIME_COPY);
        o.show();
        o.CB_TAB->setCurrentIndex(1);
        shot(&o, QStringLiteral("kansei_sub_option"));
        o.hide();
    }
    d.CANCEL_SUB();
}

// The link pickers of the control edit window, on the control record a
// guidance plan is linked to, with the linked records shown and ticked; the
// monthly training calendar of the sample month.
void trainingLinksAndCalendar(TF_main &w, Msg::Script &script)
{
    const QString record = firstValue(QStringLiteral(
        "SELECT FIRST 1 KANSEI_ID FROM T_SHIDO_K WHERE KANSEI_ID IS NOT NULL ORDER BY SHIDO_K_ID"));
    // Expected as text that begins with year, month and day. The handler below cuts it to ten
    // characters and changes the separators for the date box: 2011-01-20 becomes 2011/01/20. Empty
    // when no training record is linked, and the picker then keeps its own date.
    const QString day = firstValue(QStringLiteral(
        "SELECT FIRST 1 K.KANSEI_DATE FROM T_KANSEI K JOIN T_KYOIKU_J J ON J.KANSEI_ID = K.KANSEI_ID"
        " ORDER BY J.JISSHI_ID"));
    TF_kansei_sub d;
    d.SetKanseiId(record);
    d.SetMode(EditDialog::Mode::Edit);
    d.show();
    QApplication::setActiveWindow(&d);
    // The actions are members of d, so the table can be built only once d exists. Each row pairs
    // an action with the name of its picture.
    const struct { QAction *on; const char *name; } links[] = {
        {d.A_KYOIKU_J_ON, "kansei_kyoiku_j_list"}, {d.A_SHIDO_K_ON, "kansei_shido_k_list"},
        {d.A_SHIDO_J_ON, "kansei_shido_j_list"}};
    for (const auto &l : links) {
        // l, d and day are captured by reference. trigger opens the picker within the same turn of
        // the loop, so all three still exist when the handler runs.
        script.dialog([&](QDialog *dialog) {
            auto *p = qobject_cast<KanseiLinkPicker *>(dialog);
            if (!p) return int(QDialog::Rejected);
            p->show();
            // The training records of a day with a linked one.
            if (l.on == d.A_KYOIKU_J_ON && !day.isEmpty()) p->E_DATE->setText(day.left(10).replace(u'-', u'/'));
            p->CB_SUMI->setChecked(true);
            // The list is read again after the date and the tick have changed, so that already
            // linked records are in it.
            p->A_DATA_OPENExecute();
            p->RxDBGrid1->setFocus();
            settle();
            shot(p, QString::fromLatin1(l.name));
            return int(QDialog::Rejected);
        });
        l.on->trigger();
    }
    d.CANCEL_SUB();

    w.A(QStringLiteral("A_M_KYOIKU_J"))->trigger();
    auto *calendar = qobject_cast<TF_m_kyoiku_j *>(F_m_kyoiku_j.data());
    if (!calendar) {
        std::fprintf(stderr, "A_M_KYOIKU_J opened no window\n");
        return;
    }
    // The action for the previous month being enabled serves as the sign that the calendar has
    // finished opening; the wait ends after three seconds at the latest.
    QDeadlineTimer wait(3000);
    while (!calendar->A_ZENGETSU->isEnabled() && !wait.hasExpired()) settle(1);
    if (auto *sub = qobject_cast<QMdiSubWindow *>(calendar->parentWidget())) sub->showMaximized();
    settle();
    // The sample month, on its day with five records.
    calendar->CalYear = 2011;
    calendar->CalMonth = 1;
    // January 2011 begins on a Saturday, and the cell of the 20th depends on that. firstColumn
    // gives the column where the month starts, and cellOf turns it and the day into the cell, x
    // being the column and y the row.
    const QPoint sampleDay = monthly::cellOf(monthly::firstColumn(2011, 1), 20);
    calendar->SG1->SetCurrent(sampleDay.x(), sampleDay.y());
    // Takes no arguments and works from the window's state, so year, month and current cell have
    // to be set first.
    calendar->A_MEISAI_OPEN();
    settle();
    shot(&w, QStringLiteral("m_kyoiku_j"));
    previewAsPdf(script, QStringLiteral("report_kyoiku_j_tsuki"));
    calendar->A_PRINT->trigger();
    // Deletes the frame and with it the calendar inside, so calendar must not be used after this
    // line.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(calendar->parentWidget())) delete sub;
}

// The training hours summary of the sample month: its conditions, then the
// summary with its totals.
void trainingHoursSummary(TF_main &w, Msg::Script &script)
{
    script.dialog([](QDialog *dialog) {
        auto *c = qobject_cast<TF_kyoiku_j_syukei_sql *>(dialog);
        if (!c) return int(QDialog::Rejected);
        c->E_S_DATE->setText(QStringLiteral("2011/01/01"));
        c->E_E_DATE->setText(QStringLiteral("2011/01/31"));
        c->show();
        settle();
        shot(c, QStringLiteral("conditions_kyoiku_j_syukei"));
        c->A_COMMIT->trigger();
        return c->result();
    });
    w.A(QStringLiteral("A_KYOIKU_J_SYUKEI"))->trigger();
    auto *summary = qobject_cast<TF_kyoiku_j_syukei *>(F_kyoiku_j_syukei.data());
    if (!summary) {
        std::fprintf(stderr, "A_KYOIKU_J_SYUKEI opened no window\n");
        return;
    }
    // The search is over only when it has been started and is no longer running. Running alone
    // would not do, since it is false before the start as well.
    QDeadlineTimer wait(3000);
    while ((!summary->Searched() || summary->Running()) && !wait.hasExpired()) settle(1);
    if (auto *sub = qobject_cast<QMdiSubWindow *>(summary->parentWidget())) sub->showMaximized();
    summary->RxDBGrid1->setFocus();
    settle();
    shot(&w, QStringLiteral("kyoiku_j_syukei"));
    previewAsPdf(script, QStringLiteral("report_kyoiku_j_syukei"));
    summary->A_PRINT->trigger();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(summary->parentWidget())) delete sub;
}

// The daily control on the demonstration date as the menu opens it: the
// records with their marks and totals, the first record's guards and the
// site's day before; then the records short of guards, and the guards of
// the record with the most of them with its grid focused.
void dailyControl(TF_main &w)
{
    // SampleFlg makes a window open on the sample date instead of today. It is raised around the
    // trigger and then set back to what it was, so windows opened later are not affected. The
    // other functions that open dated windows do the same.
    const bool sample = w.SampleFlg;
    w.SampleFlg = true;
    w.A(QStringLiteral("A_D_KANSEI"))->trigger();
    w.SampleFlg = sample;
    TF_d_kansei *d = TF_d_kansei::instance();
    if (!d) {
        std::fprintf(stderr, "A_D_KANSEI opened no window\n");
        return;
    }
    // FirstShowFlg drops when the window has done its first load; without this wait the picture
    // could show an empty window.
    QDeadlineTimer loaded(3000);
    while (d->FirstShowFlg && !loaded.hasExpired()) settle(1);
    auto *sub = qobject_cast<QMdiSubWindow *>(d->parentWidget());
    if (sub) sub->showMaximized();
    d->setTotalsShown(true);
    d->RxDBGrid1->setFocus();
    settle(30);
    shot(&w, QStringLiteral("d_kansei"));
    d->A_FILTER_MI->trigger();
    settle(30);
    shot(&w, QStringLiteral("d_kansei_filter_mi"));
    // All records are shown again before the move below, because under the filter the record
    // looked for might not be in the list.
    d->A_FILTER_ALL->trigger();
    // The record with the highest HAICHI_SU of the day, so the guard grid has as many rows as the
    // data offer; among equals the lowest id wins.
    const QString most = firstValue(QStringLiteral(
        "SELECT FIRST 1 KANSEI_ID FROM T_KANSEI WHERE KANSEI_DATE = '2011-01-20' ORDER BY HAICHI_SU DESC, KANSEI_ID"));
    // The flag is off only while the cursor jumps to the record. The settle below then gives the
    // grid of the guards time to follow.
    DM_db_kansei->SetD_KANSEI_TIMER_FLG(false);
    DM_db_kansei->CDS_D_KANSEI.locate(QStringLiteral("KANSEI_ID"), most);
    DM_db_kansei->SetD_KANSEI_TIMER_FLG(true);
    d->RxDBGrid2->setFocus();
    settle(30);
    shot(&w, QStringLiteral("d_kansei_rows"));
    // The two lists that fill the day: every site of the sample day has its
    // record already, so the pictures show them with the loaded ones.
    {
        TF_kansei_genba_list l(&w);
        l.SetConditions(QStringLiteral("<すべて>"), QStringLiteral("<すべて>"), QStringLiteral("<すべて>"));
        l.show();
        l.CB_READED->setChecked(true);
        shot(&l, QStringLiteral("kansei_genba_list"));
        l.hide();
    }
    {
        TF_kansei_old_list l(&w);
        // The second condition names one class of work, so the list is narrowed to it, while the
        // other two stay at all.
        l.SetConditions(QStringLiteral("<すべて>"), QStringLiteral("施設警備業務"), QStringLiteral("<すべて>"));
        l.show();
        l.CB_READED->setChecked(true);
        shot(&l, QStringLiteral("kansei_old_list"));
        l.hide();
    }
    {
        // The entry grid with a few pasted rows of two sites.
        TF_d_kansei_import g(&w);
        g.L_DATE->setText(QStringLiteral("2011/01/20(木)"));
        g.show();
        g.RxDBGrid1->setFocus();
        // Rows end in CRLF and cells are parted by tabs, as a spreadsheet copies them. In
        // "0004\t\t\t0003" the first cell is 0004, the second and third are empty and the fourth
        // is 0003. That makes three rows for site 0004 and one for site 0010.
        g.Paste(QStringLiteral("0004\t\t\t0003\r\n0004\t\t\t0008\r\n0004\t\t\t0012\r\n0010\t\t\t0021\r\n"));
        shot(&g, QStringLiteral("d_kansei_import"));
        // Cleared before the window goes, because the pasted rows are not to be taken over into
        // the daily control.
        g.CommitFlg = false;
        g.hide();
    }
    {
        TF_d_kansei_print p(&w);
        p.show();
        shot(&p, QStringLiteral("d_kansei_print"));
        p.hide();
    }
    {
        TF_d_kansei_option o(&w);
        // The tick is copied from the module's setting by hand; nothing is written back.
        o.CB_COPY->setChecked(DM_db_kansei->D_KANSEI_TIME_COPY);
        o.show();
        shot(&o, QStringLiteral("d_kansei_option"));
        o.hide();
    }
    {
        // A guard of the record with the most guards, searched by his code.
        const QString code = firstValue(QStringLiteral(
            "SELECT FIRST 1 S.SYAIN_CD FROM T_KANSEI_MEISAI M JOIN T_SYAIN S ON M.SYAIN_ID = S.SYAIN_ID"
            " WHERE M.MEISAI_DATE = '2011-01-20' GROUP BY S.SYAIN_CD ORDER BY COUNT(*) DESC, S.SYAIN_CD"));
        TF_d_kansei_syain_serch f(&w);
        f.show();
        f.E_SYAIN_CD->setText(code);
        f.RxDBGrid1->setFocus();
        shot(&f, QStringLiteral("d_kansei_syain_serch"));
        f.hide();
    }
    {
        // The duty rosters' conditions, a few rows ticked.
        TF_kinmuwari_sql k(&w);
        k.show();
        // Rows are switched on for the picture, but the dialog is not committed, so no roster is
        // searched.
        k.SetUsed(TF_kinmuwari_sql::Syozoku, true);
        k.row(TF_kinmuwari_sql::Syozoku).edit->setText(QStringLiteral("01"));
        k.SetUsed(TF_kinmuwari_sql::KoyoKubun, true);
        shot(&k, QStringLiteral("kinmuwari_sql"));
        k.hide();
        TF_kinmuwari2_sql k2(&w);
        k2.show();
        shot(&k2, QStringLiteral("kinmuwari2_sql"));
        k2.hide();
    }
    // Closing the frame closes the window in it; a window without a frame is closed itself.
    if (sub) sub->close();
    else d->close();
    settle();
}

}

// The invoice list of January 2011 under the company's billing data lock
// (unissued rows red, the locked one in the lock colour), its conditions,
// the new-invoice dialog and the batch dialog.
void invoiceList(TF_main &w, Msg::Script &script)
{
    // value is SQL text and not a parameter: the caller writes '1' with its quotes, and NULL
    // without any. The lookup module keeps the company row in memory and would go on giving the
    // old state, so it is refreshed after the update.
    auto companyLock = [](const char *value) {
        fb::Query q(DM_db_m->SQLC_DB, QStringLiteral("UPDATE T_KAISYA SET S_SUMI_FLG = %1").arg(QLatin1String(value)));
        q.exec();
        DM_db_lookup->Master_Refresh();
    };
    companyLock("'1'");
    bool searched = false;
    script.dialog([&](QDialog *d) {
        auto *c = qobject_cast<TF_seikyu_sql *>(d);
        if (!c) return int(QDialog::Rejected);
        c->show();
        // Year and month are set after show, so what the dialog fills in on opening does not
        // replace them.
        c->E_Y->setValue(2011);
        c->E_M->setValue(1);
        shot(c, QStringLiteral("conditions_seikyu"));
        c->A_COMMIT->trigger();
        searched = true;
        return c->result();
    });
    w.A(QStringLiteral("A_SEIKYU"))->trigger();
    QDeadlineTimer wait(3000);
    while (!searched && !wait.hasExpired()) settle(1);
    if (auto *list = qobject_cast<TF_seikyu *>(F_seikyu.data())) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(list->parentWidget())) sub->showMaximized();
        list->RxDBGrid1->setFocus();
        shot(&w, QStringLiteral("list_seikyu"));
        {
            TF_seikyu_insert d(list);
            d.show();
            d.E_BASYO_CD->setText(firstValue(QStringLiteral("SELECT FIRST 1 BASYO_CD FROM T_BASYO ORDER BY BASYO_CD")));
            shot(&d, QStringLiteral("seikyu_insert"));
        }
        {
            TF_seikyu_ikkatsu d(2011, 1, QString(), QString(), list);
            d.show();
            d.CB_NINKU->setChecked(true);
            d.CB_BUZAI->setChecked(true);
            shot(&d, QStringLiteral("seikyu_ikkatsu"));
        }
        {
            // The picker fills its list through this callback, which asks the invoice list for the
            // records. list is used inside it and has to outlive pick, as it does here.
            TF_seikyu_print pick([list](ds::ClientDataSet &d) { list->PreparePrintList(d); }, list);
            pick.show();
            // Marks the first and the third invoice: mark, two steps down, mark. The second stays
            // unmarked, so the picture shows both states.
            pick.List().first();
            pick.Toggle();
            pick.List().next();
            pick.List().next();
            pick.Toggle();
            pick.RxDBGrid1->setFocus();
            shot(&pick, QStringLiteral("seikyu_print"));
            // The run over the two marked invoices, written as PDF.
            script.dialog([](QDialog *d) {
                if (auto *p = qobject_cast<TF_preview_vb *>(d))
                    p->XlsReport1.writePdf(g_folder + QStringLiteral("/print_seikyusyo_ikkatsu.pdf"));
                return 0;
            });
            // The run goes over the picker's own data set, handed over by pointer, and identifies
            // the invoices by SEIKYU_ID. pick therefore has to exist until Run returns. The
            // handler queued above takes the preview that comes up inside it.
            TF_ap_seikyu::Run({.printName = QStringLiteral("請求書"),
                               .action = &TF_ap_seikyu::A_SEIKYUSYO_IKKATSUExecute,
                               .dataset = &pick.List(),
                               .keyFields = {QStringLiteral("SEIKYU_ID")}});
        }
    } else {
        std::fprintf(stderr, "A_SEIKYU opened no window\n");
    }
    // Reached also when no window opened, since that case is an else branch and not a return. The
    // lock must not stay on for the parts that follow.
    companyLock("NULL");
}

// The pay statement list of January 2011 (its weekly and daily statements
// too), its conditions and the new-statement dialog on the weekly guard.
void payrollList(TF_main &w, Msg::Script &script)
{
    bool searched = false;
    script.dialog([&](QDialog *d) {
        auto *c = qobject_cast<TF_kyuyo_sql *>(d);
        if (!c) return int(QDialog::Rejected);
        c->show();
        // On for the picture and off again before the commit, so the row shows how it is used but
        // does not narrow the search.
        c->SetUsed(TF_kyuyo_sql::ShikyuKubunRow, true);
        shot(c, QStringLiteral("conditions_kyuyo"));
        c->SetUsed(TF_kyuyo_sql::ShikyuKubunRow, false);
        c->A_COMMIT->trigger();
        searched = true;
        return c->result();
    });
    // As with the demonstration data: the sample date is the working date.
    const bool sampleFlg = w.SampleFlg;
    w.SampleFlg = true;
    w.A(QStringLiteral("A_KYUYO"))->trigger();
    w.SampleFlg = sampleFlg;
    QDeadlineTimer wait(3000);
    while (!searched && !wait.hasExpired()) settle(1);
    auto *list = qobject_cast<TF_kyuyo *>(F_kyuyo.data());
    if (!list) {
        std::fprintf(stderr, "A_KYUYO opened no window\n");
        return;
    }
    if (auto *sub = qobject_cast<QMdiSubWindow *>(list->parentWidget())) sub->showMaximized();
    list->RxDBGrid1->setFocus();
    shot(&w, QStringLiteral("list_kyuyo"));
    // Each print gets its own handler right before it is started; that order is what ties the file
    // name to the print.
    script.dialog(previewShot(QStringLiteral("print_kyuyo")));
    list->A_P_ICHIRANExecute();
    script.dialog(previewShot(QStringLiteral("print_kyuyo_kojo")));
    list->A_P_KOJOExecute();
    script.dialog(previewShot(QStringLiteral("print_kyuyo_tsuki_teate")));
    list->A_P_TSUKI_TEATEExecute();
    TF_kyuyo_insert d(list->KyuyoY, list->KyuyoM, list);
    // Set to the sample date, because the real one would lie years away from the pay period of the
    // demonstration data.
    d.Today = MainLink::settings().SampleDate;
    d.show();
    d.E_SYAIN_CD->setText(QStringLiteral("0002"));
    shot(&d, QStringLiteral("kyuyo_insert"));
    d.hide();
    {
        // Gets the year, the month and the condition dialog of the list, so the batch is pictured
        // for the same selection as the list behind it.
        TF_kyuyo_ikkatsu bulk(list->KyuyoY, list->KyuyoM, *list->Sql(), list);
        bulk.show();
        shot(&bulk, QStringLiteral("kyuyo_ikkatsu"));
    }
    {
        // Ten steps are announced and three taken, so the bar stands at 30 percent. F_progress is
        // tested before the picture, as the window may not be there.
        BulkProgress run(list, QStringLiteral("給与集計中"), 10);
        for (int i = 0; i < 3; ++i) run.step();
        settle();
        if (F_progress) shot(F_progress, QStringLiteral("progress_kyuyo_ikkatsu"));
    }
    {
        // The print selection with two statements chosen, then their address labels.
        TF_kyuyo_print pick(*list, list);
        pick.show();
        // The first and the third statement are marked here as well; the label print below works
        // on these two.
        pick.List().first();
        pick.Toggle();
        pick.List().next();
        pick.List().next();
        pick.Toggle();
        pick.RxDBGrid1->setFocus();
        shot(&pick, QStringLiteral("kyuyo_print"));
        // Registered before AddressLabels::print, which is told nothing but the name 給与一覧 and has
        // to find the addresses from it.
        payroll::registerLabelSource();
        TLabelSettings labels(DM_db_m->SQLC_DB);
        labels.CDS_LABEL.open();
        // Lets through the rows whose CHOICE holds the mark, so the label print sees two
        // statements and not the whole list. The filter sits on the picker's data set and is
        // switched off after the print.
        pick.List().setFilter([](ds::ClientDataSet &d) { return d.fieldByName(QStringLiteral("CHOICE")).asString() == MarkPickGrids::Mark(); });
        pick.List().setFiltered(true);
        script.dialog(previewShot(QStringLiteral("print_kyuyo_label")));
        AddressLabels::print(QStringLiteral("給与一覧"), labels.CDS_LABEL, true, list);
        pick.List().setFiltered(false);
    }
    {
        // The CSV wizard's three pages over the sample column list.
        TF_kyuyo_csv wizard(*list, list);
        wizard.show();
        // All statements are marked and the first is then toggled off, so the page shows a marked
        // and an unmarked row together.
        wizard.Statements->A_ALL_ON->trigger();
        wizard.Statements->List().first();
        wizard.Statements->Toggle();
        shot(&wizard, QStringLiteral("kyuyo_csv_1"));
        wizard.BB_NEXT->click();
        wizard.RxDBGrid4->setFocus();
        shot(&wizard, QStringLiteral("kyuyo_csv_2"));
        wizard.BB_NEXT->click();
        // This path is shown in the picture only. The real target in the picture folder replaces
        // it before CSV_CREATE writes the file.
        wizard.E_PATH->setText(QStringLiteral("C:/給与データ/2011年1月.csv"));
        shot(&wizard, QStringLiteral("kyuyo_csv_3"));
        wizard.E_PATH->setText(g_folder + QStringLiteral("/kyuyo.csv"));
        // Removes the file of an earlier run, so the writing does not meet an existing one. A
        // missing file makes remove return false, which does not matter here.
        QFile::remove(wizard.E_PATH->text());
        wizard.CSV_CREATE();
        // The sample list stays as it was.
        wizard.done(QDialog::Rejected);
    }
}

// The pay statement search over January 2011 with its conditions.
void payrollSearch(TF_main &w, Msg::Script &script)
{
    bool searched = false;
    script.dialog([&](QDialog *d) {
        auto *c = qobject_cast<TF_kyuyo_search_sql *>(d);
        if (!c) return int(QDialog::Rejected);
        c->show();
        // Unlike the extra row in payrollList, this one stays on: the range of pay days is the
        // search itself, from 1 January to 31 March 2011.
        c->SetUsed(TF_kyuyo_search_sql::PayDayRow, true);
        c->row(TF_kyuyo_search_sql::PayDayRow).edit->setText(QStringLiteral("2011/01/01"));
        c->row(TF_kyuyo_search_sql::PayDayRow).edit2->setText(QStringLiteral("2011/03/31"));
        settle();
        shot(c, QStringLiteral("conditions_kyuyo_search"));
        c->A_COMMIT->trigger();
        searched = true;
        return c->result();
    });
    w.A(QStringLiteral("A_KYUYO_SEARCH"))->trigger();
    QDeadlineTimer wait(3000);
    while (!searched && !wait.hasExpired()) settle(1);
    auto *list = qobject_cast<TF_kyuyo_search *>(F_kyuyo_search.data());
    if (!list) {
        std::fprintf(stderr, "A_KYUYO_SEARCH opened no window\n");
        return;
    }
    if (auto *sub = qobject_cast<QMdiSubWindow *>(list->parentWidget())) sub->showMaximized();
    list->RxDBGrid1->setFocus();
    settle();
    shot(&w, QStringLiteral("list_kyuyo_search"));
    script.dialog(previewShot(QStringLiteral("print_kyuyo_search")));
    list->A_PRINTExecute();
}

// The advance balances at 2011/01/31 with their conditions, the breakdown of
// the first guard in the advance list, its conditions and one advance.
void advanceWindows(TF_main &w, Msg::Script &script)
{
    bool searched = false;
    script.dialog([&](QDialog *d) {
        auto *c = qobject_cast<TF_karibarai_zandaka_sql *>(d);
        if (!c) return int(QDialog::Rejected);
        c->show();
        shot(c, QStringLiteral("conditions_karibarai_zandaka"));
        c->A_COMMIT->trigger();
        searched = true;
        return c->result();
    });
    const bool sampleFlg = w.SampleFlg;
    // The flag stays up longer than elsewhere, because A_LOAD below opens a second window, the
    // advance list, which is to start from the sample date as well. Both ways out of the function
    // put it back.
    w.SampleFlg = true;
    w.A(QStringLiteral("A_KARIBARAI_ZANDAKA"))->trigger();
    QDeadlineTimer wait(3000);
    while (!searched && !wait.hasExpired()) settle(1);
    auto *balances = qobject_cast<TF_karibarai_zandaka *>(F_karibarai_zandaka.data());
    if (!balances) {
        w.SampleFlg = sampleFlg;
        std::fprintf(stderr, "A_KARIBARAI_ZANDAKA opened no window\n");
        return;
    }
    balances->RxDBGrid1->setFocus();
    shot(&w, QStringLiteral("list_karibarai_zandaka"));
    script.dialog(previewShot(QStringLiteral("print_karibarai_zandaka")));
    balances->A_PRINTExecute();
    balances->A_LOAD->trigger();
    // About three seconds. The advance list opens and searches by itself after A_LOAD, and there
    // is no window yet whose state could be watched, so the time is fixed.
    settle(300);
    auto *advanceList = qobject_cast<TF_karibarai *>(F_karibarai.data());
    w.SampleFlg = sampleFlg;
    if (!advanceList) {
        std::fprintf(stderr, "the breakdown opened no advance list\n");
        return;
    }
    if (auto *sub = qobject_cast<QMdiSubWindow *>(advanceList->parentWidget())) sub->showMaximized();
    advanceList->RxDBGrid1->setFocus();
    shot(&w, QStringLiteral("list_karibarai"));
    script.dialog(previewShot(QStringLiteral("print_karibarai")));
    advanceList->A_PRINTExecute();
    // The condition dialog the list already has, shown for its picture only; it is hidden without
    // a commit, so the list does not change.
    TF_karibarai_sql *c = advanceList->Sql();
    c->show();
    shot(c, QStringLiteral("conditions_karibarai"));
    c->hide();
    // An advance with SEISAN_FLG set, so the dialog is pictured on one that has been settled.
    const QString settled = firstValue(QStringLiteral(
        "SELECT FIRST 1 KARI_ID FROM T_KARIBARAI WHERE SEISAN_FLG IS NOT NULL ORDER BY KARI_ID"));
    TF_karibarai_sub d(&w);
    d.SetKariId(settled);
    d.SetMode(EditDialog::Mode::Edit);
    d.show();
    shot(&d, QStringLiteral("karibarai_sub"));
    d.SetCloseChkFlg(false);
    d.done(0);
}

// The pay statement window on a demonstration statement that settles an
// advance (the one with the most day lines): each of its four pages, the day-line editor on its first line
// and the re-aggregation choice.
void payStatementEditor()
{
    // Sorted by the number of settled advances, then by the number of day lines, then by id. A
    // statement with one advance and 5 lines so comes before one with no advance and 31 lines.
    const QString id = firstValue(QStringLiteral(
        "SELECT FIRST 1 K.KYUYO_ID FROM T_KYUYO K ORDER BY (SELECT COUNT(*) FROM T_KYUYO_KARIBARAI A"
        " WHERE A.KYUYO_ID = K.KYUYO_ID) DESC, (SELECT COUNT(*) FROM T_KYUYO_MEISAI M"
        " WHERE M.KYUYO_ID = K.KYUYO_ID) DESC, K.KYUYO_ID"));
    if (id.isEmpty()) {
        std::fprintf(stderr, "no pay statement\n");
        return;
    }
    for (int page = 0; page < 4; ++page) {
        // Opened anew for each page, because CANCEL_SUB at the end of the turn ends the edit of
        // the statement. The window itself is given no id and shows what is open in DM_db_kyuyo.
        DM_db_kyuyo->KYUYO_OPEN(id, QStringLiteral("編集"), QString(), QDate(), QDate(), 0, 0);
        TF_kyuyo_sub d;
        d.SetMode(EditDialog::Mode::Edit);
        d.show();
        QApplication::setActiveWindow(&d);
        d.PageControl1->setCurrentIndex(page);
        // Page 0 gets no focus in a grid; the other three each have a grid of their own.
        if (page == 1) d.RxDBGrid1->setFocus();
        if (page == 2) d.RxDBGrid2->setFocus();
        if (page == 3) d.RxDBGrid4->setFocus();
        shot(&d, QStringLiteral("kyuyo_sub_%1").arg(page + 1));
        if (page == 1) {
            // Opened while the page with the day lines is current, so it starts on the line the
            // grid stands on.
            TF_kyuyo_sub_edit e(&d);
            e.show();
            shot(&e, QStringLiteral("kyuyo_sub_edit"));
            e.close();
        }
        if (page == 0) {
            // The statement's two prints.
            Msg::Script prints;
            // This function is not given the script of main, so the preview is answered by one
            // that lives for this block.
            prints.dialog(previewShot(QStringLiteral("print_kyuyo_meisai")));
            d.A_P_KYUYO_MEISAIExecute();
        }
        d.CANCEL_SUB();
    }
    TF_kyuyo_syukei_choice c;
    c.show();
    shot(&c, QStringLiteral("kyuyo_syukei_choice"));
    // The allowance statement of the statement with the most per-job and per-day allowances.
    const QString withAllowances = firstValue(QStringLiteral(
        "SELECT FIRST 1 K.KYUYO_ID FROM T_KYUYO K ORDER BY (SELECT COUNT(*) FROM T_KYUYO_TEATE2 T"
        " WHERE T.KYUYO_ID = K.KYUYO_ID) DESC, K.KYUYO_ID"));
    DM_db_kyuyo->KYUYO_OPEN(withAllowances, QStringLiteral("編集"), QString(), QDate(), QDate(), 0, 0);
    TF_kyuyo_sub d;
    d.SetMode(EditDialog::Mode::Edit);
    Msg::Script prints;
    prints.dialog(previewShot(QStringLiteral("print_teate_meisai")));
    // The window is not shown here. The print works from the statement opened above, and only the
    // preview is pictured.
    d.A_P_TEATE_MEISAIExecute();
    d.CANCEL_SUB();
}

// The payments list of January 2011 with its conditions, one slip in its
// dialog, and the report as PDF.
void paymentWindows(TF_main &w, Msg::Script &script)
{
    bool searched = false;
    script.dialog([&](QDialog *d) {
        auto *c = qobject_cast<TF_nyukin_sql *>(d);
        if (!c) return int(QDialog::Rejected);
        c->show();
        shot(c, QStringLiteral("conditions_nyukin"));
        c->A_COMMIT->trigger();
        searched = true;
        return c->result();
    });
    w.A(QStringLiteral("A_NYUKIN"))->trigger();
    QDeadlineTimer wait(3000);
    while (!searched && !wait.hasExpired()) settle(1);
    auto *list = qobject_cast<TF_nyukin *>(F_nyukin.data());
    if (!list) {
        std::fprintf(stderr, "A_NYUKIN opened no window\n");
        return;
    }
    if (auto *sub = qobject_cast<QMdiSubWindow *>(list->parentWidget())) sub->showMaximized();
    list->RxDBGrid1->setFocus();
    shot(&w, QStringLiteral("list_nyukin"));
    {
        // N_GROUP_ID binds several rows of T_NYUKIN into one slip, and the slip with the most rows
        // is taken. The 1 in ORDER BY stands for the first column selected, N_GROUP_ID, and
        // settles ties. The dialog below gets no id of its own, so this has to come first.
        DM_db_seikyu->SetNGroupId(firstValue(QStringLiteral(
            "SELECT FIRST 1 N_GROUP_ID FROM T_NYUKIN GROUP BY N_GROUP_ID ORDER BY COUNT(*) DESC, 1")));
        TF_nyukin_sub d(QStringLiteral("修正"), &w);
        d.show();
        d.RxDBGrid1->setFocus();
        shot(&d, QStringLiteral("nyukin_sub"));
        d.SetCloseChkFlg(false);
        d.done(0);
    }
    script.dialog([](QDialog *d) {
        if (auto *p = qobject_cast<TF_preview_vb *>(d))
            p->XlsReport1.writePdf(g_folder + QStringLiteral("/report_nyukin.pdf"));
        return 0;
    });
    // The search is run again before the print, after the slip dialog has worked on the shared
    // module.
    list->A_EXECSQLExecute();
    list->A_PRINTExecute();
}

// The invoice editor on the demonstration invoices: a new one built from the
// results, the locked one, and each page of one under prices without tax
// and of the one with prices including tax; the re-aggregation choice.
void invoiceEditor()
{
    // Shows one invoice editor, lets before adjust it and pictures the result. The editor is given
    // no id: the invoice must already be open in DM_db_seikyu. before runs after show, so a change
    // of page or focus acts on a visible window.
    auto picture = [](const QString &name, const std::function<void(TF_seikyu_sub &)> &before) {
        TF_seikyu_sub d;
        d.SetMode(EditDialog::Mode::Edit);
        d.show();
        QApplication::setActiveWindow(&d);
        before(d);
        shot(&d, name);
        // The edit is cancelled, so nothing pictured is stored. It also means that an invoice has
        // to be opened again for the next picture.
        d.CancelAndClose();
        d.close();
    };
    const QString locked = firstValue(QStringLiteral("SELECT FIRST 1 SEIKYU_ID FROM T_SEIKYU WHERE LOCK_FLG = '1'"));
    const QString included = firstValue(QStringLiteral(
        "SELECT FIRST 1 SEIKYU_ID FROM T_SEIKYU WHERE TAX_KUBUN = '税込み' ORDER BY SEIKYU_ID"));
    // Leaves out locked invoices and prefers the one with the most rows in T_S_BETTO; among equals
    // the lowest id is taken.
    const QString excluded = firstValue(QStringLiteral(
        "SELECT FIRST 1 S.SEIKYU_ID FROM T_SEIKYU S WHERE S.TAX_KUBUN = '税抜き' AND S.LOCK_FLG IS NULL"
        " ORDER BY (SELECT COUNT(*) FROM T_S_BETTO B WHERE B.SEIKYU_ID = S.SEIKYU_ID) DESC, S.SEIKYU_ID"));
    // A new invoice of the first destination with results in January, built as the list does.
    {
        // Only rows with an S_PATTERN_ID count, from 1 January on; the lowest BASYO_ID among them
        // is taken.
        const QString place = firstValue(QStringLiteral(
            "SELECT FIRST 1 M.BASYO_ID FROM T_KANSEI_MEISAI M WHERE M.MEISAI_DATE >= '2011-01-01'"
            " AND M.S_PATTERN_ID IS NOT NULL ORDER BY M.BASYO_ID"));
        const QString client = firstValue(QStringLiteral("SELECT CUST_ID FROM T_BASYO WHERE BASYO_ID = '%1'").arg(place));
        // Three steps that build on each other: an empty invoice is opened, then client, place,
        // period and billing month are entered, here 1 to 31 January for 2011/1, and then the
        // results of that period are gathered into it.
        DM_db_seikyu->SEIKYU_OPEN(QString(), QStringLiteral("新規"));
        DM_db_seikyu->INS_INI(client, place, QDate(2011, 1, 1), QDate(2011, 1, 31), 2011, 1);
        DM_db_seikyu->S_KANSEI_SYUKEI(client, place, QString(), QDate(2011, 1, 1), QDate(2011, 1, 31), true, true);
        // picture sets the mode to Edit for all; this callback turns it into New before the shot.
        picture(QStringLiteral("seikyu_sub_new"), [](TF_seikyu_sub &d) { d.SetMode(EditDialog::Mode::New); });
    }
    if (!locked.isEmpty()) {
        // The locked display needs the company's billing data lock on.
        auto companyLock = [](const char *value) {
            fb::Query q(DM_db_m->SQLC_DB, QStringLiteral("UPDATE T_KAISYA SET S_SUMI_FLG = %1").arg(QLatin1String(value)));
            q.exec();
            DM_db_lookup->Master_Refresh();
        };
        companyLock("'1'");
        DM_db_seikyu->SEIKYU_OPEN(locked, QStringLiteral("編集"));
        picture(QStringLiteral("seikyu_sub_locked"), [](TF_seikyu_sub &) {});
        // Off again at once, before the unlocked invoices below are opened.
        companyLock("NULL");
    }
    // An id is empty when the data hold no invoice of that kind, and its pictures are then left
    // out. Otherwise each kind gives three, such as seikyu_sub_excluded_1 to
    // seikyu_sub_excluded_3.
    for (const auto &[id, mode] : {std::pair{excluded, "excluded"}, std::pair{included, "included"}}) {
        if (id.isEmpty()) continue;
        for (int page = 0; page < 3; ++page) {
            DM_db_seikyu->SEIKYU_OPEN(id, QStringLiteral("編集"));
            picture(QStringLiteral("seikyu_sub_%1_%2").arg(QLatin1String(mode)).arg(page + 1), [page](TF_seikyu_sub &d) {
                d.PageControl1->setCurrentIndex(page);
                // Each page has its own grid, so the one to focus follows from the page number.
                TF_seikyu_sub_grid *g = page == 0 ? d.RxDBGrid1 : page == 1 ? d.RxDBGrid2 : d.RxDBGrid3;
                g->setFocus();
            });
        }
    }
    {
        TF_seikyu_syukei_choice c;
        c.show();
        c.CB_NINKU->setChecked(true);
        shot(&c, QStringLiteral("seikyu_syukei_choice"));
    }
    if (!excluded.isEmpty()) {
        DM_db_seikyu->SEIKYU_OPEN(excluded, QStringLiteral("編集"));
        TF_seikyu_p_option o;
        // Copies the print options from the current invoice record, so the invoice has to be open
        // before this call.
        o.LoadFrom(DM_db_seikyu->CDS_SEIKYU);
        o.show();
        shot(&o, QStringLiteral("seikyu_p_option"));
    }
}

// The next preview pictured and written as PDF beside the pictures.
void previewAsPdf(Msg::Script &script, const QString &name)
{
    // Queues the handler itself, while previewShot only returns one. The PDF is written before the
    // window is shown, so it does not depend on the picture. A dialog that is not a preview is
    // refused without any file.
    script.dialog([name](QDialog *d) {
        if (auto *p = qobject_cast<TF_preview_vb *>(d)) {
            p->XlsReport1.writePdf(g_folder + QLatin1Char('/') + name + QStringLiteral(".pdf"));
            p->resize(1000, 760);
            p->show();
            shot(p, name);
            p->hide();
        }
        return int(QDialog::Rejected);
    });
}

// The four equipment reports over the demonstration data: each preview
// pictured and written as PDF beside the pictures.
void equipmentReports(Msg::Script &script)
{
    // The handler is queued before Run, because the preview comes up inside Run. action is a
    // member function of TF_ap_m that Run is to call; the title comes as UTF-8 bytes, hence
    // fromUtf8.
    auto run = [&script](const char *title, const QString &name, void (TF_ap_m::*action)()) {
        previewAsPdf(script, name);
        TF_ap_m::Run({.printName = QString::fromUtf8(title), .action = action});
    };
    {
        // The window is never shown. A_ALLExecute loads the equipment, and the two prints that
        // follow use it, so list has to exist for both of them.
        TF_bihin list;
        list.A_ALLExecute();
        run("被服・装備品一覧表", QStringLiteral("report_bihin"), &TF_ap_m::A_BIHINExecute);
        run("護身用具一覧表", QStringLiteral("report_goshin_ichiran"), &TF_ap_m::A_GOSHIN_ICHIRANExecute);
    }
    {
        TF_bihin_sub d;
        d.SetBihinId(firstValue(QStringLiteral("SELECT FIRST 1 BIHIN_ID FROM T_BIHIN WHERE BIHIN_CD = '001'")));
        d.SetBihinCd(QStringLiteral("001"));
        d.SetMode(EditDialog::Mode::Edit);
        d.show();
        // Runs while the dialog for item 001 is open, as Run itself is not told which item to
        // print.
        run("受払帳", QStringLiteral("report_ukebaraityo"), &TF_ap_m::A_UKEBARAITYOExecute);
        d.SetCloseChkFlg(false);
        d.hide();
    }
    {
        // Goes into the settings file of the scratch folder, so it does not outlast the run. It
        // has to be written before the register is printed.
        Registry(MainLink::settingsKey(QStringLiteral("F_syain_sub")))
            .WriteString(QStringLiteral("TaiyoboNamePrint"), QStringLiteral("True"));
        // Taken from the lending table and not from the guards, so the guard chosen has at least
        // one line to print.
        const QString id = firstValue(QStringLiteral("SELECT FIRST 1 SYAIN_ID FROM T_TAIYOBO ORDER BY SYAIN_ID"));
        TF_syain_sub d;
        d.SetSyainId(id);
        d.SetSyainCd(firstValue(QStringLiteral("SELECT SYAIN_CD FROM T_SYAIN WHERE SYAIN_ID = '%1'").arg(id)));
        d.SetMode(EditDialog::Mode::Edit);
        d.show();
        run("貸与簿", QStringLiteral("report_taiyobo"), &TF_ap_m::A_TAIYOBOExecute);
        d.SetCloseChkFlg(false);
        d.hide();
    }
}

// The guard and labour rosters of the first guard through the guard
// dialog's print menu, and the labour roster of every listed guard: each
// preview pictured, its pages drawn one by one and written as PDF.
void rosterReports(TF_main &w, Msg::Script &script)
{
    // A lambda that returns the handler. The inner one copies name, as it runs after the outer one
    // has returned. Each page becomes a file of its own, such as report_keibiinmeibo_page1.png,
    // beside one PDF of the whole report.
    auto pages = [](const QString &name) {
        return [name](QDialog *d) {
            auto *p = qobject_cast<TF_preview_vb *>(d);
            if (!p) return int(QDialog::Rejected);
            p->resize(1000, 760);
            p->show();
            shot(p, name);
            for (int i = 1; i <= p->XlsReport1.pageCount(); ++i) {
                const QString file = QStringLiteral("%1/%2_page%3.png").arg(g_folder, name).arg(i);
                // These images do not go through shot, so a successful save is counted here.
                if (p->XlsReport1.pageImage(i, 100).save(file)) ++g_count;
            }
            p->XlsReport1.writePdf(QStringLiteral("%1/%2.pdf").arg(g_folder, name));
            p->hide();
            return int(QDialog::Rejected);
        };
    };
    {
        const QString id = firstValue(QStringLiteral("SELECT FIRST 1 SYAIN_ID FROM T_SYAIN ORDER BY SYAIN_CD"));
        TF_syain_sub d;
        d.SetSyainId(id);
        d.SetSyainCd(firstValue(QStringLiteral("SELECT FIRST 1 SYAIN_CD FROM T_SYAIN ORDER BY SYAIN_CD")));
        d.SetMode(EditDialog::Mode::Edit);
        d.show();
        // The options as stored (photo, all site rows), confirmed.
        script.dialog([](QDialog *dlg) {
            auto *o = qobject_cast<TF_syain_picture *>(dlg);
            if (!o) return int(QDialog::Rejected);
            o->show();
            shot(o, QStringLiteral("roster_options_from_dialog"));
            o->OkExecute();
            return o->result();
        });
        // Second in the queue: the print first raises the options dialog, which takes the handler
        // above, and then the preview, which takes this one. Queued the other way round, both
        // would be refused.
        script.dialog(pages(QStringLiteral("report_keibiinmeibo")));
        d.A_P_MEIBOExecute();
        d.PageControl1->setCurrentWidget(d.TS_KYOIKU);
        shot(&d, QStringLiteral("guard_training_after_roster"));
        script.dialog(pages(QStringLiteral("report_rodosyameibo")));
        d.A_P_RODOSYAExecute();
        // Drops what the dialog left pending in the shared CDS_SYAIN before the guard list is used
        // below.
        DM_db_m->CDS_SYAIN.cancelUpdates();
        d.SetCloseChkFlg(false);
        d.hide();
    }
    // The list may still be open from guardLists. The action is triggered in either case and the
    // window is then taken from its global pointer.
    w.A(QStringLiteral("A_M_SYAIN"))->trigger();
    if (auto *list = qobject_cast<TF_syain *>(F_syain.data())) {
        script.dialog(previewShot(QStringLiteral("report_rodosyameibo_all")));
        list->A_P_RODOSYAExecute();
    }
}

// Invoices of the sample data in the preview: one summary layout and one
// detail layout a run, all sixteen written as PDF beside the pictures (two of
// them pictured), the reissued invoice first.
void invoicePrints(Msg::Script &script)
{
    std::unique_ptr<TDM_db_seikyu> module;
    // main has already made this module. The local one is for a call without it and is deleted at
    // the end of the function.
    if (!DM_db_seikyu) module = std::make_unique<TDM_db_seikyu>();
    // NULLS LAST puts an invoice with SAIHAKKO_FLG set in front; if none has it, the lowest id is
    // taken.
    const QString reissued = firstValue(
        QStringLiteral("SELECT FIRST 1 SEIKYU_ID FROM T_SEIKYU ORDER BY SAIHAKKO_FLG NULLS LAST, SEIKYU_ID"));
    const QString exempt = firstValue(
        QStringLiteral("SELECT FIRST 1 SEIKYU_ID FROM T_SEIKYU WHERE S_SYOKEI_HIKAZEI <> 0 ORDER BY SEIKYU_ID"));
    const QStringList &summaries = billing::summaryLayouts(), &details = billing::detailLayouts();
    // One run for each summary layout. The detail layouts are gone through in a ring by i %
    // details.size(): with four of them, i = 5 would take details[1].
    for (int i = 0; i < summaries.size(); ++i) {
        const QString name = QStringLiteral("print_seikyusyo_%1").arg(i + 1);
        // The fourth run, i == 3, prints the invoice with a non-zero S_SYOKEI_HIKAZEI if there is
        // one; the other runs print the reissued invoice.
        DM_db_seikyu->SEIKYU_OPEN(i == 3 && !exempt.isEmpty() ? exempt : reissued, QStringLiteral("編集"));
        ds::ClientDataSet &inv = DM_db_seikyu->CDS_SEIKYU;
        // Layouts and option are put into the open record only, over the invoice's own. The cancel
        // at the end of the turn drops them, so the next run starts from the stored values.
        inv.fieldByName(QStringLiteral("SEIKYU_FORMAT")).setValue(summaries[i]);
        inv.fieldByName(QStringLiteral("SEIKYU_MEISAI_FORMAT")).setValue(details[i % details.size()]);
        inv.fieldByName(QStringLiteral("P_OPTION1")).setValue(i == 8 ? QStringLiteral("RB3") : QStringLiteral("RB2"));
        script.dialog([name, i](QDialog *d) {
            auto *p = qobject_cast<TF_preview_vb *>(d);
            if (!p) return int(QDialog::Rejected);
            p->XlsReport1.writePdf(QStringLiteral("%1/%2.pdf").arg(g_folder, name));
            // i counts from 0 and the names from 1, so the two pictured are print_seikyusyo_4 and
            // print_seikyusyo_6.
            if (i == 3 || i == 5) {
                p->resize(1000, 760);
                p->show();
                shot(p, name);
                p->hide();
            }
            return int(QDialog::Rejected);
        });
        TF_ap_seikyu writer;
        writer.SetPrintName(QStringLiteral("請求書"));
        writer.SetPageNo(1);
        // A layout that throws is reported under its name, and the loop goes on with the next one.
        try {
            // Summary and details are written within one RunPages call, so they end up together in
            // one preview and one PDF.
            writer.RunPages([&writer] {
                writer.SEIKYUSYO_GOKEI_PRINT();
                writer.SEIKYUSYO_MEISAI_PRINT();
            });
        } catch (const std::exception &e) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(name), e.what());
        }
        inv.cancel();
    }
}

// A results list opened by its main action, searched over January 2011:
// its conditions and the maximised list pictured.
QWidget *openResultsList(TF_main &w, Msg::Script &script, const char *action, const char *name,
                         const QPointer<QWidget> &global)
{
    // Shared by the results lists and the check tables. It answers the condition dialog with
    // January 2011, waits for the search and gives back the maximised window, or null with a
    // message when none opened. Row 0 of the condition dialog has to be a date range.
    bool searched = false;
    script.dialog([&](QDialog *d) {
        auto *c = qobject_cast<ConditionDialog *>(d);
        if (!c) return int(QDialog::Rejected);
        c->show();
        c->row(0).edit->setText(QStringLiteral("2011/01/01"));
        c->row(0).edit2->setText(QStringLiteral("2011/01/31"));
        shot(c, QStringLiteral("conditions_") + QLatin1String(name));
        c->A_COMMITExecute();
        searched = true;
        return c->result();
    });
    w.A(QLatin1String(action))->trigger();
    QDeadlineTimer wait(3000);
    while (!searched && !wait.hasExpired()) settle(1);
    // Read only after the trigger and the wait; global is a reference to the pointer, so it shows
    // the window opened meanwhile.
    QWidget *list = global.data();
    if (!list) {
        std::fprintf(stderr, "%s opened no window\n", action);
        return nullptr;
    }
    if (auto *sub = qobject_cast<QMdiSubWindow *>(list->parentWidget())) sub->showMaximized();
    shot(&w, QStringLiteral("list_") + QLatin1String(name));
    return list;
}

// The results by guard: the conditions, the list, the entry window of the
// first listed guard on its three pages (a few billing-locked rows), and
// the pay page with the allowance panel.
void resultsByGuard(TF_main &w, Msg::Script &script)
{
    auto *list = qobject_cast<TF_jisseki_syain *>(
        openResultsList(w, script, "A_JISSEKI_SYAIN", "jisseki_syain", F_jisseki_syain));
    if (!list) return;

    // A guard with allowances, so the side panel has something to show.
    QString guard = firstValue(QStringLiteral(
        "SELECT FIRST 1 T.SYAIN_ID FROM T_KANSEI_TEATE T JOIN T_KANSEI_TEATE_HI H ON H.SYAIN_ID = T.SYAIN_ID"
        " AND H.MEISAI_DATE = T.MEISAI_DATE ORDER BY T.SYAIN_ID"));
    // Without such a guard the current row of the list is used, which openResultsList has just
    // loaded.
    if (guard.isEmpty()) guard = DM_db_jisseki->CDS_Q_JISSEKI_SYAIN.fieldByName(QStringLiteral("SYAIN_ID")).asString();
    {
        // Marks the guard's rows up to 5 January as billed. They are few on purpose of the
        // picture: locked and open rows are then seen side by side.
        fb::Query lock(DM_db_m->SQLC_DB, QStringLiteral(
            "UPDATE T_KANSEI_MEISAI SET S_SUMI_FLG = '1' WHERE SYAIN_ID = :G AND MEISAI_DATE < '2011-01-06'"));
        lock.bind(QStringLiteral("G"), guard);
        lock.exec();
        DM_db_m->SQLC_DB.executeImmediate(QStringLiteral("UPDATE T_KAISYA SET S_SUMI_FLG = '1'"));
        // The company row is kept in memory by the lookup module, so the direct UPDATE is seen
        // only after this refresh.
        DM_db_lookup->CDS_T_KAISYA.refresh();
    }
    // Two turns with a new window in each: first without the allowance panel, page by page, then
    // with it on the pay page. The setting is written before the window is made, so the window
    // opens that way.
    for (const bool panel : {false, true}) {
        Registry(MainLink::settingsKey(QStringLiteral("F_jisseki_syain_sub")))
            .WriteString(QStringLiteral("TeatePanel"), panel ? QStringLiteral("True") : QStringLiteral("False"));
        TF_jisseki_syain_sub d(&w);
        d.SetSyainId(guard);
        d.SetStartDate(QDateTime(QDate(2011, 1, 1), QTime(0, 0)));
        d.SetEndDate(QDateTime(QDate(2011, 1, 31), QTime(0, 0)));
        d.resize(1280, 760);
        d.show();
        settle();
        if (!panel) {
            const char *names[] = {"jisseki_syain_sub_summary", "jisseki_syain_sub_billing", "jisseki_syain_sub_pay"};
            for (int tab = 0; tab < 3; ++tab) {
                d.PageControl1->setCurrentIndex(tab);
                d.activeGrid()->setFocus();
                shot(&d, QString::fromLatin1(names[tab]));
            }
        } else {
            d.PageControl1->setCurrentIndex(2);
            ds::ClientDataSet &rows = DM_db_jisseki->CDS_KANSEI_MEISAI;
            // Stops at the first row with an allowance amount. When the end is reached without
            // one, the cursor goes back to the first row, so the lines below still have a current
            // record.
            for (rows.first(); !rows.eof(); rows.next())
                if (!rows.fieldByName(QStringLiteral("TEATE_KIN")).isNull()) break;
            if (rows.eof()) rows.first();
            d.activeGrid()->setFocus();
            // recNo counts from 1 and the rows of the model from 0, so record 5 is row 4.
            d.activeGrid()->setCurrentIndex(d.activeGrid()->model()->index(rows.recNo() - 1, 6));
            shot(&d, QStringLiteral("jisseki_syain_sub_panel"));
        }
        d.SetCloseChkFlg(false);
        d.hide();
    }
    // The company's lock is taken off again. The S_SUMI_FLG of the guard's rows stays set for the
    // rest of the run.
    DM_db_m->SQLC_DB.executeImmediate(QStringLiteral("UPDATE T_KAISYA SET S_SUMI_FLG = NULL"));
    DM_db_lookup->CDS_T_KAISYA.refresh();

    // The allowance window, the pickers and the dialogs of the row operations.
    Registry(MainLink::settingsKey(QStringLiteral("F_jisseki_syain_sub")))
        .WriteString(QStringLiteral("TeatePanel"), QStringLiteral("False"));
    // A third window on the same guard, with the panel off, because this time the allowances are
    // pictured in a window of their own.
    TF_jisseki_syain_sub d(&w);
    d.SetSyainId(guard);
    d.SetStartDate(QDateTime(QDate(2011, 1, 1), QTime(0, 0)));
    d.SetEndDate(QDateTime(QDate(2011, 1, 31), QTime(0, 0)));
    d.resize(1280, 760);
    d.show();
    settle();
    ds::ClientDataSet &rows = DM_db_jisseki->CDS_KANSEI_MEISAI;
    for (rows.first(); !rows.eof(); rows.next())
        if (!rows.fieldByName(QStringLiteral("TEATE_KIN")).isNull()) break;
    if (rows.eof()) rows.first();
    d.A_TEATE->trigger();
    d.TeateWindow->move(d.x() + 300, d.y() + 300);
    shot(d.TeateWindow, QStringLiteral("jisseki_syain_teate"));
    d.TeateWindow->hide();
    // Read from the row the loop above stopped at, so the pickers show the patterns of a site
    // where this guard has worked.
    const QString site = rows.fieldByName(QStringLiteral("GENBA_ID")).asString();
    // The two pickers differ only in their class. The pointer to the base lets both go through the
    // same lines, and each is deleted at the end of its turn.
    for (const bool pay : {true, false}) {
        std::unique_ptr<PatternPicker> p;
        if (pay) p = std::make_unique<TF_k_pattern_list>(&d);
        else p = std::make_unique<TF_s_pattern_list>(&d);
        p->SetGenbaId(site);
        p->show();
        shot(p.get(), pay ? QStringLiteral("pattern_list_pay") : QStringLiteral("pattern_list_billing"));
    }
    {
        TF_jisseki_syain_ikkatsu b(&d);
        // The word used for a site comes from DM_db_m and has to be handed over before the dialog
        // is shown.
        b.SetSiteWord(DM_db_m->siteWord());
        b.show();
        shot(&b, QStringLiteral("jisseki_syain_ikkatsu"));
    }
    {
        TF_jisseki_genba_clear c(&d);
        c.show();
        shot(&c, QStringLiteral("jisseki_genba_clear"));
    }
    d.SetCloseChkFlg(false);
    d.hide();
}

// The control sheet of the sample month as the menu opens it (the first
// condition dialog answered by extracting as it stands), then the condition
// dialog, the find dialog and the record chooser of the first site's
// demonstration day, which holds two records.
void controlSheet(TF_main &w)
{
    const bool sample = w.SampleFlg;
    w.SampleFlg = true;
    w.A(QStringLiteral("A_KANSEIHYO"))->trigger();
    w.SampleFlg = sample;
    TF_kanseihyo *k = TF_kanseihyo::instance();
    if (!k) {
        std::fprintf(stderr, "A_KANSEIHYO opened no window\n");
        return;
    }
    QDeadlineTimer shown(3000);
    while (k->FirstShowFlg && !shown.hasExpired()) settle(1);
    auto *sub = qobject_cast<QMdiSubWindow *>(k->parentWidget());
    if (sub) sub->showMaximized();
    // The choice is changed in the dialog object without showing it. A_EXECSQLExecute then builds
    // the sheet again with it.
    F_kanseihyo_sql->CB_VIEW_SYAIN_SU->setCurrentIndex(1);
    k->A_EXECSQLExecute();
    k->SG1->setFocus();
    settle(30);
    shot(&w, QStringLiteral("kanseihyo"));
    {
        // The two dialogs are reached through global pointers and pictured while the sheet is
        // still open, before the window is closed below.
        F_kanseihyo_sql->show();
        settle(10);
        shot(F_kanseihyo_sql, QStringLiteral("kanseihyo_sql"));
        F_kanseihyo_sql->hide();
        F_kanseihyo_serch->show();
        settle(10);
        shot(F_kanseihyo_serch, QStringLiteral("kanseihyo_serch"));
        F_kanseihyo_serch->hide();
    }
    {
        TF_kansei_select c(&w);
        // Row 2 of the sheet holds the first site, so the chooser gets that site and the
        // demonstration day, on which it has two records.
        c.SetGenbaId(k->RowGenbaId(2));
        c.SetKanseiDate(QDateTime(QDate(2011, 1, 20), QTime(0, 0)));
        c.show();
        settle(10);
        shot(&c, QStringLiteral("kansei_select"));
        c.hide();
    }
    if (sub) sub->close();
    else k->close();
    settle();
}

// The shift table of the sample month with the site names and times, and its
// condition dialog.
void shiftTable(TF_main &w)
{
    const bool sample = w.SampleFlg;
    w.SampleFlg = true;
    w.A(QStringLiteral("A_SHIFT"))->trigger();
    w.SampleFlg = sample;
    TF_shift *t = TF_shift::instance();
    if (!t) {
        std::fprintf(stderr, "A_SHIFT opened no window\n");
        return;
    }
    QDeadlineTimer shown(3000);
    while (t->FirstShowFlg && !shown.hasExpired()) settle(1);
    auto *sub = qobject_cast<QMdiSubWindow *>(t->parentWidget());
    if (sub) sub->showMaximized();
    // Ticks and sliders are all set before the search, so a single run draws the table with every
    // one of them.
    F_shift_sql->CB_GENBA->setChecked(true);
    F_shift_sql->CB_OTHER->setChecked(true);
    t->Settings->TB_YOKO->setValue(110);
    t->Settings->TB_TATE->setValue(34);
    t->A_EXECSQLExecute();
    t->SG1->setFocus();
    settle(30);
    shot(&w, QStringLiteral("shift"));
    F_shift_sql->show();
    settle(10);
    shot(F_shift_sql, QStringLiteral("shift_sql"));
    F_shift_sql->hide();
    if (sub) sub->close();
    else t->close();
    settle();
}

// The monthly control of the first site at the sample date, the bulk
// placement with a saved pattern loaded, the pattern list and the save dialog.
void monthlyControl(TF_main &w)
{
    const QString site = firstValue(QStringLiteral("SELECT FIRST 1 GENBA_ID FROM T_GENBA ORDER BY GENBA_CD"));
    const bool sample = w.SampleFlg;
    w.SampleFlg = true;
    // Opened by a function and not by the menu action, because the site and the day have to be
    // handed over. The sample flag is raised around it all the same.
    kansei::openMonthlyControl({.genbaId = site, .day = QDate(2011, 1, 20)});
    w.SampleFlg = sample;
    TF_m_kansei *m = TF_m_kansei::instance();
    if (!m) {
        std::fprintf(stderr, "A_M_KANSEI opened no window\n");
        return;
    }
    auto *sub = qobject_cast<QMdiSubWindow *>(m->parentWidget());
    if (sub) sub->showMaximized();
    m->Settings->TB_TATE->setValue(112);
    m->Settings->TB_YOKO->setValue(170);
    m->SG1->setFocus();
    settle(30);
    shot(&w, QStringLiteral("m_kansei"));

    // Three queries with the same ORDER BY, so site, id and name belong to one pattern, the one
    // with the lowest G_HAICHI_ID.
    const QString patterned = firstValue(QStringLiteral("SELECT FIRST 1 GENBA_ID FROM T_G_HAICHI ORDER BY G_HAICHI_ID"));
    const QString pattern = firstValue(QStringLiteral("SELECT FIRST 1 G_HAICHI_ID FROM T_G_HAICHI ORDER BY G_HAICHI_ID"));
    const QString name = firstValue(QStringLiteral("SELECT FIRST 1 HAICHI_NAME FROM T_G_HAICHI ORDER BY G_HAICHI_ID"));
    {
        TF_kansei_meisai_ikkatsu d(&w);
        d.SetGenbaId(patterned);
        // The whole month after the sample month; 2011 is not a leap year, so it ends on the 28th.
        d.SetDates(QDate(2011, 2, 1), QDate(2011, 2, 28));
        d.LoadPattern(pattern, name);
        d.show();
        settle(10);
        shot(&d, QStringLiteral("kansei_meisai_ikkatsu"));
        // save and list are children of d and declared after it in the same block, so they are
        // destroyed before their parent.
        TF_kansei_meisai_ikkatsu_save save(&d);
        save.SetGenbaId(patterned);
        save.SetGHaichiId(pattern, name);
        save.show();
        settle(10);
        shot(&save, QStringLiteral("kansei_meisai_ikkatsu_save"));
        save.hide();
        TF_m_haichi_list list(&d);
        list.SetGenbaId(patterned);
        list.show();
        settle(10);
        shot(&list, QStringLiteral("m_haichi_list"));
        list.hide();
        d.hide();
    }
    if (sub) sub->close();
    else m->close();
    settle();
}

// The shift table's find dialog, its chooser on the guard with two
// placements on 21 January and its placement dialog.
void shiftFindAndPlacement(TF_main &w)
{
    const bool sample = w.SampleFlg;
    w.SampleFlg = true;
    w.A(QStringLiteral("A_SHIFT"))->trigger();
    w.SampleFlg = sample;
    TF_shift *t = TF_shift::instance();
    // No message here, unlike in shiftTable, which opens the same window earlier in the full run
    // and reports a failure.
    if (!t) return;
    QDeadlineTimer shown(3000);
    while (t->FirstShowFlg && !shown.hasExpired()) settle(1);
    t->A_EXECSQLExecute();
    settle();
    // The guard with two placements on the 21st.
    const int col = int(t->StartDate.daysTo(QDate(2011, 1, 21))) + 1;
    QString twice;
    {
        // The query lives in a block of its own, so it is gone before the same connection is used
        // for the next one.
        fb::Query q(DM_db_kansei->connection(),
                    QStringLiteral("SELECT SYAIN_ID FROM T_KANSEI_MEISAI WHERE MEISAI_DATE = '2011-01-21'"
                                   " GROUP BY SYAIN_ID HAVING COUNT(*) > 1"));
        q.exec();
        if (q.next()) twice = q.value(0).toString();
    }
    // The search covers the rows from 2 up to the one before the last. On a match, the cell of
    // that guard on the 21st becomes current. col is the number of days from StartDate plus one:
    // 21 when the table starts on 1 January, as column 0 is not a day.
    for (int r = 2; r < t->SG1->RowCount() - 1; ++r)
        if (t->RowSyainId(r) == twice) t->SG1->SetCurrent(col, r);
    F_shift_search->CB_NAME->setCurrentText(QStringLiteral("山"));
    F_shift_search->show();
    settle();
    shot(F_shift_search, QStringLiteral("shift_search"));
    F_shift_search->hide();
    // Opens the placements of the current guard on that day in CDS_SHIFT_MEISAI. This has to come
    // before the chooser is made, which is given neither guard nor day.
    shift::openDay(DM_db_kansei->CDS_SHIFT_MEISAI, t->RowSyainId(t->SG1->Row()), QDate(2011, 1, 21));
    {
        TF_shift_select chooser(&w);
        chooser.show();
        settle();
        shot(&chooser, QStringLiteral("shift_select"));
    }
    QString code;
    {
        fb::Query q(DM_db_kansei->connection(), QStringLiteral("SELECT FIRST 1 GENBA_CD FROM T_GENBA ORDER BY GENBA_CD"));
        q.exec();
        if (q.next()) code = q.value(0).toString();
    }
    // The site code is entered before show, so the dialog comes up with a site already chosen.
    F_shift_insert->E_GENBA_CD->setText(code);
    F_shift_insert->show();
    settle();
    shot(F_shift_insert, QStringLiteral("shift_insert"));
    F_shift_insert->hide();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(t->parentWidget())) sub->close();
    else t->close();
    settle();
}

// The holiday schedule of the sample month on a guard with marks and
// placements, and its condition dialog.
void holidaySchedule(TF_main &w, Msg::Script &script)
{
    const bool sample = w.SampleFlg;
    w.SampleFlg = true;
    // Commits the schedule's own conditions as they stand. A dialog of another class is not
    // touched, and the result it has is returned.
    script.dialog([](QDialog *d) {
        if (auto *c = qobject_cast<TF_kinmu_yotei_sql *>(d)) c->A_COMMIT->trigger();
        return d->result();
    });
    w.A(QStringLiteral("A_KINMU_YOTEI"))->trigger();
    w.SampleFlg = sample;
    TF_kinmu_yotei *k = TF_kinmu_yotei::instance();
    if (!k) return;
    QDeadlineTimer shown(3000);
    while (!k->A_ZENGETSU->isEnabled() && !shown.hasExpired()) settle(1);
    if (auto *sub = qobject_cast<QMdiSubWindow *>(k->parentWidget())) sub->showMaximized();
    // The guard with the most marks of the month.
    QString guard;
    {
        // Counts the marks of January for each guard and takes the guard with the most; equal
        // counts go to the lowest SYAIN_ID.
        fb::Query q(DM_db_kansei->connection(),
                    QStringLiteral("SELECT FIRST 1 SYAIN_ID FROM T_YOTEI WHERE YOTEI_DATE BETWEEN '2011-01-01' AND"
                                   " '2011-01-31' GROUP BY SYAIN_ID ORDER BY COUNT(*) DESC, SYAIN_ID"));
        q.exec();
        if (q.next()) guard = q.value(0).toString();
    }
    DM_db_kansei->CDS_YOTEI_SYAIN.locate(QStringLiteral("SYAIN_ID"), guard);
    // Moving to another guard can leave a delayed load waiting in this timer. It is stopped and
    // the month loaded directly below, so no late load comes in after the 20th has been selected.
    k->MonthTimer->stop();
    settle(20);
    k->LoadMonth();
    k->SelectDay(20);
    k->SG1->setFocus();
    settle(30);
    shot(&w, QStringLiteral("kinmu_yotei"));
    F_kinmu_yotei_sql->show();
    settle(10);
    shot(F_kinmu_yotei_sql, QStringLiteral("kinmu_yotei_sql"));
    F_kinmu_yotei_sql->hide();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(k->parentWidget())) sub->close();
    else k->close();
    settle();
}

// Works like resultsByGuard, but on one site: rows before 3 January are marked as billed and the
// company's lock is on while the window is pictured, first page by page, then with the allowance
// panel. Lock and panel setting are put back at the end; the marks on the rows stay.
void siteResultsEntry(TF_main &w)
{
    // The site with the most rows in January, a few of them billed and the company's lock on.
    const QString site = firstValue(QStringLiteral(
        "SELECT FIRST 1 GENBA_ID FROM T_KANSEI_MEISAI WHERE MEISAI_DATE < '2011-02-01' GROUP BY GENBA_ID"
        " ORDER BY COUNT(*) DESC"));
    {
        fb::Query lock(DM_db_m->SQLC_DB, QStringLiteral(
            "UPDATE T_KANSEI_MEISAI SET S_SUMI_FLG = '1' WHERE GENBA_ID = :G AND MEISAI_DATE < '2011-01-03'"));
        // The site goes in as the named parameter G, while the date is fixed in the text.
        lock.bind(QStringLiteral("G"), site);
        lock.exec();
        DM_db_m->SQLC_DB.executeImmediate(QStringLiteral("UPDATE T_KAISYA SET S_SUMI_FLG = '1'"));
        DM_db_lookup->CDS_T_KAISYA.refresh();
    }
    for (const bool panel : {false, true}) {
        Registry(MainLink::settingsKey(QStringLiteral("F_jisseki_genba_sub")))
            .WriteString(QStringLiteral("TeatePanel"), panel ? QStringLiteral("True") : QStringLiteral("False"));
        TF_jisseki_genba_sub d(&w);
        d.SetGenbaId(site);
        d.SetStartDate(QDateTime(QDate(2011, 1, 1), QTime(0, 0)));
        d.SetEndDate(QDateTime(QDate(2011, 1, 31), QTime(0, 0)));
        d.resize(1280, 760);
        d.show();
        settle();
        if (!panel) {
            const char *names[] = {"jisseki_genba_sub_summary", "jisseki_genba_sub_billing", "jisseki_genba_sub_pay",
                                   "jisseki_genba_sub_items"};
            // Four pages here, one more than in the window by guard. The names stand in the order
            // of the tabs, as these are selected by number.
            for (int tab = 0; tab < 4; ++tab) {
                d.PageControl1->setCurrentIndex(tab);
                d.activeGrid()->setFocus();
                shot(&d, QString::fromLatin1(names[tab]));
            }
        } else {
            ds::ClientDataSet &rows = DM_db_jisseki->CDS_KANSEI_MEISAI;
            for (rows.first(); !rows.eof(); rows.next())
                if (!rows.fieldByName(QStringLiteral("TEATE_KIN")).isNull()) break;
            if (rows.eof()) rows.first();
            d.activeGrid()->setFocus();
            // The column number belongs to the grid of this window; the window by guard uses 6 for
            // its own.
            d.activeGrid()->setCurrentIndex(d.activeGrid()->model()->index(rows.recNo() - 1, 4));
            shot(&d, QStringLiteral("jisseki_genba_sub_panel"));
        }
        d.SetCloseChkFlg(false);
        d.close();
    }
    // The setting outlives the window, so it is switched off again: siteResultsTools opens the
    // same window next and expects it without the panel.
    Registry(MainLink::settingsKey(QStringLiteral("F_jisseki_genba_sub")))
        .WriteString(QStringLiteral("TeatePanel"), QStringLiteral("False"));
    DM_db_m->SQLC_DB.executeImmediate(QStringLiteral("UPDATE T_KAISYA SET S_SUMI_FLG = NULL"));
    DM_db_lookup->CDS_T_KAISYA.refresh();
}

// The editing tools of the result entry by site: the input settings dialog
// and the basic-pay dialog beside its cell (the screen around the window).
void siteResultsTools(TF_main &w, Msg::Script &script)
{
    const QString site = firstValue(QStringLiteral(
        "SELECT FIRST 1 GENBA_ID FROM T_KANSEI_MEISAI WHERE MEISAI_DATE < '2011-02-01' GROUP BY GENBA_ID"
        " ORDER BY COUNT(*) DESC"));
    TF_jisseki_genba_sub d(&w);
    d.SetGenbaId(site);
    d.SetStartDate(QDateTime(QDate(2011, 1, 1), QTime(0, 0)));
    d.SetEndDate(QDateTime(QDate(2011, 1, 31), QTime(0, 0)));
    // Moved near the top left corner, so the window lies on the screen; some pictures below are
    // cut from the screen and not taken with grab.
    d.move(20, 20);
    d.resize(1280, 760);
    d.show();
    settle();
    script.dialog([](QDialog *dlg) {
        dlg->show();
        shot(dlg, QStringLiteral("jisseki_genba_sub_option"));
        return int(QDialog::Rejected);
    });
    d.A_CONFIG->trigger();
    d.PageControl1->setCurrentIndex(2);
    JissekiGrid *g = d.RxDBGrid3;
    g->setFocus();
    // The basic-pay dialog belongs to the current cell, so the cell in K_CAL_KUBUN is selected
    // before the action is triggered. Row 1 is the second row.
    g->setCurrentIndex(g->model()->index(1, g->ColumnOf(QStringLiteral("K_CAL_KUBUN"))));
    settle();
    script.dialog([&d](QDialog *dlg) {
        dlg->show();
        dlg->raise();
        // Longer than the usual wait, as both windows have to be drawn on the screen before it is
        // read.
        settle(20);
        // The four zeros leave the rectangle unchanged: it is the entry window together with its
        // title bar and borders.
        const QRect area = d.frameGeometry().adjusted(0, 0, 0, 0);
        if (QScreen *screen = QGuiApplication::primaryScreen()) {
            const QString file = QStringLiteral("%1/%2.png").arg(g_folder, QStringLiteral("jisseki_genba_sub_kihon_kyu"));
            // grabWindow with 0 copies a part of the whole screen, so the dialog is seen lying
            // over the entry window; shot would give one of the two alone. The file is therefore
            // saved, counted and reported here.
            if (screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(file)) {
                ++g_count;
                std::printf("%s\n", qPrintable(file));
            }
        }
        return int(QDialog::Rejected);
    });
    d.A_F_KIHON_KYU->trigger();
    // The bulk input's conditions (shown 150 ms after the action).
    bool conditionsShown = false;
    script.dialog([&conditionsShown](QDialog *dlg) {
        dlg->show();
        shot(dlg, QStringLiteral("jisseki_genba_ikkatsu"));
        conditionsShown = true;
        return int(QDialog::Rejected);
    });
    d.A_IKKATSU->trigger();
    // Waits in rounds of 10 ms until the handler has run, for at most about one second, which
    // leaves room for the 150 ms after which the dialog appears.
    for (int i = 0; i < 100 && !conditionsShown; ++i) settle(1);
    // The allowance window beside the entry window, on a row with allowances.
    ds::ClientDataSet &rows = DM_db_jisseki->CDS_KANSEI_MEISAI;
    for (rows.first(); !rows.eof(); rows.next())
        if (!rows.fieldByName(QStringLiteral("TEATE_KIN")).isNull()) break;
    if (rows.eof()) rows.first();
    d.PageControl1->setCurrentIndex(0);
    d.A_TEATE->trigger();
    // Moved over the lower right part of the entry window; the position follows that of the entry
    // window and not the screen.
    d.TeateWindow->move(d.x() + 620, d.y() + 420);
    settle(20);
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        // united gives the smallest rectangle that holds both frames, so both windows are in the
        // picture however they lie.
        const QRect area = d.frameGeometry().united(d.TeateWindow->frameGeometry());
        const QString file = QStringLiteral("%1/%2.png").arg(g_folder, QStringLiteral("jisseki_genba_teate"));
        if (screen->grabWindow(0, area.x(), area.y(), area.width(), area.height()).save(file)) {
            ++g_count;
            std::printf("%s\n", qPrintable(file));
        }
    }
    d.SetCloseChkFlg(false);
    d.close();
}

// The results by site: the conditions, the list, and the four results
// reports (the check lists of both lists, the detail reports of a guard's
// rows) as previews and PDF files.
void resultsBySite(TF_main &w, Msg::Script &script)
{
    auto *list = qobject_cast<TF_jisseki_genba *>(
        openResultsList(w, script, "A_JISSEKI_GENBA", "jisseki_genba", F_jisseki_genba));
    if (!list) return;

    auto preview = [&script](const QString &name) { previewAsPdf(script, name); };
    preview(QStringLiteral("report_jisseki_genba"));
    list->A_PRINT->trigger();
    // This window is there only if resultsByGuard has run before and left it open. Otherwise the
    // check list by guard is passed over without a message.
    if (auto *guards = qobject_cast<TF_jisseki_syain *>(F_jisseki_syain.data())) {
        preview(QStringLiteral("report_jisseki_syain"));
        guards->A_PRINT->trigger();
    }
    // The detail reports over the rows of the guard listed first.
    const QString guard = firstValue(QStringLiteral(
        "SELECT FIRST 1 SYAIN_ID FROM T_KANSEI_MEISAI WHERE MEISAI_DATE >= '2011-01-01' AND S_PATTERN_ID IS NOT NULL"
        " ORDER BY SYAIN_ID"));
    TF_jisseki_syain_sub d(&w);
    d.SetSyainId(guard);
    d.SetStartDate(QDateTime(QDate(2011, 1, 1), QTime(0, 0)));
    d.SetEndDate(QDateTime(QDate(2011, 1, 31), QTime(0, 0)));
    d.show();
    settle();
    preview(QStringLiteral("report_jisseki_syain_meisai"));
    d.A_PRINT->trigger();
    ds::ClientDataSet &site = DM_db_jisseki->CDS_KANSEI_GENBA;
    // The data set takes its site as a parameter, so it is closed, given the site of the current
    // result row and opened again before the report by site is run.
    site.close();
    site.setParam(QStringLiteral("GENBA_ID"), DM_db_jisseki->CDS_KANSEI_MEISAI.fieldByName(QStringLiteral("GENBA_ID")).value());
    site.open();
    preview(QStringLiteral("report_jisseki_genba_meisai"));
    // Runs on the rows that belong to the guard's window, so d is closed only after it.
    TF_ap_jisseki::RunOnRows(DM_db_jisseki->CDS_KANSEI_MEISAI, QStringLiteral("実績入力明細表"),
                             &TF_ap_jisseki::A_JISSEKI_GENBA_MEISAIExecute);
    d.SetCloseChkFlg(false);
    d.hide();
}

// The overtime and allowance check tables over the demonstration data, each
// with its report written as PDF.
void checkTables(TF_main &w, Msg::Script &script)
{
    if (auto *z = qobject_cast<TF_zangyo_kakunin *>(
            openResultsList(w, script, "A_ZANGYO_KAKUNIN", "zangyo_kakunin", F_zangyo_kakunin))) {
        settle();
        // Has the name of the picture openResultsList took, so this one, made after a further
        // wait, replaces it.
        shot(&w, QStringLiteral("list_zangyo_kakunin"));
        previewAsPdf(script, QStringLiteral("report_zangyo_kakunin"));
        z->A_PRINT->trigger();
    }
    if (auto *t = qobject_cast<TF_teate_kakunin *>(
            openResultsList(w, script, "A_TEATE_KAKUNIN", "teate_kakunin", F_teate_kakunin))) {
        previewAsPdf(script, QStringLiteral("report_t_kakunin"));
        t->A_PRINT->trigger();
    }
    // The work record table by site in hours, then by guard in amounts.
    if (auto *k = qobject_cast<TF_kinmu_jisseki *>(
            openResultsList(w, script, "A_KINMU_JISSEKI", "kinmu_jisseki", F_kinmu_jisseki))) {
        previewAsPdf(script, QStringLiteral("report_kinmutime_hours"));
        k->A_PRINT->trigger();
        // The conditions are changed in the list's own dialog object and the search is run again,
        // so the second report comes from the same window.
        k->Conditions()->RB_SYAIN->setChecked(true);
        k->Conditions()->RB_KINGAKU->setChecked(true);
        k->A_EXECSQLExecute();
        settle();
        shot(&w, QStringLiteral("list_kinmu_jisseki_amounts"));
        previewAsPdf(script, QStringLiteral("report_kinmutime_amounts"));
        k->A_PRINT->trigger();
    }
    // Clears the main window for the parts that follow. subWindowList returns a copy, so deleting
    // the windows while going through it does not disturb the loop. The QPointer globals of these
    // windows turn null with it.
    for (QMdiSubWindow *sub : w.MdiArea()->subWindowList()) delete sub;
}

// The on-duty confirmation board on the demonstration morning with and
// without heading rows, its three dialogs, the confirmation list and the
// daily control's prints of the placement list and the operating tables.
void confirmationBoard(TF_main &w, Msg::Script &script)
{
    // Takes the place of the clock for the module. Fixed at 10:00 on the demonstration day, before
    // the board is opened, so that what depends on the time of day comes out the same in repeated
    // runs.
    DM_db_kansei->now = [] { return QDateTime(QDate(2011, 1, 20), QTime(10, 0)); };
    w.A(QStringLiteral("A_KADO_KAKUNIN"))->trigger();
    TF_kado_kakunin *b = TF_kado_kakunin::instance();
    if (!b) {
        std::fprintf(stderr, "A_KADO_KAKUNIN opened no window\n");
        return;
    }
    QDeadlineTimer loaded(3000);
    while (!b->ReadyFlg && !loaded.hasExpired()) settle(1);
    auto *sub = qobject_cast<QMdiSubWindow *>(b->parentWidget());
    if (sub) sub->showMaximized();
    // The choice of headings is stored in the database, so it is changed there first. Then the
    // lookup module reads it again, and only after that the board sets up its columns and loads
    // its rows; in another order it would work with the old value.
    const auto headings = [b](bool on) {
        DM_db_m->SQLC_DB.executeImmediate(on ? QStringLiteral("UPDATE T_KADO_KAKUNIN SET MIDASHI_VISIBLE_FLG = '1'")
                                             : QStringLiteral("UPDATE T_KADO_KAKUNIN SET MIDASHI_VISIBLE_FLG = NULL"));
        DM_db_lookup->CDS_T_KADO_KAKUNIN.refresh();
        b->A_COLUMN_ONOFFExecute();
        b->A_ALLExecute();
    };
    headings(true);
    // From the headings of the demonstration day on.
    DM_db_kansei->CDS_KADO_KAKUNIN.locate(QStringLiteral("MEISAI_DATE"), QDateTime(QDate(2011, 1, 20), QTime(0, 0)));
    // Scrolls the current row to the top edge, so the rows of the demonstration day follow below
    // it. scrollTo without a hint would stop as soon as the row is visible at all.
    b->RxDBGrid1->scrollTo(b->RxDBGrid1->currentIndex(), QAbstractItemView::PositionAtTop);
    b->RxDBGrid1->setFocus();
    settle(30);
    shot(&w, QStringLiteral("kado_kakunin"));
    previewAsPdf(script, QStringLiteral("kado_kakunin_list"));
    b->A_PRINTExecute();
    headings(false);
    settle(30);
    shot(&w, QStringLiteral("kado_kakunin_plain"));
    b->TB_FONT->setValue(18);
    settle(30);
    shot(&w, QStringLiteral("kado_kakunin_large"));
    // Back to the smaller size after the one picture in large type, so the print and the later
    // pictures are not affected.
    b->TB_FONT->setValue(9);
    previewAsPdf(script, QStringLiteral("kado_kakunin_list_plain"));
    b->A_PRINTExecute();
    headings(true);
    {
        TF_kado_kakunin_option o(&w);
        o.show();
        shot(&o, QStringLiteral("kado_kakunin_option"));
    }
    {
        TF_kado_kakunin_dakoku d(&w);
        // Filled in by hand with an invented entry, since the dialog is opened here without a row
        // of the board behind it.
        d.L_SYAIN_NAME->setText(QStringLiteral("例示　太郎"));
        d.L_KUBUN->setText(QStringLiteral("上番"));
        d.SetText(QStringLiteral("09:58"));
        d.show();
        shot(&d, QStringLiteral("kado_kakunin_dakoku"));
    }
    b->F_kado_kakunin_search->show();
    shot(b->F_kado_kakunin_search, QStringLiteral("kado_kakunin_search"));
    b->F_kado_kakunin_search->hide();
    if (sub) sub->close();
    else b->close();
    // An empty function removes the fixed clock. The hook sits in the shared module and would
    // otherwise apply to the windows opened after the board.
    DM_db_kansei->now = {};
    settle();

    // The daily control's prints on the demonstration date.
    const bool sample = w.SampleFlg;
    w.SampleFlg = true;
    w.A(QStringLiteral("A_D_KANSEI"))->trigger();
    w.SampleFlg = sample;
    TF_d_kansei *d = TF_d_kansei::instance();
    if (!d) return;
    QDeadlineTimer shown(3000);
    while (d->FirstShowFlg && !shown.hasExpired()) settle(1);
    previewAsPdf(script, QStringLiteral("d_kansei_list"));
    d->A_P_D_KANSEIExecute();
    // Two handlers are queued for each turn and used up in order: the first answers the options,
    // with or without remarks, and the second takes the preview that follows.
    for (bool remarks : {false, true}) {
        script.dialog([remarks](QDialog *dialog) {
            auto *p = qobject_cast<TF_d_kansei_print *>(dialog);
            if (!p) return int(QDialog::Rejected);
            p->CB_BIKOU->setChecked(remarks);
            // click runs the dialog's own button handler, which sets the result returned on the
            // next line.
            p->Button1->click();
            return p->result();
        });
        previewAsPdf(script, remarks ? QStringLiteral("kadohyo_bikou") : QStringLiteral("kadohyo"));
        d->A_P_KADOHYOExecute();
    }
    previewAsPdf(script, QStringLiteral("kadohyo_kyoiku"));
    d->A_P_KADOHYO2Execute();
    if (auto *dsub = qobject_cast<QMdiSubWindow *>(d->parentWidget())) dsub->close();
    settle();
}

// The duty rosters of the sample month, by site and by guard, with the
// times shown and hidden, and their condition dialogs.
template <class W> void dutyRoster(TF_main &w, const char *action, const QString &name, RosterConditions *(*dialog)())
{
    // W stands for one of the three roster windows. The template needs no common base class for
    // them, only that each has instance, FirstShowFlg, A_EXECSQLExecute, SG1, TB_YOKO and CB_TIME.
    const bool sample = w.SampleFlg;
    w.SampleFlg = true;
    w.A(QString::fromLatin1(action))->trigger();
    w.SampleFlg = sample;
    W *r = W::instance();
    if (!r) {
        std::fprintf(stderr, "%s opened no window\n", action);
        return;
    }
    QDeadlineTimer shown(3000);
    while (r->FirstShowFlg && !shown.hasExpired()) settle(1);
    auto *sub = qobject_cast<QMdiSubWindow *>(r->parentWidget());
    if (sub) sub->showMaximized();
    // The slider value depends on the roster, 70 or 110; the headcount table keeps the value it
    // opens with.
    if (name == QStringLiteral("kinmuwari")) r->TB_YOKO->setValue(70);
    else if (name == QStringLiteral("kinmuwari2")) r->TB_YOKO->setValue(110);
    r->A_EXECSQLExecute();
    // Row 1 becomes current, while the column stays where the window has put it.
    r->SG1->SetCurrent(r->SG1->Col(), 1);
    r->SG1->setFocus();
    settle(30);
    shot(&w, name);
    // Only a roster that shows this box gets the second picture. click toggles the box and runs
    // its handler, and the second click puts it back.
    if (r->CB_TIME->isVisible()) {
        r->CB_TIME->click();
        settle(20);
        shot(&w, name + QStringLiteral("_notime"));
        r->CB_TIME->click();
    }
    // dialog is a function and not a pointer to the dialog, because it is called only here, when
    // the window exists and has had the chance to fill its global.
    RosterConditions *d = dialog();
    d->show();
    settle(10);
    shot(d, name + QStringLiteral("_sql"));
    d->hide();
    if (sub) sub->close();
    else r->close();
    settle();
}

// The headcount table, the dispatch table with the guards and the dispatch
// list opened from it, and their condition dialogs.
void headcountAndDispatch(TF_main &w)
{
    // A lambda without captures converts to the plain function pointer that the template asks for.
    // The cast gives the dialog the type shared by the three condition dialogs.
    dutyRoster<TF_ninzuhyo>(w, "A_NINZUHYO", QStringLiteral("ninzuhyo"),
                            [] { return static_cast<RosterConditions *>(F_ninzuhyo_sql.data()); });
    const bool sample = w.SampleFlg;
    w.SampleFlg = true;
    w.A(QStringLiteral("A_HAISYA"))->trigger();
    w.SampleFlg = sample;
    TF_haisya *h = TF_haisya::instance();
    if (!h) {
        std::fprintf(stderr, "A_HAISYA opened no window\n");
        return;
    }
    QDeadlineTimer shown(3000);
    while (h->FirstShowFlg && !shown.hasExpired()) settle(1);
    auto *sub = qobject_cast<QMdiSubWindow *>(h->parentWidget());
    if (sub) sub->showMaximized();
    // The tick is set in the dialog object, and the search below is repeated to bring the guards
    // into the table.
    F_haisya_sql->CB_SYAIN->setChecked(true);
    h->A_EXECSQLExecute();
    h->SG1->setFocus();
    settle(30);
    shot(&w, QStringLiteral("haisya"));
    F_haisya_sql->show();
    settle(10);
    shot(F_haisya_sql, QStringLiteral("haisya_sql"));
    F_haisya_sql->hide();
    h->A_HAISYA_ICHIRANExecute();
    settle(30);
    if (TF_haisya_ichiran *l = TF_haisya_ichiran::instance()) {
        if (auto *ls = qobject_cast<QMdiSubWindow *>(l->parentWidget())) ls->showMaximized();
        settle(20);
        shot(&w, QStringLiteral("haisya_ichiran"));
        F_haisya_ichiran_sql->show();
        settle(10);
        shot(F_haisya_ichiran_sql, QStringLiteral("haisya_ichiran_sql"));
        F_haisya_ichiran_sql->hide();
        // The list opened from the table has a frame of its own and is closed first; the table
        // follows below.
        if (auto *ls = qobject_cast<QMdiSubWindow *>(l->parentWidget())) ls->close();
        else l->close();
    }
    if (sub) sub->close();
    else h->close();
    settle();
}

// Runs the shared steps of dutyRoster for both rosters. They differ only in the window class, the
// action, the picture name and the dialog each lambda fetches.
void dutyRosters(TF_main &w)
{
    dutyRoster<TF_kinmuwari>(w, "A_KINMUWARI", QStringLiteral("kinmuwari"),
                             [] { return static_cast<RosterConditions *>(F_kinmuwari_sql.data()); });
    dutyRoster<TF_kinmuwari2>(w, "A_KINMUWARI2", QStringLiteral("kinmuwari2"),
                              [] { return static_cast<RosterConditions *>(F_kinmuwari2_sql.data()); });
}

// The prints of the views and calendars over the demonstration data: each
// window opened on the sample month, its print's preview pictured and written as PDF.
template <class W> W *openedView(TF_main &w, const char *action)
{
    // Does the opening part of dutyRoster alone: no picture is taken and nothing is maximised,
    // because the callers only print. They have to test the result, which is null when no window
    // opened.
    const bool sample = w.SampleFlg;
    w.SampleFlg = true;
    w.A(QString::fromLatin1(action))->trigger();
    w.SampleFlg = sample;
    W *v = W::instance();
    if (!v) {
        std::fprintf(stderr, "%s opened no window\n", action);
        return nullptr;
    }
    QDeadlineTimer shown(3000);
    while (v->FirstShowFlg && !shown.hasExpired()) settle(1);
    return v;
}

// A disabled action ignores trigger. The handler would then stay queued and take a later dialog
// meant for another one, so it is registered only when the print can run.
void printShot(Msg::Script &script, QAction *print, const QString &name)
{
    if (!print->isEnabled()) {
        std::fprintf(stderr, "%s: print disabled\n", qPrintable(name));
        return;
    }
    script.dialog(previewShot(name));
    print->trigger();
    settle(5);
}

// Accepts null. It closes the frame when there is one and the window itself otherwise, then
// settles, so the closing is dealt with before the next window opens.
void closeView(QWidget *v)
{
    if (!v) return;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(v->parentWidget())) sub->close();
    else v->close();
    settle();
}

// Each view is opened, searched, printed and closed before the next one, so no more than one of
// them, with the list opened from it, is there at a time. A view that does not open costs only its
// own print.
void viewPrints(TF_main &w, Msg::Script &script)
{
    if (auto *r = openedView<TF_kinmuwari>(w, "A_KINMUWARI")) {
        r->A_EXECSQLExecute();
        printShot(script, r->A_PRINT, QStringLiteral("print_kinmuwari"));
        closeView(r);
    }
    if (auto *r = openedView<TF_kinmuwari2>(w, "A_KINMUWARI2")) {
        r->A_EXECSQLExecute();
        printShot(script, r->A_PRINT, QStringLiteral("print_kinmuwari2"));
        closeView(r);
    }
    if (auto *r = openedView<TF_ninzuhyo>(w, "A_NINZUHYO")) {
        r->A_EXECSQLExecute();
        printShot(script, r->A_PRINT, QStringLiteral("print_kinmuninzu"));
        closeView(r);
    }
    if (auto *h = openedView<TF_haisya>(w, "A_HAISYA")) {
        F_haisya_sql->CB_SYAIN->setChecked(true);
        h->A_EXECSQLExecute();
        printShot(script, h->A_PRINT, QStringLiteral("print_haisyahyo"));
        // The current cell is moved to row 1 before the dispatch list is opened from the table, so
        // the list does not start from a heading row.
        h->SG1->SetCurrent(h->SG1->Col(), 1);
        h->A_HAISYA_ICHIRANExecute();
        settle(30);
        if (TF_haisya_ichiran *l = TF_haisya_ichiran::instance()) {
            printShot(script, l->A_PRINT, QStringLiteral("print_haisya_ichiran"));
            // The list is closed before the table it was opened from.
            closeView(l);
        }
        closeView(h);
    }
    if (auto *k = openedView<TF_kanseihyo>(w, "A_KANSEIHYO")) {
        F_kanseihyo_sql->CB_VIEW_SYAIN_SU->setCurrentIndex(1);
        k->A_EXECSQLExecute();
        printShot(script, k->A_PRINT, QStringLiteral("print_kanseihyo"));
        closeView(k);
    }
    if (auto *t = openedView<TF_shift>(w, "A_SHIFT")) {
        t->A_EXECSQLExecute();
        printShot(script, t->A_PRINT, QStringLiteral("print_shift"));
        // The print is made a second time with this box ticked, under another name. The search has
        // to be repeated in between to bring the change into the table, and the box is cleared
        // again for the next user of the dialog.
        F_shift_sql->CB_JIKAN->setChecked(true);
        t->A_EXECSQLExecute();
        printShot(script, t->A_PRINT, QStringLiteral("print_shift2"));
        F_shift_sql->CB_JIKAN->setChecked(false);
        closeView(t);
    }
    {
        const QString site = firstValue(QStringLiteral("SELECT FIRST 1 GENBA_ID FROM T_GENBA ORDER BY GENBA_CD"));
        const bool sample = w.SampleFlg;
        w.SampleFlg = true;
        kansei::openMonthlyControl({.genbaId = site, .day = QDate(2011, 1, 20)});
        w.SampleFlg = sample;
        // openMonthlyControl does not go through openedView, so there is no wait for the first
        // load; about 300 ms are given instead.
        settle(30);
        if (TF_m_kansei *m = TF_m_kansei::instance()) {
            printShot(script, m->A_PRINT, QStringLiteral("print_m_kansei"));
            closeView(m);
        }
    }
    {
        const bool sample = w.SampleFlg;
        w.SampleFlg = true;
        // The same answer as in holidaySchedule: the conditions are accepted as they stand.
        script.dialog([](QDialog *d) {
            if (auto *c = qobject_cast<TF_kinmu_yotei_sql *>(d)) c->A_COMMIT->trigger();
            return d->result();
        });
        w.A(QStringLiteral("A_KINMU_YOTEI"))->trigger();
        w.SampleFlg = sample;
        if (TF_kinmu_yotei *k = TF_kinmu_yotei::instance()) {
            QDeadlineTimer shown(3000);
            while (!k->A_ZENGETSU->isEnabled() && !shown.hasExpired()) settle(1);
            // The guard with the most marks of the month.
            fb::Query q(DM_db_kansei->connection(),
                        QStringLiteral("SELECT FIRST 1 SYAIN_ID FROM T_YOTEI WHERE YOTEI_DATE BETWEEN '2011-01-01' AND"
                                       " '2011-01-31' GROUP BY SYAIN_ID ORDER BY COUNT(*) DESC, SYAIN_ID"));
            q.exec();
            if (q.next()) DM_db_kansei->CDS_YOTEI_SYAIN.locate(QStringLiteral("SYAIN_ID"), q.value(0).toString());
            // Closes the cursor before the month is loaded over the same connection.
            q.close();
            k->MonthTimer->stop();
            settle(20);
            k->LoadMonth();
            printShot(script, k->A_PRINT, QStringLiteral("print_kinmuyotei"));
            closeView(k);
        }
    }
}

// The invoice search over January 2011 and the receivables of the fiscal
// year with their condition dialogs; the invoice list, search and
// receivables reports as PDF.
void invoiceSearchAndReceivables(TF_main &w, Msg::Script &script)
{
    // List and grid are passed separately, because the two windows have different classes and only
    // QWidget in common here.
    auto maximised = [&w](QWidget *list, QWidget *grid, const char *name) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(list->parentWidget())) sub->showMaximized();
        grid->setFocus();
        settle();
        shot(&w, QString::fromLatin1(name));
    };
    // Uses the window that invoiceList left open. Without it, the report of the list is passed
    // over.
    if (auto *list = qobject_cast<TF_seikyu *>(F_seikyu.data())) {
        previewAsPdf(script, QStringLiteral("report_seikyu"));
        list->A_P_ICHIRANExecute();
    }
    bool searched = false;
    script.dialog([&](QDialog *d) {
        auto *c = qobject_cast<TF_seikyu_search_sql *>(d);
        if (!c) return int(QDialog::Rejected);
        c->show();
        c->SetUsed(TF_seikyu_search_sql::IssueDate, true);
        c->E_S_DATE->setText(QStringLiteral("2011/01/01"));
        c->E_E_DATE->setText(QStringLiteral("2011/01/31"));
        // The amount row is on with 10,000 for the picture and off before the commit, so the
        // search goes by the issue date alone.
        c->SetUsed(TF_seikyu_search_sql::Amount, true);
        c->E_S_KIN->setText(QStringLiteral("10,000"));
        settle();
        shot(c, QStringLiteral("conditions_seikyu_search"));
        c->SetUsed(TF_seikyu_search_sql::Amount, false);
        c->A_COMMIT->trigger();
        searched = true;
        return c->result();
    });
    w.A(QStringLiteral("A_SEIKYU_SEARCH"))->trigger();
    QDeadlineTimer wait(3000);
    while (!searched && !wait.hasExpired()) settle(1);
    if (auto *list = qobject_cast<TF_seikyu_search *>(F_seikyu_search.data())) {
        maximised(list, list->RxDBGrid1, "list_seikyu_search");
        previewAsPdf(script, QStringLiteral("report_seikyu_search"));
        list->A_PRINTExecute();
    } else {
        std::fprintf(stderr, "A_SEIKYU_SEARCH opened no window\n");
    }
    // The flag serves the second search as well and has to be reset; otherwise the wait for the
    // receivables would end at once.
    searched = false;
    script.dialog([&](QDialog *d) {
        auto *c = qobject_cast<TF_misyu_sql *>(d);
        if (!c) return int(QDialog::Rejected);
        c->show();
        settle();
        shot(c, QStringLiteral("conditions_misyu"));
        c->A_COMMIT->trigger();
        searched = true;
        return c->result();
    });
    w.A(QStringLiteral("A_MISYU"))->trigger();
    QDeadlineTimer wait2(3000);
    while (!searched && !wait2.hasExpired()) settle(1);
    if (auto *list = qobject_cast<TF_misyu *>(F_misyu.data())) {
        maximised(list, list->RxDBGrid1, "list_misyu");
        previewAsPdf(script, QStringLiteral("report_seikyu_nyukin"));
        list->A_PRINT->trigger();
    } else {
        std::fprintf(stderr, "A_MISYU opened no window\n");
    }
}

// The sales ledger of the first invoiced client over December 2010 and
// January 2011, its conditions, the new-slip chooser and the report as PDF.
void salesLedger(TF_main &w, Msg::Script &script)
{
    // The two inner joins leave only clients with at least one invoice and at least one payment,
    // so both kinds of entry can appear in the ledger. Among them the lowest client code is taken.
    // The joins repeat a client, which FIRST 1 makes harmless.
    const QString client = firstValue(QStringLiteral(
        "SELECT FIRST 1 C.CUST_CD FROM T_SEIKYU S JOIN T_CUSTMOR C ON C.CUST_ID = S.CUST_ID"
        " JOIN T_NYUKIN N ON N.CUST_ID = S.CUST_ID ORDER BY C.CUST_CD"));
    bool searched = false;
    script.dialog([&](QDialog *d) {
        auto *c = qobject_cast<TF_uriagetyo_sql *>(d);
        if (!c) return int(QDialog::Rejected);
        c->show();
        c->E_CUST_CD->setText(client);
        c->E_S_DATE->setText(QStringLiteral("2010/12/01"));
        c->E_E_DATE->setText(QStringLiteral("2011/01/31"));
        settle();
        shot(c, QStringLiteral("conditions_uriagetyo"));
        c->A_COMMIT->trigger();
        searched = true;
        return c->result();
    });
    w.A(QStringLiteral("A_URIAGETYO"))->trigger();
    QDeadlineTimer wait(3000);
    while (!searched && !wait.hasExpired()) settle(1);
    auto *list = qobject_cast<TF_uriagetyo *>(F_uriagetyo.data());
    if (!list) {
        std::fprintf(stderr, "A_URIAGETYO opened no window\n");
        return;
    }
    if (auto *sub = qobject_cast<QMdiSubWindow *>(list->parentWidget())) sub->showMaximized();
    list->RxDBGrid2->setFocus();
    settle();
    shot(&w, QStringLiteral("list_uriagetyo"));
    {
        // A chooser on its own, made with the main window as parent; it is destroyed at the end of
        // the block without having created a slip.
        TF_uriagetyo_insert d(&w);
        d.show();
        settle();
        shot(&d, QStringLiteral("uriagetyo_insert"));
    }
    previewAsPdf(script, QStringLiteral("report_uriagetyo"));
    list->A_PRINT->trigger();
}

// The expected payments of January 2011 with its conditions and the report as PDF.
void expectedPayments(TF_main &w, Msg::Script &script)
{
    bool searched = false;
    script.dialog([&](QDialog *d) {
        auto *c = qobject_cast<TF_nyukin_yotei_sql *>(d);
        if (!c) return int(QDialog::Rejected);
        c->show();
        // Year and month are entered after show, in place of what the dialog starts with, and the
        // commit then searches for January 2011.
        c->E_Y->setValue(2011);
        c->E_M->setValue(1);
        settle();
        shot(c, QStringLiteral("conditions_nyukin_yotei"));
        c->A_COMMIT->trigger();
        searched = true;
        return c->result();
    });
    w.A(QStringLiteral("A_NYUKIN_YOTEI"))->trigger();
    QDeadlineTimer wait(3000);
    while (!searched && !wait.hasExpired()) settle(1);
    auto *list = qobject_cast<TF_nyukin_yotei *>(F_nyukin_yotei.data());
    if (!list) {
        std::fprintf(stderr, "A_NYUKIN_YOTEI opened no window\n");
        return;
    }
    if (auto *sub = qobject_cast<QMdiSubWindow *>(list->parentWidget())) sub->showMaximized();
    list->RxDBGrid1->setFocus();
    settle();
    shot(&w, QStringLiteral("list_nyukin_yotei"));
    previewAsPdf(script, QStringLiteral("report_nyukin_yotei"));
    list->A_PRINT->trigger();
}

// The training record list of the sample month and its conditions.
void trainingRecords(TF_main &w, Msg::Script &script)
{
    bool searched = false;
    script.dialog([&](QDialog *d) {
        auto *c = qobject_cast<TF_kyoiku_j_sql *>(d);
        if (!c) return int(QDialog::Rejected);
        c->show();
        // The picture shows the search by year. After it, this row is switched off and the date
        // row on, so the commit searches by date; the 2010 stays in the switched-off row without
        // taking part.
        c->SetUsed(TF_kyoiku_j_sql::RowPeriod, true);
        c->E_Y->setText(QStringLiteral("2010"));
        shot(c, QStringLiteral("conditions_kyoiku_j"));
        c->SetUsed(TF_kyoiku_j_sql::RowPeriod, false);
        c->SetUsed(TF_kyoiku_j_sql::RowDate, true);
        c->A_COMMIT->trigger();
        searched = true;
        return c->result();
    });
    const bool sample = w.SampleFlg;
    // Up until the search has been made and not only around the trigger, because the condition
    // dialog may come up later from the event loop and is to start from the sample month then too.
    w.SampleFlg = true;
    w.A(QStringLiteral("A_KYOIKU_J"))->trigger();
    QDeadlineTimer wait(3000);
    while (!searched && !wait.hasExpired()) settle(1);
    w.SampleFlg = sample;
    auto *list = qobject_cast<TF_kyoiku_j *>(F_kyoiku_j.data());
    if (!list) {
        std::fprintf(stderr, "A_KYOIKU_J opened no window\n");
        return;
    }
    if (auto *sub = qobject_cast<QMdiSubWindow *>(list->parentWidget())) sub->showMaximized();
    list->RxDBGrid1->setFocus();
    settle();
    shot(&w, QStringLiteral("list_kyoiku_j"));
    if (auto *sub = qobject_cast<QMdiSubWindow *>(list->parentWidget())) sub->close();
}

// The guidance plans and records of the sample month: conditions, lists, editors, picker.
void guidancePlans(TF_main &w, Msg::Script &script)
{
    bool searched = false;
    script.dialog([&](QDialog *d) {
        auto *c = qobject_cast<TF_shido_k_sql *>(d);
        if (!c) return int(QDialog::Rejected);
        c->show();
        shot(c, QStringLiteral("conditions_shido_k"));
        c->A_COMMIT->trigger();
        searched = true;
        return c->result();
    });
    const bool sample = w.SampleFlg;
    w.SampleFlg = true;
    w.A(QStringLiteral("A_SHIDO_K"))->trigger();
    // The wait stands before the flag is put back, for the same reason as in trainingRecords.
    QDeadlineTimer wait(3000);
    while (!searched && !wait.hasExpired()) settle(1);
    w.SampleFlg = sample;
    auto *list = qobject_cast<TF_shido_k *>(F_shido_k.data());
    if (!list) {
        std::fprintf(stderr, "A_SHIDO_K opened no window\n");
        return;
    }
    if (auto *sub = qobject_cast<QMdiSubWindow *>(list->parentWidget())) sub->showMaximized();
    list->RxDBGrid1->setFocus();
    settle();
    shot(&w, QStringLiteral("list_shido_k"));
    if (auto *sub = qobject_cast<QMdiSubWindow *>(list->parentWidget())) sub->close();
    {
        TF_shido_k_sub plan;
        // A plan with KANSEI_ID set, so the editor is pictured with a link to a control record.
        plan.SetShidoKId(firstValue(QStringLiteral("SELECT FIRST 1 SHIDO_K_ID FROM T_SHIDO_K WHERE KANSEI_ID IS NOT NULL")));
        plan.SetMode(EditDialog::Mode::Edit);
        plan.show();
        shot(&plan, QStringLiteral("edit_shido_k"));
        plan.CANCEL_SUB();
    }
    TF_shido_k_list picker;
    // The date is entered before show, so the picker opens on the plans of the demonstration day.
    picker.E_SHIDO_DATE->setText(QStringLiteral("2011/01/20"));
    picker.show();
    settle();
    shot(&picker, QStringLiteral("picker_shido_k"));
    picker.hide();

    // The guidance records of the sample month.
    searched = false;
    script.dialog([&](QDialog *d) {
        auto *c = qobject_cast<TF_shido_j_sql *>(d);
        if (!c) return int(QDialog::Rejected);
        // Switched on before show, so the date row is in the picture and in the search alike.
        c->SetUsed(TF_shido_j_sql::RowDate, true);
        c->show();
        shot(c, QStringLiteral("conditions_shido_j"));
        c->A_COMMIT->trigger();
        searched = true;
        return c->result();
    });
    w.SampleFlg = true;
    w.A(QStringLiteral("A_SHIDO_J"))->trigger();
    QDeadlineTimer waitRecords(3000);
    while (!searched && !waitRecords.hasExpired()) settle(1);
    w.SampleFlg = sample;
    // The records are a part of their own: if their window is missing, the editor below is still
    // pictured.
    if (auto *records = qobject_cast<TF_shido_j *>(F_shido_j.data())) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(records->parentWidget())) sub->showMaximized();
        records->RxDBGrid1->setFocus();
        settle();
        shot(&w, QStringLiteral("list_shido_j"));
        if (auto *sub = qobject_cast<QMdiSubWindow *>(records->parentWidget())) sub->close();
    }
    TF_shido_j_sub record;
    // As with the plan above, a record that is linked to a control record.
    record.SetShidoJId(firstValue(QStringLiteral("SELECT FIRST 1 SHIDO_J_ID FROM T_SHIDO_J WHERE KANSEI_ID IS NOT NULL")));
    record.SetMode(EditDialog::Mode::Edit);
    record.show();
    shot(&record, QStringLiteral("edit_shido_j"));
    record.CANCEL_SUB();
}

// The course and guidance content masters, their dialogs and pickers, and
// the implementer picker.
void trainingMasters(TF_main &w)
{
    // One tuple for each master. As in listWindows, the address of the window's pointer is stored,
    // since the action fills it later. Each list is closed before the next one opens.
    for (const auto &[action, name, global] : {std::tuple{"A_M_KOSYU", "kosyu", &F_kosyu},
                                               std::tuple{"A_M_SHIDO", "shido", &F_shido}}) {
        w.A(QString::fromLatin1(action))->trigger();
        auto *list = qobject_cast<ListWindow *>(global->data());
        if (!list) {
            std::fprintf(stderr, "%s opened no window\n", action);
            continue;
        }
        QDeadlineTimer loaded(3000);
        while (list->ReloadFlg() && !loaded.hasExpired()) settle(1);
        if (auto *sub = qobject_cast<QMdiSubWindow *>(list->parentWidget())) sub->showMaximized();
        shot(&w, QStringLiteral("list_%1").arg(QString::fromLatin1(name)));
        if (auto *sub = qobject_cast<QMdiSubWindow *>(list->parentWidget())) sub->close();
    }
    {
        const QString id = firstValue(QStringLiteral("SELECT FIRST 1 KOSYU_ID FROM T_KOSYU WHERE KUBUN_ID = 1"
                                                     " AND J_SYAIN_ID IS NOT NULL ORDER BY KOSYU_CD"));
        TF_kosyu_sub d;
        d.SetKosyuId(id);
        // The code is read by the id just found, so the two belong together whatever the order of
        // the first query.
        d.SetKosyuCd(firstValue(QStringLiteral("SELECT KOSYU_CD FROM T_KOSYU WHERE KOSYU_ID = '%1'").arg(id)));
        d.SetMode(EditDialog::Mode::Edit);
        d.show();
        shot(&d, QStringLiteral("edit_kosyu_duty"));
        d.CANCEL_SUB();
        TF_kosyu_sub n;
        n.show();
        shot(&n, QStringLiteral("edit_kosyu_new"));
        n.CANCEL_SUB();
        TF_shido_sub c;
        c.SetShidoId(firstValue(QStringLiteral("SELECT FIRST 1 SHIDO_ID FROM T_SHIDO ORDER BY SHIDO_CD")));
        c.SetMode(EditDialog::Mode::Edit);
        c.show();
        shot(&c, QStringLiteral("edit_shido"));
        c.CANCEL_SUB();
        TF_kyoiku_naiyo memo;
        // Entered by hand; the line break in the text makes two lines in the memo.
        memo.M_NAIYO->setPlainText(QStringLiteral("警備業法の概要\n事故発生時の措置と通報の手順"));
        memo.show();
        shot(&memo, QStringLiteral("kyoiku_naiyo"));
        memo.hide();
        TF_kyoiku_j_sub record;
        // The first record of the demonstration day that has a start time, so the time fields are
        // not empty.
        record.SetJisshiId(firstValue(QStringLiteral("SELECT FIRST 1 JISSHI_ID FROM T_KYOIKU_J WHERE JISSHI_DATE ="
                                                     " '2011-01-20' AND S_TIME IS NOT NULL ORDER BY JISSHI_ID")));
        record.SetMode(EditDialog::Mode::Edit);
        record.show();
        shot(&record, QStringLiteral("edit_kyoiku_j"));
        record.CANCEL_SUB();
    }
    const std::pair<const char *, std::function<PickerDialog *()>> list[] = {
        {"kosyu", [] { return new TF_kosyu_list; }},
        {"shido", [] { return new TF_shido_list; }},
        {"kyoiku_syain", [] { return new TF_kyoiku_syain_list; }},
    };
    // make builds the picker in its own turn, and the unique_ptr deletes it before the next one is
    // made.
    for (const auto &[name, make] : list) {
        std::unique_ptr<PickerDialog> d(make());
        d->LIST_OPEN(QString());
        d->show();
        shot(d.get(), QStringLiteral("picker_%1").arg(QString::fromLatin1(name)));
        d->hide();
    }
}

// The training plan editor in both implementer modes, and the plan picker.
void trainingPlans()
{
    // The company row held in memory decides in which implementer mode the editor opens. It is
    // changed in the data set only and never applied to the database, so cancelUpdates at the end
    // takes both changes back.
    ds::ClientDataSet &company = DM_db_lookup->CDS_T_KAISYA;
    const auto mode = [&company](const QString &format) {
        company.edit();
        company.fieldByName(QStringLiteral("KYOIKU_K_FORMAT")).setValue(format);
        company.post();
    };
    const QString id = firstValue(QStringLiteral("SELECT FIRST 1 KEIKAKU_ID FROM T_KYOIKU_K WHERE SHINNIN ="
                                                 " '現任教育' ORDER BY KEIKAKU_ID"));
    for (const auto &[format, name] : {std::pair{TF_kyoiku_k_sub::perLineFormat(), "edit_kyoiku_k_per_line"},
                                       std::pair{TF_kyoiku_k_sub::togetherFormat(), "edit_kyoiku_k_together"}}) {
        // Set before the editor is made, so that the editor opens in this mode.
        mode(format);
        TF_kyoiku_k_sub d;
        d.SetKeikakuId(id);
        d.SetMode(EditDialog::Mode::Edit);
        d.show();
        shot(&d, QString::fromLatin1(name));
        d.CANCEL_SUB();
    }
    // The row is shared by all windows that look up the company, so it must not keep the last
    // mode.
    company.cancelUpdates();
    TF_kyoiku_k_list p;
    p.SE_NENDO->setValue(2010);
    p.CB_HANKI->setCurrentIndex(2);
    p.show();
    shot(&p, QStringLiteral("picker_kyoiku_k"));
    p.hide();
}

// The plan book of a new-hire plan from the editor in both implementer
// modes; each preview pictured and written as PDF.
void trainingPlanReports(Msg::Script &script)
{
    ds::ClientDataSet &company = DM_db_lookup->CDS_T_KAISYA;
    // The plan of the most lines: a book of two pages.
    const QString id = firstValue(QStringLiteral("SELECT FIRST 1 K.KEIKAKU_ID FROM T_KYOIKU_K K ORDER BY (SELECT"
                                                 " COUNT(*) FROM T_KYOIKU_K_SUB S WHERE S.KEIKAKU_ID = K.KEIKAKU_ID)"
                                                 " DESC, K.KEIKAKU_ID"));
    for (const auto &[format, name] : {std::pair{TF_kyoiku_k_sub::perLineFormat(), "report_kyoiku_k"},
                                       std::pair{TF_kyoiku_k_sub::togetherFormat(), "report_kyoiku_k2"}}) {
        // The same change of the company row as in trainingPlans, again before the editor is made
        // and again taken back after the loop.
        company.edit();
        company.fieldByName(QStringLiteral("KYOIKU_K_FORMAT")).setValue(format);
        company.post();
        TF_kyoiku_k_sub d;
        d.SetKeikakuId(id);
        d.SetMode(EditDialog::Mode::Edit);
        d.show();
        // The handler goes in before the trigger, and the print comes from the open editor, so its
        // preview is in the mode set above.
        previewAsPdf(script, QString::fromLatin1(name));
        d.A_PRINT->trigger();
        d.CANCEL_SUB();
    }
    company.cancelUpdates();
}

// The training record's prints on the demonstration data: both record
// books and the attendees' training status from the editor, and the record
// list of January 2011; each preview pictured and written as PDF.
void trainingRecordReports(Msg::Script &script)
{
    {
        // A January record after reading an in-service plan of 2010 into it.
        ds::ClientDataSet &plans = DM_db_kyoiku->CDS_Q_KYOIKU_K;
        // Closed first, as the command text is replaced. The query sorts by KEIKAKU_ID, so after
        // open the cursor stands on the first in-service plan, which is the one the editor reads
        // from.
        plans.close();
        plans.setCommandText(QStringLiteral("SELECT * FROM T_KYOIKU_K WHERE SHINNIN = '現任教育' ORDER BY KEIKAKU_ID"));
        plans.open();
        TF_kyoiku_j_sub read;
        read.SetJisshiId(firstValue(QStringLiteral("SELECT FIRST 1 JISSHI_ID FROM T_KYOIKU_J WHERE JISSHI_DATE >="
                                                   " '2011-01-01' ORDER BY JISSHI_DATE DESC, JISSHI_ID")));
        read.SetMode(EditDialog::Mode::Edit);
        read.show();
        // The plan is copied into the open editor only; CANCEL_SUB after the picture drops it, and
        // the training record stays as stored.
        read.A_KEIKAKU_COPYExecute(plans);
        shot(&read, QStringLiteral("edit_kyoiku_j_plan_read"));
        read.CANCEL_SUB();
        plans.close();
    }
    TF_kyoiku_j_sub record;
    // A record of new-hire training from January 2011 on. EXISTS leaves out records without
    // attendees, as the prints below would have nobody to list.
    record.SetJisshiId(firstValue(QStringLiteral(
        "SELECT FIRST 1 J.JISSHI_ID FROM T_KYOIKU_J J WHERE J.SHINNIN STARTING WITH '新任' AND J.JISSHI_DATE >="
        " '2011-01-01' AND EXISTS (SELECT 1 FROM T_KYOIKU_J_SYAIN S WHERE S.JISSHI_ID = J.JISSHI_ID) ORDER BY"
        " J.JISSHI_DATE, J.JISSHI_ID")));
    record.SetMode(EditDialog::Mode::Edit);
    record.show();
    // Each print is preceded by its own handler, so the three files get the right names; all three
    // come from the one open editor.
    previewAsPdf(script, QStringLiteral("report_kyoiku_j"));
    record.A_P_JISSHIBO->trigger();
    previewAsPdf(script, QStringLiteral("report_kyoiku_j2"));
    record.A_P_JISSHIBO2->trigger();
    // The status print asks a question before its preview. Its Yes is queued first and the handler
    // for the preview second, in the order in which the two come up.
    script.answer(Msg::Yes);
    previewAsPdf(script, QStringLiteral("report_kyoiku_j_jyokyo"));
    record.A_P_JYOKYO->trigger();
    record.CANCEL_SUB();

    ds::ClientDataSet &list = DM_db_kyoiku->CDS_Q_KYOIKU_J;
    list.close();
    // Put together from the list window's own select and order texts. The condition in between
    // begins with AND, so selectText has to end inside a WHERE clause.
    list.setCommandText(TF_kyoiku_j::selectText() + QStringLiteral(" AND J.JISSHI_DATE BETWEEN '2011-01-01' AND"
                                                                   " '2011-01-31' ")
                        + TF_kyoiku_j::orderText());
    list.open();
    previewAsPdf(script, QStringLiteral("report_kyoiku_j_ichiran"));
    TF_ap_kyoiku::Run(QStringLiteral("教育実施一覧表"), &TF_ap_kyoiku::A_KYOIKU_J_ICHIRAN);
    list.close();
}

// The guidance sheets on the demonstration data: a record sheet whose
// editor holds every guard (unsaved; a full grid), a plan sheet and the
// plans of January 2011 three to a page; each preview pictured and written
// as PDF.
void guidanceSheets(Msg::Script &script)
{
    TF_shido_j_sub record;
    record.SetShidoJId(firstValue(QStringLiteral("SELECT FIRST 1 SHIDO_J_ID FROM T_SHIDO_J ORDER BY SHIDO_J_ID")));
    record.SetMode(EditDialog::Mode::Edit);
    record.show();
    // Adds every guard not yet on the sheet to the data set of the open editor, to fill the grid
    // of the print. The rows are posted in memory only, and CANCEL_SUB after the print drops them.
    ds::ClientDataSet &targets = DM_db_kyoiku->CDS_SHIDO_J_SYAIN;
    fb::Query guards(DM_db_m->SQLC_DB, QStringLiteral("SELECT SYAIN_ID FROM T_SYAIN ORDER BY SYAIN_CD"));
    guards.exec();
    while (guards.next()) {
        // Guards already on the sheet are passed over, so nobody is listed twice.
        if (targets.locate(QStringLiteral("SYAIN_ID"), guards.value(0))) continue;
        targets.append();
        targets.fieldByName(QStringLiteral("SYAIN_ID")).setValue(guards.value(0));
        targets.post();
    }
    previewAsPdf(script, QStringLiteral("report_shido_j"));
    record.A_PRINT->trigger();
    record.CANCEL_SUB();

    TF_shido_k_sub plan;
    // Sorted by the number of guards on the plan, highest first, so the sheet is printed for the
    // plan with the most of them.
    plan.SetShidoKId(firstValue(QStringLiteral("SELECT FIRST 1 K.SHIDO_K_ID FROM T_SHIDO_K K ORDER BY (SELECT COUNT(*)"
                                               " FROM T_SHIDO_K_SYAIN S WHERE S.SHIDO_K_ID = K.SHIDO_K_ID) DESC")));
    plan.SetMode(EditDialog::Mode::Edit);
    plan.show();
    previewAsPdf(script, QStringLiteral("report_shido_k"));
    plan.A_PRINT->trigger();
    plan.CANCEL_SUB();

    ds::ClientDataSet &list = DM_db_kyoiku->CDS_Q_SHIDO_K;
    list.close();
    // The left joins keep plans without a site or without a matching S_SYAIN_ID; inner joins would
    // drop them from the print.
    list.setCommandText(QStringLiteral("SELECT K.*, G.GENBA_NAME, Y.SYAIN_NAME AS S_SYAIN_NAME FROM T_SHIDO_K K"
                                       " LEFT JOIN T_GENBA G ON G.GENBA_ID = K.GENBA_ID LEFT JOIN T_SYAIN Y ON"
                                       " Y.SYAIN_ID = K.S_SYAIN_ID ORDER BY K.SHIDO_DATE, K.SHIDO_K_ID"));
    list.open();
    previewAsPdf(script, QStringLiteral("report_shido_k_ikkatsu"));
    // The callback gives the host object the first and last day of the period for the sheets,
    // written in the Japanese era, where 2011 is Heisei 23.
    TF_ap_kyoiku::Run(QStringLiteral("警備員指導計画書"), &TF_ap_kyoiku::A_SHIDO_K_IKKATSU, [](TF_ap_kyoiku &host) {
        host.SetSDate(TF_ap_kyoiku::eraDateWeekday(QDate(2011, 1, 1)));
        host.SetEDate(TF_ap_kyoiku::eraDateWeekday(QDate(2011, 1, 31)));
    });
    list.close();
}

// The training plan list of the year 2010 and its conditions.
void trainingPlanList(TF_main &w, Msg::Script &script)
{
    bool searched = false;
    script.dialog([&](QDialog *d) {
        auto *c = qobject_cast<TF_kyoiku_k_sql *>(d);
        if (!c) return int(QDialog::Rejected);
        c->show();
        // This row stays on, unlike in trainingRecords, so the year 2010 is the actual search.
        c->SetUsed(TF_kyoiku_k_sql::RowPeriod, true);
        c->E_Y->setText(QStringLiteral("2010"));
        shot(c, QStringLiteral("conditions_kyoiku_k"));
        c->A_COMMIT->trigger();
        searched = true;
        return c->result();
    });
    w.A(QStringLiteral("A_KYOIKU_K"))->trigger();
    QDeadlineTimer wait(3000);
    while (!searched && !wait.hasExpired()) settle(1);
    auto *list = qobject_cast<TF_kyoiku_k *>(F_kyoiku_k.data());
    if (!list) {
        std::fprintf(stderr, "A_KYOIKU_K opened no window\n");
        return;
    }
    if (auto *sub = qobject_cast<QMdiSubWindow *>(list->parentWidget())) sub->showMaximized();
    list->RxDBGrid1->setFocus();
    settle();
    shot(&w, QStringLiteral("list_kyoiku_k"));
    // Two prints from the same list, the overview and then the plan books in one run, each with a
    // handler queued right before it.
    previewAsPdf(script, QStringLiteral("report_kyoiku_k_ichiran"));
    list->A_P_ICHIRAN->trigger();
    previewAsPdf(script, QStringLiteral("report_kyoiku_k_ikkatsu"));
    list->A_P_KEIKAKU->trigger();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(list->parentWidget())) sub->close();
}

// The site ledger of the sample site with the most months and guards, and
// its formula dialog.
void siteLedger(TF_main &w, Msg::Script &script)
{
    // The joins multiply the rows: a site with three invoices and two history entries gives at
    // least six. COUNT(DISTINCT M.SEIKYU_ID) still counts three, so the site with the most
    // invoices comes first. EXISTS only asks whether there are pay lines and adds no rows.
    const QString site = firstValue(QStringLiteral(
        "SELECT FIRST 1 G.GENBA_CD FROM T_GENBA G JOIN T_S_MIDASHI M ON M.GENBA_ID = G.GENBA_ID"
        " JOIN T_GENBA_RIREKI R ON R.GENBA_ID = G.GENBA_ID"
        " WHERE EXISTS (SELECT 1 FROM T_KYUYO_MEISAI K WHERE K.GENBA_ID = G.GENBA_ID)"
        " GROUP BY G.GENBA_CD ORDER BY COUNT(DISTINCT M.SEIKYU_ID) DESC, G.GENBA_CD"));
    bool searched = false;
    script.dialog([&](QDialog *d) {
        auto *c = qobject_cast<TF_genba_daityo_sql *>(d);
        if (!c) return int(QDialog::Rejected);
        c->show();
        // The site found above is entered by its code, and with RB_ALL ticked the ledger is not
        // limited to a part of its entries.
        c->E_GENBA_CD->setText(site);
        c->RB_ALL->setChecked(true);
        settle();
        shot(c, QStringLiteral("conditions_genba_daityo"));
        c->A_COMMIT->trigger();
        searched = true;
        return c->result();
    });
    w.A(QStringLiteral("A_GENBA_DAITYO"))->trigger();
    QDeadlineTimer wait(3000);
    while (!searched && !wait.hasExpired()) settle(1);
    auto *ledger = qobject_cast<TF_genba_daityo *>(F_genba_daityo.data());
    if (!ledger) {
        std::fprintf(stderr, "A_GENBA_DAITYO opened no window\n");
        return;
    }
    if (auto *sub = qobject_cast<QMdiSubWindow *>(ledger->parentWidget())) sub->showMaximized();
    ledger->RxDBGrid1->setFocus();
    settle();
    shot(&w, QStringLiteral("ledger_genba_daityo"));
    // The second page holds the guards in a grid of its own, which gets the focus before the
    // picture.
    ledger->PageControl1->setCurrentIndex(1);
    ledger->RxDBGrid2->setFocus();
    settle();
    shot(&w, QStringLiteral("ledger_genba_daityo_guards"));
    TF_genba_daityo_shiki f(&w);
    f.show();
    settle();
    shot(&f, QStringLiteral("genba_daityo_shiki"));
    f.hide();
    // The ledger's print: the months, then the guards.
    script.dialog(previewShot(QStringLiteral("print_genba_daityo")));
    ledger->A_PRINT->trigger();
    settle();
}

// The totals per person in charge and the site totals of January 2011,
// with their condition dialogs.
void ledgerTotals(TF_main &w, Msg::Script &script)
{
    // Both windows and both dialogs have common base classes, so one loop serves the two; a row
    // gives the action, the two picture names and the address of the window's pointer.
    const struct {
        const char *action, *dialogShot, *windowShot;
        QPointer<QWidget> *global;
    } runs[] = {{"A_TANTO_SYUKEI", "conditions_tanto_syukei", "ledger_tanto_syukei", &F_tanto_syukei},
                {"A_GENBA_SYUKEI", "conditions_genba_syukei", "ledger_genba_syukei", &F_genba_syukei}};
    for (const auto &run : runs) {
        bool searched = false;
        script.dialog([&](QDialog *d) {
            auto *c = qobject_cast<TotalsConditionDialog *>(d);
            if (!c) return int(QDialog::Rejected);
            c->show();
            // From December 2010 to January 2011, across the turn of the year. Year and month are
            // separate fields, so all four have to be set.
            c->E_S_Y->setText(QStringLiteral("2010"));
            c->E_S_M->setText(QStringLiteral("12"));
            c->E_E_Y->setText(QStringLiteral("2011"));
            c->E_E_M->setText(QStringLiteral("1"));
            // Only the dialog for the totals per person has this choice. For the site totals the
            // cast gives null and the line does nothing.
            if (auto *t = qobject_cast<TF_tanto_syukei_sql *>(c)) t->RB_KANSEIKAN->setChecked(true);
            c->RB_ALL->setChecked(true);
            settle();
            shot(c, QString::fromLatin1(run.dialogShot));
            c->A_COMMIT->trigger();
            searched = true;
            return c->result();
        });
        w.A(QString::fromLatin1(run.action))->trigger();
        // Five seconds here instead of the three used for the other searches.
        QDeadlineTimer wait(5000);
        while (!searched && !wait.hasExpired()) settle(1);
        auto *window = qobject_cast<TotalsWindow *>(run.global->data());
        if (!window) {
            std::fprintf(stderr, "%s opened no window\n", run.action);
            continue;
        }
        if (auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget())) sub->showMaximized();
        window->RxDBGrid1->setFocus();
        settle();
        shot(&w, QString::fromLatin1(run.windowShot));
        // Its print, pictured and as PDF.
        script.dialog(previewShot(QStringLiteral("print_") + QString::fromLatin1(run.windowShot)));
        window->A_PRINT->trigger();
        settle();
    }
}

// Builds a world of its own first: settings file, databases, data modules, then the main window
// with its logon. After that it runs either the part named in SHOTS_ONLY or everything. The steps
// of the setup have to stay in this order, as each uses what the ones before it have put in place.
int main(int argc, char **argv)
{
    // QApplication takes its own options, such as -platform, out of argc and argv. It is made
    // before the test below, so the test sees the program's own arguments only.
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: shots <folder>\n");
        return 2;
    }
    // Made absolute at once, so a relative folder keeps its meaning even if the working directory
    // changes later.
    g_folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(g_folder);
    // Dates and numbers formatted through the default locale come out in the Japanese form on
    // whatever system the tool runs.
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    app.setFont(FontMap::font(QStringLiteral("ＭＳ Ｐゴシック"), 12));

    // Holds the settings, the databases and the grid layouts of this run and is deleted with its
    // contents at the end. So the functions above can update tables and settings without reaching
    // an installed database.
    QTemporaryDir scratch;
    // Comes before the first use of Registry in the run, so all that is read and written later
    // goes to this file.
    Registry::setStorePath(scratch.filePath(QStringLiteral("settings.ini")));
    DbLogin::reset();
    const QString data = scratch.filePath(QStringLiteral("DATA.FDB"));
    SampleData::create(data);
    const QString zip = createSampleZip(scratch.filePath(QStringLiteral("ZIP.FDB")));
    Registry path(Registry::Root + QStringLiteral("\\Path"));
    // The paths are written before the data modules are made, so the modules find the scratch
    // databases and not the default ones.
    path.WriteString(QStringLiteral("DBPath"), data);
    path.WriteString(QStringLiteral("ZIPPath"), zip);
    path.WriteString(QStringLiteral("GRIDPass"), scratch.filePath(QStringLiteral("grids")));
    Registry kankyo(Registry::Root + QStringLiteral("\\Kankyo"));
    kankyo.WriteString(QStringLiteral("DataSelectFlg"), QStringLiteral("False"));
    kankyo.WriteString(QStringLiteral("AutoBackUp"), QStringLiteral("False"));

    // app owns the modules and deletes them. No pointer is kept here, because the rest of the
    // program reaches them through the DM_ globals. TDM_db_m comes first, as it holds the
    // connection SQLC_DB.
    new TDM_db_m(&app);
    new TDM_db_lookup(&app);
    new TDM_db_list(&app);
    new TDM_db_syukei(&app);
    new TDM_db_delete(&app);
    // The new module is dereferenced to hand it to installPickers by reference; it still belongs
    // to app.
    control::installPickers(*new TDM_db_kansei(&app));
    new TDM_db_jisseki(&app);
    billing::installPickers(*new TDM_db_seikyu(&app));
    new TDM_db_kyuyo(&app);
    training::installPickers(*new TDM_db_kyoiku(&app));

    // Has to exist before the main window is activated, since that raises the logon dialog. Most
    // parts are handed this one script, and its records are listed at the end.
    Msg::Script script;
    auto *w = new TF_main;
    w->ClosePauseMs = 0;
    w->FormCreate();
    // The logon dialog: pictured, then the administrator (no password).
    script.dialog([](QDialog *d) {
        auto *l = qobject_cast<TF_logon *>(d);
        if (!l) return int(QDialog::Rejected);
        l->show();
        shot(l, QStringLiteral("logon"));
        // The account is chosen by its name. findText gives -1 for a name that is not there, which
        // would leave the box without a choice.
        l->CB_ACCOUNT->setCurrentIndex(l->CB_ACCOUNT->findText(QStringLiteral("管理者")));
        l->OkClick();
        return l->result();
    });
    // Raises the logon dialog, which the handler above answers. It runs before show, so the main
    // window appears already logged on.
    w->FormActivate();
    w->resize(1280, 860);
    w->show();
    shot(w, QStringLiteral("main"));
    // SHOTS_ONLY=prints: the prints of the views and calendars only.
    if (qEnvironmentVariable("SHOTS_ONLY") == QLatin1String("prints")) {
        viewPrints(*w, script);
        // Ends like the full run: the windows inside go first, then the main window.
        for (QMdiSubWindow *sub : w->MdiArea()->subWindowList()) delete sub;
        delete w;
        return 0;
    }
    // SHOTS_ONLY=board or siteedit: that part only.
    if (qEnvironmentVariable("SHOTS_ONLY") == QLatin1String("board")) {
        confirmationBoard(*w, script);
        for (QMdiSubWindow *sub : w->MdiArea()->subWindowList()) delete sub;
        delete w;
        return 0;
    }
    if (qEnvironmentVariable("SHOTS_ONLY") == QLatin1String("maintenance")) {
        maintenanceDialogs();
        backupRestoreDialogs();
        return 0;
    }
    if (qEnvironmentVariable("SHOTS_ONLY") == QLatin1String("training")) {
        trainingMasters(*w);
        trainingRecords(*w, script);
        trainingPlans();
        trainingPlanReports(script);
        trainingRecordReports(script);
        guidanceSheets(script);
        trainingPlanList(*w, script);
        guidancePlans(*w, script);
        trainingLinksAndCalendar(*w, script);
        trainingHoursSummary(*w, script);
        return 0;
    }
    // SHOTS_ONLY=frames: a list window and grid windows, for the one title look.
    if (qEnvironmentVariable("SHOTS_ONLY") == QLatin1String("frames")) {
        listWindows(*w);
        shiftTable(*w);
        dutyRosters(*w);
        return 0;
    }
    if (qEnvironmentVariable("SHOTS_ONLY") == QLatin1String("ledgers")) {
        siteLedger(*w, script);
        ledgerTotals(*w, script);
        return 0;
    }
    if (qEnvironmentVariable("SHOTS_ONLY") == QLatin1String("siteedit")) {
        siteResultsTools(*w, script);
        return 0;
    }
    if (qEnvironmentVariable("SHOTS_ONLY") == QLatin1String("advances")) {
        advanceWindows(*w, script);
        for (QMdiSubWindow *sub : w->MdiArea()->subWindowList()) delete sub;
        delete w;
        return 0;
    }

    // In places the order counts. resultsBySite prints from the window that resultsByGuard leaves
    // open, checkTables then clears the main window, and invoiceSearchAndReceivables uses the list
    // that invoiceList opened. A part moved across one of these loses pictures or reports.
    guardDialog();
    siteDialog();
    listWindows(*w);
    searchedLists(*w, script);
    siteList(*w, script);
    squadWindows(*w, script);
    guardLists(*w, script);
    pickers();
    trainingMasters(*w);
    trainingRecords(*w, script);
    trainingPlans();
    trainingPlanList(*w, script);
    guidancePlans(*w, script);
    editDialogs();
    equipmentDialog();
    companyEditor();
    maintenanceDialogs();
    backupRestoreDialogs();
    accountEditor();
    labelAndPreview();
    placementWindows();
    controlEditWindow();
    trainingLinksAndCalendar(*w, script);
    trainingHoursSummary(*w, script);
    dailyControl(*w);
    controlSheet(*w);
    shiftTable(*w);
    monthlyControl(*w);
    shiftFindAndPlacement(*w);
    holidaySchedule(*w, script);
    dutyRosters(*w);
    headcountAndDispatch(*w);
    equipmentReports(script);
    rosterReports(*w, script);
    resultEntryDialogs();
    resultsByGuard(*w, script);
    siteResultsEntry(*w);
    siteResultsTools(*w, script);
    resultsBySite(*w, script);
    checkTables(*w, script);
    invoiceEditor();
    invoiceList(*w, script);
    invoicePrints(script);
    payrollList(*w, script);
    advanceWindows(*w, script);
    payrollSearch(*w, script);
    payStatementEditor();
    paymentWindows(*w, script);
    confirmationBoard(*w, script);
    viewPrints(*w, script);
    invoiceSearchAndReceivables(*w, script);
    salesLedger(*w, script);
    expectedPayments(*w, script);
    siteLedger(*w, script);
    ledgerTotals(*w, script);

    // unexpected marks the messages nobody had queued an answer for. They go to stderr, apart from
    // the file names on stdout, and may explain a picture that came out differently.
    for (const Msg::Record &r : script.records)
        if (r.unexpected) std::fprintf(stderr, "message: %s\n", qPrintable(r.text));
    std::printf("%d pictures in %s\n", g_count, qPrintable(g_folder));
    // The windows work on the data sets of the modules, so they are deleted here, while app and
    // its modules still exist. The main window has no parent and is therefore deleted by hand.
    for (QMdiSubWindow *sub : w->MdiArea()->subWindowList()) delete sub;
    delete w;
    return 0;
}
