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
#include "core/LabelSettings.h"
#include "core/TDM_db_delete.h"
#include "core/TDM_db_list.h"
#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "core/fb/FbQuery.h"
#include "maintenance/TF_code_update.h"
#include "maintenance/TF_zip.h"
#include "masters/TF_betto.h"
#include "masters/TF_c_syozoku.h"
#include "masters/TF_g_syozoku.h"
#include "masters/TF_kojo.h"
#include "masters/TF_syaryo.h"
#include "masters/TF_syain_sub.h"
#include "masters/TF_jikyu_tanka_calc.h"
#include "masters/TF_nikkyu_tanka_calc.h"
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
#include "masters/TF_syozoku_list.h"
#include "masters/TF_syozoku_sub.h"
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
#include "tests/ui/PreviewFixture.h"
#include "tools/SampleData.h"
#include "ui/ListWindow.h"
#include "ui/Messages.h"
#include "ui/TF_label.h"
#include "ui/TF_preview_vb.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <functional>

namespace {

QString g_folder;
int g_count = 0;

void settle(int rounds = 10)
{
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
}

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

QString firstValue(const QString &sql)
{
    fb::Query q(DM_db_m->SQLC_DB, sql);
    q.exec();
    return q.next() ? q.value(0).toString() : QString();
}

void listWindows(TF_main &w)
{
    struct List { const char *action, *name; QPointer<QWidget> *global; };
    const List lists[] = {
        {"A_M_SYOZOKU", "syozoku", &F_syozoku}, {"A_M_G_SYOZOKU", "g_syozoku", &F_g_syozoku},
        {"A_M_C_SYOZOKU", "c_syozoku", &F_c_syozoku}, {"A_M_TEATE", "teate", &F_teate},
        {"A_M_KOJO", "kojo", &F_kojo}, {"A_M_SYUBETSU", "syubetsu", &F_syubetsu},
        {"A_M_BETTO", "betto", &F_betto}, {"A_M_SYARYO", "syaryo", &F_syaryo},
        {"A_M_ACCOUNT", "account", &F_account}, {"A_M_CUSTMOR", "custmor", &F_custmor},
        {"A_M_BASYO", "basyo", &F_basyo},
    };
    for (const List &l : lists) {
        w.A(QString::fromLatin1(l.action))->trigger();
        QWidget *win = l.global->data();
        if (!win) {
            std::fprintf(stderr, "%s opened no window\n", l.action);
            continue;
        }
        auto *list = qobject_cast<ListWindow *>(win);
        QDeadlineTimer loaded(3000);
        while (list && list->ReloadFlg() && !loaded.hasExpired()) settle(1);
        if (auto *sub = qobject_cast<QMdiSubWindow *>(win->parentWidget())) sub->showMaximized();
        shot(&w, QStringLiteral("list_%1").arg(QString::fromLatin1(l.name)));
    }
    for (ConditionDialog *c : {static_cast<ConditionDialog *>(F_custmor_sql), static_cast<ConditionDialog *>(F_basyo_sql)}) {
        if (!c) continue;
        c->show();
        shot(c, QStringLiteral("conditions_%1").arg(c->objectName()));
        c->hide();
    }
    for (QMdiSubWindow *sub : w.MdiArea()->subWindowList()) sub->showNormal();
    w.MdiArea()->cascadeSubWindows();
    shot(&w, QStringLiteral("main_all_lists"));
}

void pickers()
{
    struct Picker { const char *name; std::function<PickerDialog *()> make; };
    const Picker list[] = {
        {"syozoku", [] { return new TF_syozoku_list; }}, {"g_syozoku", [] { return new TF_g_syozoku_list; }},
        {"c_syozoku", [] { return new TF_c_syozoku_list; }}, {"teate", [] { return new TF_teate_list; }},
        {"kojo", [] { return new TF_kojo_list; }}, {"syubetsu", [] { return new TF_syubetsu_list; }},
        {"betto", [] { return new TF_betto_list; }}, {"syaryo", [] { return new TF_syaryo_list; }},
        {"tanto", [] { return new TF_tanto_list; }}, {"kanseikan", [] { return new TF_kanseikan_list; }},
        {"k_bikou", [] { return new TF_k_bikou_list; }}, {"km_bikou", [] { return new TF_km_bikou_list; }},
        {"cust", [] { return new TF_cust_list; }}, {"basyo", [] { return new TF_basyo_list; }},
    };
    for (const Picker &p : list) {
        std::unique_ptr<PickerDialog> d(p.make());
        d->LIST_OPEN(QString());
        d->show();
        shot(d.get(), QStringLiteral("picker_%1").arg(QString::fromLatin1(p.name)));
        d->hide();
    }
}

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
        {"basyo", "T_BASYO", "BASYO_ID", [] { return new TF_basyo_sub; }},
    };
    for (const Dialog &d : list) {
        // A stored row when the table has one ("修正"), else a new one.
        const QString id = firstValue(QStringLiteral("SELECT FIRST 1 %1 FROM %2 ORDER BY %1")
                                          .arg(QString::fromLatin1(d.key), QString::fromLatin1(d.table)));
        std::unique_ptr<EditDialog> e(d.make());
        e->SetId(id);
        e->SetMode(id.isEmpty() ? EditDialog::Mode::New : EditDialog::Mode::Edit);
        e->show();
        shot(e.get(), QStringLiteral("edit_%1").arg(QString::fromLatin1(d.name)));
        e->hide();
    }
}

