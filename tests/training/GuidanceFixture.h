#pragma once
#include "TrainingFixture.h"

#include "control/TDM_db_kansei.h"
#include "control/TF_d_kansei.h"
#include "training/GuidanceLists.h"
#include "ui/Later.h"
#include "ui/PickerDialog.h"
#include "ui/SearchListWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

// Guards 0001..0020, clients C1 and C2, sites S1 (client C1, work category
// 1), S2 (C2, work category 2) and S3 (C1, work category 3), guidance
// contents of work category 1 (one without an instructor) and 2, stored
// guidance plans on demand; the sample date 2011/01/20.
inline QDateTime shidoDay(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

class GuidanceFixture : public TrainingFixture {
protected:
    explicit GuidanceFixture(QString name) : TrainingFixture(std::move(name)) {}
    void SetUp() override
    {
        TrainingFixture::SetUp();
        kansei = std::make_unique<TDM_db_kansei>(*dm);
        for (int g = 1; g <= 20; ++g)
            addGuard(g, u"%1"_s.arg(g, 4, 10, QLatin1Char('0')), u"隊員　%1"_s.arg(g), u"たいいん"_s);
        for (int c = 1; c <= 2; ++c)
            exec(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME) VALUES (:I, :C, :N)"_s,
                 {{u"I"_s, K(c)}, {u"C"_s, u"C%1"_s.arg(c)}, {u"N"_s, u"契約先%1"_s.arg(c)}});
        const struct { int id, cust, work; } sites[] = {{1, 1, 1}, {2, 2, 2}, {3, 1, 3}};
        for (const auto &s : sites)
            exec(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, CUST_ID, BASYO_ID, G_SYOZOKU_ID)"
                   " VALUES (:I, :C, :N, :CUST, :B, :G)"_s,
                 {{u"I"_s, K(s.id)}, {u"C"_s, u"S%1"_s.arg(s.id)}, {u"N"_s, u"現場%1"_s.arg(s.id)},
                  {u"CUST"_s, K(s.cust)}, {u"B"_s, K(10 + s.cust)}, {u"G"_s, K(s.work)}});
        const struct { int id; const char *cd; int work; const char *duty; QVariant instructor; } contents[] = {
            {1, "01", 1, "出入管理", K(1)}, {2, "02", 1, "巡回", QVariant()}, {3, "03", 2, "交通誘導", K(2)}};
        for (const auto &c : contents)
            exec(u"INSERT INTO T_SHIDO (SHIDO_ID, SHIDO_CD, G_SYOZOKU_ID, TANTO_GYOMU, SHIDO_JIKOU, SHIDO_HOU,"
                   " SHIDO_BASYO, S_SYAIN_ID) VALUES (:I, :C, :G, :D, :D || '事項', :D || '方法', :D || '場所', :S)"_s,
                 {{u"I"_s, K(c.id)}, {u"C"_s, QString::fromLatin1(c.cd)}, {u"G"_s, K(c.work)},
                  {u"D"_s, QString::fromUtf8(c.duty)}, {u"S"_s, c.instructor}});
        lookup->CDS_T_CUSTMOR.refresh();
        main->SampleFlg = true;
        main->SampleDate = QDate(2011, 1, 20);
    }
    void TearDown() override
    {
        if (QWidget *d = F_d_kansei.data()) delete d;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        kansei.reset();
        TrainingFixture::TearDown();
    }
    // The daily control shown on a day ("<すべて>" work categories), its links
    // updated; null when it did not open.
    TF_d_kansei *dailyControlOn(const QString &day)
    {
        main->A(u"A_D_KANSEI"_s)->trigger();
        TF_d_kansei *daily = TF_d_kansei::instance();
        if (!daily || !QTest::qWaitFor([daily] { return daily->isVisible() && !daily->FirstShowFlg; }, 3000))
            return nullptr;
        daily->A_ACTION_CONTROLExecute();
        daily->E_DATE->setText(day);
        EXPECT_EQ(daily->CB_G_SYOZOKU->currentText(), u"<すべて>"_s);
        return daily;
    }
    // A guidance list opened by its main-window action, its conditions
    // answered (default: confirmed as they stand).
    GuidanceListWindow *openList(const QString &action, const QPointer<QWidget> &global,
                                 const std::function<void(GuidanceConditions *)> &answer = {})
    {
        Msg::Script s;
        s.dialog([answer](QDialog *d) {
            if (auto *c = qobject_cast<GuidanceConditions *>(d)) {
                if (answer) answer(c);
                else c->A_COMMIT->trigger();
            }
            return d->result();
        });
        main->A(action)->trigger();
        auto *w = qobject_cast<GuidanceListWindow *>(global.data());
        EXPECT_TRUE(w);
        if (!w) return nullptr;
        EXPECT_TRUE(QTest::qWaitFor([w] { return w->Searched(); }, 3000));
        return w;
    }
    // The query with one code row ticked alone, holding the code and the
    // operator ("でない" when negated); the row is emptied again afterwards.
    static void searchBy(GuidanceListWindow *w, int row, const QString &code, bool negated)
    {
        GuidanceConditions *c = w->Sql();
        for (int i = 0; i < c->rowCount(); ++i) c->SetUsed(i, false);
        c->SetUsed(row, true);
        c->row(row).edit->setText(code);
        c->row(row).op->setCurrentIndex(negated ? 1 : 0);
        w->A_EXECSQLExecute();
        c->row(row).edit->clear();
        c->row(row).op->setCurrentIndex(0);
    }
    // A list opened by a link of the daily control: no message meanwhile.
    void openFromDailyControl(QAction *link)
    {
        Msg::Script s;
        EXPECT_TRUE(link->isEnabled());
        link->trigger();
        // The list fills on the window's activation; what it put off (the conditions) runs now.
        QMdiSubWindow *sub = main->MdiArea()->activeSubWindow();
        auto *w = qobject_cast<SearchListWindow *>(sub ? sub->widget() : nullptr);
        ASSERT_TRUE(w);
        EXPECT_TRUE(QTest::qWaitFor([w] { return w->list().isActive(); }, 3000));
        Later::runPending();
        EXPECT_EQ(s.records.size(), 0) << texts(s).join(u"|"_s).toStdString();
    }
    // A stored plan: key P(n), date, site, client, instructor, duty, remarks and targets.
    void addPlan(int n, const QVariant &date, int site, const QVariant &cust, const QVariant &instructor,
                 const QString &duty, const QList<int> &targets = {}, const QVariant &work = {})
    {
        exec(u"INSERT INTO T_SHIDO_K (SHIDO_K_ID, SHIDO_DATE, GENBA_ID, CUST_ID, G_SYOZOKU_ID, S_SYAIN_ID,"
               " TANTO_GYOMU, SHIDO_JIKOU, SHIDO_HOU, SHIDO_BASYO, BIKOU) VALUES (:I, :D, :S, :C, :G, :Y, :T,"
               " :T || '事項', :T || '方法', :T || '場所', :T || '摘要')"_s,
             {{u"I"_s, P(n)}, {u"D"_s, date}, {u"S"_s, site ? QVariant(K(site)) : QVariant()}, {u"C"_s, cust},
              {u"G"_s, work}, {u"Y"_s, instructor}, {u"T"_s, duty}});
        for (int g : targets)
            exec(u"INSERT INTO T_SHIDO_K_SYAIN (SHIDO_K_ID, SYAIN_ID) VALUES (:I, :S)"_s, {{u"I"_s, P(n)}, {u"S"_s, K(g)}});
    }
    static QString P(int n) { return K(n + 500); }
    // Placement rows of control record K(70) holding the guards, opened.
    void placements(const QList<int> &guards)
    {
        for (int i = 0; i < guards.size(); ++i)
            exec(u"INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, SYAIN_ID, SORT_ID) VALUES (:K, :M, :S, :O)"_s,
                 {{u"K"_s, K(70)}, {u"M"_s, K(101 + i)}, {u"S"_s, K(guards[i])}, {u"O"_s, i + 1}});
        ds::ClientDataSet &m = kansei->CDS_KANSEI_MEISAI;
        m.close();
        m.setParam(u"KANSEI_ID"_s, K(70));
        m.open();
    }
    static QStringList guardsOf(ds::ClientDataSet &d)
    {
        QStringList out;
        for (int r = 0; r < d.visibleRowCount(); ++r)
            out << QString::number(d.valueAt(r, d.fieldByName(u"SYAIN_ID"_s)).toInt());
        return out;
    }
    static QStringList plansOf(ds::ClientDataSet &d)
    {
        QStringList out;
        if (!d.isActive()) return out;
        for (int r = 0; r < d.visibleRowCount(); ++r)
            out << QString::number(d.valueAt(r, d.fieldByName(u"SHIDO_K_ID"_s)).toInt() - 500);
        return out;
    }
    // A picker answer, shown: the codes listed, then the row with that key chosen ("" cancels, "-" chooses as it stands).
    static std::function<int(QDialog *)> pick(QStringList &listed, const char *codeField, const QString &key)
    {
        return [&listed, codeField, key](QDialog *dialog) {
            auto *p = static_cast<PickerDialog *>(dialog);
            p->show();
            listed = p->list().isActive() ? column(p->list(), codeField) : QStringList();
            if (key.isEmpty()) return int(QDialog::Rejected);
            if (key == u"-"_s) {
                p->Choose();
                return p->OkFlg ? int(QDialog::Accepted) : int(QDialog::Rejected);
            }
            p->list().locate(p->declaration().keyField, key);
            p->OkFlg = true;
            p->SelectId = key;
            return int(QDialog::Accepted);
        };
    }
    std::unique_ptr<TDM_db_kansei> kansei;
};