void companyEditor()
{
    auto d = std::make_unique<TF_kaisya_sub>();
    d->show();
    shot(d.get(), QStringLiteral("company_0_first"));
    struct Page { QWidget *page; QTabWidget *tabs; QWidget *sub; };
    const Page pages[] = {
        {d->TS_SEIKYU, d->PC_SEIKYU, d->TS_S_TANKA},     {d->TS_SEIKYU, d->PC_SEIKYU, d->TS_S_PRINT},
        {d->TS_KYUYO, d->PC_KYUYO, d->TS_K_KIHON},       {d->TS_KYUYO, d->PC_KYUYO, d->TS_K_KIHONKYU},
        {d->TS_KYUYO, d->PC_KYUYO, d->TS_K_HI_TANKA},    {d->TS_KYUYO, d->PC_KYUYO, d->TS_K_JIKAN_TANKA},
        {d->TS_KYUYO, d->PC_KYUYO, d->TS_K_NISSU},       {d->TS_KYUYO, d->PC_KYUYO, d->TS_K_PRINT},
        {d->TS_MAIL, nullptr, nullptr},
    };
    int n = 1;
    for (const Page &p : pages) {
        d->PageControl1->setCurrentWidget(p.page);
        if (p.tabs) p.tabs->setCurrentWidget(p.sub);
        shot(d.get(), QStringLiteral("company_%1").arg(n++));
    }
    d->F_kaisya_sub_kyuyo->show();
    shot(d->F_kaisya_sub_kyuyo, QStringLiteral("company_pay_card"));
    d->F_kaisya_sub_kyuyo->hide();
    d->F_kaisya_sub_seikyu->show();
    shot(d->F_kaisya_sub_seikyu, QStringLiteral("company_billing_card"));
    d->F_kaisya_sub_seikyu->hide();
    d->hide();
}

void guardDialog()
{
    // The first guard of the demonstration data, on the two pages built.
    const QString id = firstValue(QStringLiteral("SELECT FIRST 1 SYAIN_ID FROM T_SYAIN ORDER BY SYAIN_ID"));
    auto d = std::make_unique<TF_syain_sub>();
    d->SetSyainId(id);
    d->SetSyainCd(firstValue(QStringLiteral("SELECT FIRST 1 SYAIN_CD FROM T_SYAIN ORDER BY SYAIN_ID")));
    d->SetMode(id.isEmpty() ? EditDialog::Mode::New : EditDialog::Mode::Edit);
    d->show();
    shot(d.get(), QStringLiteral("guard_basic"));
    d->PageControl1->setCurrentWidget(d->TS_KYUYO);
    shot(d.get(), QStringLiteral("guard_pay"));
    {
        TF_nikkyu_tanka_calc c(d.get());
        c.show();
        shot(&c, QStringLiteral("guard_daily_calc"));
    }
    {
        TF_jikyu_tanka_calc c(d.get());
        c.SetKihonHou(QStringLiteral("月給"));
        c.show();
        shot(&c, QStringLiteral("guard_hourly_calc"));
    }
    DM_db_m->CDS_SYAIN.cancelUpdates();
    d->SetCloseChkFlg(false);
    d->hide();
}

void maintenanceDialogs()
{
    TF_code_update c;
    c.SetTableName(QStringLiteral("T_SYOZOKU"));
    c.SetCdFieldName(QStringLiteral("SYOZOKU_CD"));
    c.SetIdFieldName(QStringLiteral("SYOZOKU_ID"));
    c.show();
    shot(&c, QStringLiteral("code_update"));
    c.hide();
    TF_zip z;
    z.show();
    z.E_ZIP->setText(QStringLiteral("0"));
    z.BitBtn1Click();
    shot(&z, QStringLiteral("zip"));
    z.hide();
}

void accountEditor()
{
    TF_account_sub e;
    e.SetAccountId(firstValue(QStringLiteral("SELECT FIRST 1 ACCOUNT_ID FROM T_ACCOUNT ORDER BY ACCOUNT_CD")));
    e.SetAccountCd(firstValue(QStringLiteral("SELECT FIRST 1 ACCOUNT_CD FROM T_ACCOUNT ORDER BY ACCOUNT_CD")));
    e.SetMode(EditDialog::Mode::Edit);
    e.A_DATA_OPEN();
    e.show();
    shot(&e, QStringLiteral("account_editor"));
    e.hide();
}

void labelAndPreview()
{
    TLabelSettings labels(DM_db_m->SQLC_DB);
    TF_label l(nullptr, &labels.CDS_LABEL);
    l.show();
    shot(&l, QStringLiteral("label"));
    l.hide();

    TF_preview_vb p;
    fillSampleReport(p.XlsReport1, 3);
    p.SetPageCount(p.XlsReport1.page().count());
    p.SetPaperName(p.XlsReport1.paperName(1));
    p.SetPrintName(QStringLiteral("警備員名簿"));
    p.resize(1000, 760);
    p.show();
    shot(&p, QStringLiteral("preview"));
    p.hide();
}

}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: shots <folder>\n");
        return 2;
    }
    g_folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(g_folder);
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    app.setFont(FontMap::font(QStringLiteral("ＭＳ Ｐゴシック"), 12));

    QTemporaryDir scratch;
    Registry::setStorePath(scratch.filePath(QStringLiteral("settings.ini")));
    DbLogin::reset();
    const QString data = scratch.filePath(QStringLiteral("DATA.FDB"));
    SampleData::create(data);
    const QString zip = SampleData::createZip(scratch.filePath(QStringLiteral("ZIP.FDB")));
    Registry path(Registry::Root + QStringLiteral("\\Path"));
    path.WriteString(QStringLiteral("DBPath"), data);
    path.WriteString(QStringLiteral("ZIPPath"), zip);
    path.WriteString(QStringLiteral("GRIDPass"), scratch.filePath(QStringLiteral("grids")));
    Registry kankyo(Registry::Root + QStringLiteral("\\Kankyo"));
    kankyo.WriteString(QStringLiteral("DataSelectFlg"), QStringLiteral("False"));
    kankyo.WriteString(QStringLiteral("AutoBackUp"), QStringLiteral("False"));

    new TDM_db_m(&app);
    new TDM_db_lookup(&app);
    new TDM_db_list(&app);
    new TDM_db_delete(&app);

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
        l->CB_ACCOUNT->setCurrentIndex(l->CB_ACCOUNT->findText(QStringLiteral("管理者")));
        l->OkClick();
        return l->result();
    });
    w->FormActivate();
    w->resize(1280, 860);
    w->show();
    shot(w, QStringLiteral("main"));

    guardDialog();
    listWindows(*w);
    pickers();
    editDialogs();
    companyEditor();
    maintenanceDialogs();
    accountEditor();
    labelAndPreview();

    for (const Msg::Record &r : script.records)
        if (r.unexpected) std::fprintf(stderr, "message: %s\n", qPrintable(r.text));
    std::printf("%d pictures in %s\n", g_count, qPrintable(g_folder));
    for (QMdiSubWindow *sub : w->MdiArea()->subWindowList()) delete sub;
    delete w;
    return 0;
}
