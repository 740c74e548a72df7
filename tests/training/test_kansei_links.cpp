// The link pickers of training records, guidance plans and guidance records,
// opened from the control edit window.
#include "GuidanceFixture.h"

#include "control/TF_kansei_sub.h"
#include "core/fb/FbQuery.h"
#include "training/KanseiLinkPickers.h"
#include "training/TF_kyoiku_j_sub.h"
#include "training/TF_shido_j_sub.h"
#include "training/TF_shido_k_sub.h"
#include "ui/DateBox.h"

#include <QCheckBox>
#include <QImage>

using namespace Qt::StringLiterals;

namespace {

// Control records K(70) and K(71) of 2024/05/10 at site S1, 08:00 to 17:00,
// guards 1 and 2 placed on K(70). Training records J(n) = K(600 + n),
// guidance plans P(n) = K(500 + n), guidance records G(n) = K(700 + n).
class KanseiLinks : public GuidanceFixture {
protected:
    KanseiLinks() : GuidanceFixture(u"kansei-links"_s) {}
    void SetUp() override
    {
        GuidanceFixture::SetUp();
        // The times are offsets from midnight of Day: 8 hours for the start and 17 for the end.
        // The tests of new records expect exactly these.
        for (int id : {70, 71})
            exec(u"INSERT INTO T_KANSEI (KANSEI_ID, KANSEI_DATE, CUST_ID, GENBA_ID, G_SYOZOKU_ID, YOTEI_SU, HAICHI_SU,"
                   " JOBAN, GEBAN) VALUES (:K, :D, :C, :G, :W, 2, 0, :ON, :OFF)"_s,
                 {{u"K"_s, K(id)}, {u"D"_s, Day}, {u"C"_s, K(1)}, {u"G"_s, K(1)}, {u"W"_s, K(1)},
                  {u"ON"_s, Day.addSecs(8 * 3600)}, {u"OFF"_s, Day.addSecs(17 * 3600)}});
        // Placed on K(70) alone, with detail keys K(101) and K(102); K(71) serves as the other
        // control record that things can be linked to.
        for (int g : {1, 2})
            exec(u"INSERT INTO T_KANSEI_MEISAI (KANSEI_ID, MEISAI_ID, MEISAI_DATE, SYAIN_ID, GENBA_ID, SORT_ID)"
                   " VALUES (:K, :M, :D, :S, :G, :O)"_s,
                 {{u"K"_s, K(70)}, {u"M"_s, K(100 + g)}, {u"D"_s, Day}, {u"S"_s, K(g)}, {u"G"_s, K(1)}, {u"O"_s, g}});
    }
    void TearDown() override
    {
        // The window works on the fixture's data modules, so it is destroyed before they are.
        w.reset();
        GuidanceFixture::TearDown();
    }

    static QString J(int n) { return K(600 + n); }
    static QString G(int n) { return K(700 + n); }
    // An empty control value is stored as null and means that the record is not linked.
    void addRecord(int n, const QDateTime &date, const QVariant &control, const QString &name = u"講習"_s)
    {
        exec(u"INSERT INTO T_KYOIKU_J (JISSHI_ID, JISSHI_NAME, JISSHI_DATE, SHINNIN, KUBUN_ID, SYOZOKU_ID, KANSEI_ID)"
               " VALUES (:I, :N, :D, '現任教育', 0, :Z, :K)"_s,
             {{u"I"_s, J(n)}, {u"N"_s, name}, {u"D"_s, date}, {u"Z"_s, K(1)}, {u"K"_s, control}});
    }
    // The leader is fixed at K(5), which lets the tests tell a value copied from a record from one
    // taken from a plan.
    void addGuidance(int n, const QDateTime &date, int site, const QVariant &control, const QList<int> &targets = {})
    {
        exec(u"INSERT INTO T_SHIDO_J (SHIDO_J_ID, SHIDO_DATE, GENBA_ID, S_SYAIN_ID, SHIDO_BASYO, SHIDO_JIKOU, KANSEI_ID)"
               " VALUES (:I, :D, :G, :S, '正門', '立哨の指導', :K)"_s,
             {{u"I"_s, G(n)}, {u"D"_s, date}, {u"G"_s, K(site)}, {u"S"_s, K(5)}, {u"K"_s, control}});
        for (int g : targets)
            exec(u"INSERT INTO T_SHIDO_J_SYAIN (SHIDO_J_ID, SYAIN_ID) VALUES (:I, :S)"_s, {{u"I"_s, G(n)}, {u"S"_s, K(g)}});
    }
    // A null control value removes the link.
    void linkPlan(int n, const QVariant &control)
    {
        exec(u"UPDATE T_SHIDO_K SET KANSEI_ID = :K WHERE SHIDO_K_ID = :I"_s, {{u"K"_s, control}, {u"I"_s, P(n)}});
    }
    // Reads the link from the database and not from a dataset; an empty string stands for no link.
    QString linkOf(const char *table, const char *key, const QString &id) const
    {
        return committed(u"SELECT KANSEI_ID FROM %1 WHERE %2 = '%3'"_s.arg(QString::fromLatin1(table),
                                                                           QString::fromLatin1(key), id))
            .toString();
    }
    // The control edit window shown on K(70).
    TF_kansei_sub &window()
    {
        // The new window is constructed before the assignment destroys the one held so far, so a
        // test that calls this repeatedly takes leave of the old window first.
        w = std::make_unique<TF_kansei_sub>();
        w->SetKanseiId(K(70));
        w->SetMode(EditDialog::Mode::Edit);
        showActive(w.get());
        return *w;
    }
    static QAction *linkAction(TF_kansei_sub &d, TF_kansei_sub::LinkKind kind)
    {
        switch (kind) {
        case TF_kansei_sub::KyoikuJ: return d.A_KYOIKU_J_ON;
        case TF_kansei_sub::ShidoK: return d.A_SHIDO_K_ON;
        case TF_kansei_sub::ShidoJ: return d.A_SHIDO_J_ON;
        }
        return nullptr;
    }
    // Runs the link action of the kind; the picker, shown and active, goes to
    // the handler, whose result code it returns.
    static void throughPicker(Msg::Script &s, QAction *on, const std::function<int(KanseiLinkPicker *)> &handler)
    {
        // The handler is registered before the action is triggered, because the picker opens and
        // is answered inside trigger. A dialog of another class fails the test and is rejected, so
        // the handler never gets a null picker. Whatever the handler does to the picker happens
        // before the window acts on the result code.
        s.dialog([handler](QDialog *d) {
            auto *p = qobject_cast<KanseiLinkPicker *>(d);
            EXPECT_TRUE(p) << d->metaObject()->className();
            if (!p) return int(QDialog::Rejected);
            showActive(p);
            return handler(p);
        });
        on->trigger();
    }
    static QStringList keys(KanseiLinkPicker *p)
    {
        QStringList out;
        // A closed list has no rows to read, so it counts as empty.
        if (!p->list().isActive()) return out;
        for (const QString &k : column(p->list(), p->declaration().keyField.toLatin1().constData())) out << k;
        return out;
    }
    void right(const QString &name, bool on)
    {
        // A right is the enabled state of the main window's action of that name, so switching the
        // action grants or withdraws it.
        main->A(name)->setEnabled(on);
    }
    static void leave(TF_kansei_sub &d)
    {
        d.SetCloseChkFlg(false);
        d.close();
    }

    const QDateTime Day = shidoDay(2024, 5, 10);
    std::unique_ptr<TF_kansei_sub> w;
};

// record -> listed by default / with the check box (ticked).
TEST_F(KanseiLinks, ThePickersListTheDayAndTheSiteAndTickLinkedRecords)
{
    // Each family gets a free record that is listed, one linked to K(71) that needs the check box,
    // and one that stays out in both cases: J(3) for its day, P(2) and G(1) for their site.
    addRecord(1, Day, {});
    addRecord(2, Day, K(71));
    addRecord(3, shidoDay(2024, 5, 11), {});
    addPlan(1, Day, 1, K(1), K(3), u"出入"_s);
    linkPlan(1, K(71));
    addPlan(2, Day, 2, K(2), K(3), u"交通"_s);
    addPlan(3, Day, 1, K(1), K(3), u"巡回"_s);
    addGuidance(1, Day, 2, {});
    addGuidance(2, Day, 1, {});
    addGuidance(3, Day, 1, K(71));
    const struct {
        TF_kansei_sub::LinkKind kind;
        QStringList byDefault, withLinked, ticked;
    } cases[] = {
        {TF_kansei_sub::KyoikuJ, {J(1)}, {J(1), J(2)}, {J(2)}},
        {TF_kansei_sub::ShidoK, {P(3)}, {P(1), P(3)}, {P(1)}},
        {TF_kansei_sub::ShidoJ, {G(2)}, {G(2), G(3)}, {G(3)}},
    };
    TF_kansei_sub &d = window();
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.kind));
        Msg::Script s;
        throughPicker(s, linkAction(d, c.kind), [&c](KanseiLinkPicker *p) {
            EXPECT_EQ(p->E_DATE->text(), u"2024/05/10"_s);
            EXPECT_EQ(keys(p), c.byDefault);
            p->CB_SUMI->click();
            EXPECT_EQ(keys(p), c.withLinked);
            QStringList ticked;
            // A row counts as ticked when its KANSEI_ID is filled. Row numbers fit between the
            // list and keys, since both go through the visible rows in the same order.
            for (int r = 0; r < p->list().visibleRowCount(); ++r)
                if (!p->list().valueAt(r, p->list().fieldByName(u"KANSEI_ID"_s)).toString().isEmpty())
                    ticked << keys(p).value(r);
            EXPECT_EQ(ticked, c.ticked);
            // A text that is no date: an empty, closed list and no message.
            p->E_DATE->setText(u"2024/5/"_s);
            EXPECT_FALSE(p->list().isActive());
            EXPECT_EQ(p->SB_COUNT->text(), u"0 件"_s);
            // With the list closed, choosing and copying have no row to work on: both leave the
            // picker open and raise no message.
            p->Choose();
            p->A_INS_COPY->trigger();
            EXPECT_TRUE(p->isVisible());
            return int(QDialog::Rejected);
        });
        // The picker itself makes one record in the script, so a count of 1 shows that no message
        // came with it.
        EXPECT_EQ(s.records.size(), 1) << texts(s).join(u"|"_s).toStdString();   // the picker alone
    }
    leave(d);
}

TEST_F(KanseiLinks, TheTickIsTwoNavyStrokesInTheControlColumn)
{
    // The rows are listed in key order, so row 0 is the free record and row 1 the linked one.
    addRecord(1, Day, {});
    addRecord(2, Day, K(71));
    TF_kansei_sub &d = window();
    Msg::Script s;
    throughPicker(s, d.A_KYOIKU_J_ON, [](KanseiLinkPicker *p) {
        p->CB_SUMI->click();
        const int col = p->RxDBGrid1->ColumnOf(u"KANSEI_ID"_s);
        EXPECT_EQ(col, 0);
        p->RxDBGrid1->clearFocus();   // no selection colour
        const QImage img = p->RxDBGrid1->viewport()->grab().toImage();
        // The grabbed image is measured in device pixels and the cell rectangles in logical ones,
        // hence the ratio.
        const qreal ratio = img.devicePixelRatio();
        const QColor navy(0x00, 0x00, 0x80);
        // dx counts from the middle of the cell and dy from its top. The points (-4, 10), (-2, 12)
        // and (2, 8) lie on a line going down to the right and then up from the turn.
        const auto at = [&](const QRect &cell, int dx, int dy) {
            const int cx = cell.left() + cell.width() / 2;
            return img.pixelColor(int((cx + dx) * ratio), int((cell.top() + dy) * ratio));
        };
        const QRect unlinked = p->RxDBGrid1->visualRect(p->RxDBGrid1->model()->index(0, col));
        const QRect linked = p->RxDBGrid1->visualRect(p->RxDBGrid1->model()->index(1, col));
        // On the first stroke, on the second, and the turn between them.
        for (auto [dx, dy] : {std::pair{-4, 10}, std::pair{2, 8}, std::pair{-2, 12}}) {
            EXPECT_EQ(at(linked, dx, dy), navy) << dx << "," << dy;
            // The same points in the free row must not be navy, which shows that the colour comes
            // from the tick and not from the grid.
            EXPECT_NE(at(unlinked, dx, dy), navy) << dx << "," << dy;
        }
        // Off the strokes: the cell's background.
        EXPECT_NE(at(linked, -4, 4), navy);
        EXPECT_NE(at(linked, 4, 12), navy);
        return int(QDialog::Rejected);
    });
    leave(d);
}

TEST_F(KanseiLinks, AnotherDayAsksAndEscChoosesNothing)
{
    // J(1) is linked from the start, so the check at the end can show that the existing link is
    // left as it was.
    addRecord(1, Day, K(70));
    addRecord(3, shidoDay(2024, 5, 11), {});
    TF_kansei_sub &d = window();
    ds::ClientDataSet &links = kansei->CDS_KANSEI_KYOIKU_J;
    ASSERT_EQ(column(links, "JISSHI_ID"), QStringList{J(1)});
    Msg::Script s;
    // Answers the question about the differing date, which Return raises because J(3) lies a day
    // after the control record.
    s.answer(Msg::No);
    // Both start with values the test does not expect at the end, so the checks pass only if the
    // handler has read them from the picker.
    bool ok = true;
    QString chosen = u"x"_s;
    throughPicker(s, d.A_KYOIKU_J_ON, [&](KanseiLinkPicker *p) {
        p->E_DATE->setText(u"2024/05/11"_s);
        EXPECT_EQ(keys(p), QStringList{J(3)});
        p->RxDBGrid1->setFocus();
        QTest::keyClick(p->RxDBGrid1, Qt::Key_Return);
        // Answering No returns to the picker with nothing chosen; Esc afterwards is what closes
        // it.
        EXPECT_TRUE(p->isVisible());
        EXPECT_FALSE(p->OkFlg);
        QTest::keyClick(p->RxDBGrid1, Qt::Key_Escape);
        EXPECT_FALSE(p->isVisible());
        ok = p->OkFlg;
        chosen = p->SelectId;
        return p->result();
    });
    // The first record is the picker itself and is skipped.
    EXPECT_EQ(texts(s).mid(1), QStringList{u"日付が違います。関連付けてよろしいですか？"_s});
    EXPECT_FALSE(ok);
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_EQ(column(links, "JISSHI_ID"), QStringList{J(1)});
    EXPECT_TRUE(linkOf("T_KYOIKU_J", "JISSHI_ID", J(3)).isEmpty());
    leave(d);
}

TEST_F(KanseiLinks, ARecordLinkedElsewhereMovesToThisControlRecord)
{
    addPlan(1, Day, 1, K(1), K(3), u"出入"_s);
    linkPlan(1, K(71));
    TF_kansei_sub &d = window();
    Msg::Script s;
    throughPicker(s, d.A_SHIDO_K_ON, [](KanseiLinkPicker *p) {
        // P(1) belongs to K(71) and is hidden until the box is ticked; it is then the one row
        // listed and the one Choose takes.
        p->CB_SUMI->click();
        p->Choose();
        return p->result();
    });
    // Nothing but the picker is recorded: moving a link from another control record is done
    // without a question.
    EXPECT_EQ(s.records.size(), 1);
    EXPECT_EQ(linkOf("T_SHIDO_K", "SHIDO_K_ID", P(1)), K(70));
    EXPECT_EQ(kansei->CDS_KANSEI_SHIDO_K.fieldByName(u"SHIDO_K_ID"_s).asString(), P(1));
    leave(d);
}

// picker action -> record saved, returned at once and linked.
TEST_F(KanseiLinks, RecordsCreatedInThePickersAreChosenAtOnce)
{
    // G(2) is the source for the copies. Its targets 5, 6 and 7 differ from the guards of the
    // control record (1 and 2) and of the plan (13 and 14), so the saved targets show where they
    // came from.
    addGuidance(1, shidoDay(2024, 4, 1), 2, {}, {5, 6, 7});
    addGuidance(2, Day, 1, {}, {5, 6, 7});
    // The plan is dated a day earlier than the control record; what makes it count is the link set
    // in the loop.
    addPlan(4, shidoDay(2024, 5, 9), 1, K(1), K(13), u"警戒"_s, {13, 14});
    struct Case {
        // copy chooses between the copy and the insert action, planLinked decides whether P(4) is
        // linked before the window opens, and fill, which may be empty, enters what the editor is
        // not given by itself. check gets the key of the saved record.
        const char *name;
        TF_kansei_sub::LinkKind kind;
        bool copy, planLinked;
        std::function<void(QDialog *)> fill;
        std::function<void(const QString &key)> check;
    };
    const auto keysOf = [this](const char *sql, const QString &key) {
        QStringList out;
        fb::Query q(DM_db_m->SQLC_DB, QString::fromLatin1(sql));
        q.bind(u"I"_s, key);
        q.exec();
        while (q.next()) out << q.value(0).toString();
        return out;
    };
    // The plan case stands last because the plan it saves stays linked to K(70); a case after it
    // that counts on one linked plan would find more.
    const Case cases[] = {
        {"training new", TF_kansei_sub::KyoikuJ, false, false,
         [this](QDialog *) {
             set(kyoiku->CDS_KYOIKU_J, "JISSHI_NAME", u"臨時講習"_s);
             set(kyoiku->CDS_KYOIKU_J, "SHINNIN", u"現任教育"_s);
         },
         [&](const QString &key) {
             // The date, the times and the targets come from control record K(70); the test itself
             // enters just the name and the kind of training.
             EXPECT_EQ(scalar(u"SELECT JISSHI_DATE FROM T_KYOIKU_J WHERE JISSHI_ID = '%1'"_s.arg(key)).toDateTime(), Day);
             EXPECT_EQ(scalar(u"SELECT S_TIME FROM T_KYOIKU_J WHERE JISSHI_ID = '%1'"_s.arg(key)).toDateTime().time(),
                       QTime(8, 0));
             EXPECT_EQ(scalar(u"SELECT E_TIME FROM T_KYOIKU_J WHERE JISSHI_ID = '%1'"_s.arg(key)).toDateTime().time(),
                       QTime(17, 0));
             EXPECT_EQ(keysOf("SELECT SYAIN_ID FROM T_KYOIKU_J_SYAIN WHERE JISSHI_ID = :I ORDER BY SYAIN_ID", key),
                       (QStringList{K(1), K(2)}));
         }},
        {"record new, one plan linked", TF_kansei_sub::ShidoJ, false, true, {},
         [&](const QString &key) {
             // With one plan linked, the new record takes the leader, the item and the targets
             // from that plan and not from the control record.
             EXPECT_EQ(scalar(u"SELECT S_SYAIN_ID FROM T_SHIDO_J WHERE SHIDO_J_ID = '%1'"_s.arg(key)).toString(), K(13));
             EXPECT_EQ(scalar(u"SELECT SHIDO_JIKOU FROM T_SHIDO_J WHERE SHIDO_J_ID = '%1'"_s.arg(key)).toString(),
                       u"警戒事項"_s);
             EXPECT_EQ(keysOf("SELECT SYAIN_ID FROM T_SHIDO_J_SYAIN WHERE SHIDO_J_ID = :I ORDER BY SYAIN_ID", key),
                       (QStringList{K(13), K(14)}));
         }},
        {"record copy, no plan linked", TF_kansei_sub::ShidoJ, true, false, {},
         [&](const QString &key) {
             EXPECT_EQ(scalar(u"SELECT SHIDO_DATE FROM T_SHIDO_J WHERE SHIDO_J_ID = '%1'"_s.arg(key)).toDateTime(), Day);
             EXPECT_EQ(scalar(u"SELECT GENBA_ID FROM T_SHIDO_J WHERE SHIDO_J_ID = '%1'"_s.arg(key)).toString(), K(1));
             EXPECT_EQ(scalar(u"SELECT S_SYAIN_ID FROM T_SHIDO_J WHERE SHIDO_J_ID = '%1'"_s.arg(key)).toString(), K(5));
             EXPECT_EQ(scalar(u"SELECT SHIDO_BASYO FROM T_SHIDO_J WHERE SHIDO_J_ID = '%1'"_s.arg(key)).toString(),
                       u"正門"_s);
             EXPECT_EQ(scalar(u"SELECT SHIDO_JIKOU FROM T_SHIDO_J WHERE SHIDO_J_ID = '%1'"_s.arg(key)).toString(),
                       u"立哨の指導"_s);
             // A copy keeps the leader, place and item of G(2) but not its targets, and without a
             // linked plan there is nothing to fill them from.
             EXPECT_EQ(keysOf("SELECT SYAIN_ID FROM T_SHIDO_J_SYAIN WHERE SHIDO_J_ID = :I", key), QStringList());
         }},
        {"record copy, one plan linked", TF_kansei_sub::ShidoJ, true, true, {},
         [&](const QString &key) {
             // The two sources mix here: the leader K(5) stays from the copied record, the targets
             // come from the plan.
             EXPECT_EQ(scalar(u"SELECT S_SYAIN_ID FROM T_SHIDO_J WHERE SHIDO_J_ID = '%1'"_s.arg(key)).toString(), K(5));
             EXPECT_EQ(keysOf("SELECT SYAIN_ID FROM T_SHIDO_J_SYAIN WHERE SHIDO_J_ID = :I ORDER BY SYAIN_ID", key),
                       (QStringList{K(13), K(14)}));
         }},
        {"plan new", TF_kansei_sub::ShidoK, false, false, {},
         [&](const QString &key) {
             EXPECT_EQ(scalar(u"SELECT SHIDO_DATE FROM T_SHIDO_K WHERE SHIDO_K_ID = '%1'"_s.arg(key)).toDateTime(), Day);
             EXPECT_EQ(scalar(u"SELECT GENBA_ID FROM T_SHIDO_K WHERE SHIDO_K_ID = '%1'"_s.arg(key)).toString(), K(1));
             // A new plan gets the guards placed on the control record as its targets.
             EXPECT_EQ(keysOf("SELECT SYAIN_ID FROM T_SHIDO_K_SYAIN WHERE SHIDO_K_ID = :I ORDER BY SYAIN_ID", key),
                       (QStringList{K(1), K(2)}));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The link is written in both directions, since the plan keeps its state from one case to
        // the next.
        linkPlan(4, c.planLinked ? QVariant(K(70)) : QVariant());
        TF_kansei_sub &d = window();
        ds::ClientDataSet &links = c.kind == TF_kansei_sub::KyoikuJ ? kansei->CDS_KANSEI_KYOIKU_J
                                   : c.kind == TF_kansei_sub::ShidoK ? kansei->CDS_KANSEI_SHIDO_K
                                                                     : kansei->CDS_KANSEI_SHIDO_J;
        const QString keyField = kanseilinks::keyField(c.kind);
        Msg::Script s;
        bool ok = false;
        throughPicker(s, linkAction(d, c.kind), [&](KanseiLinkPicker *p) {
            // The editor opens from within the picker, so its handler is added here and takes the
            // dialog that follows. It fills the editor, commits it and passes on the editor's own
            // result.
            s.dialog([&c](QDialog *e) {
                e->show();
                if (c.fill) c.fill(e);
                static_cast<EditDialog *>(e)->A_COMMITExecute();
                return e->result();
            });
            if (c.copy) {
                // The copy action works on the current row, so the list is first placed on G(2).
                EXPECT_TRUE(p->list().locate(keyField, G(2)));
                p->RxDBGrid1->setFocus();
                EXPECT_TRUE(p->A_INS_COPY->isEnabled());
                p->A_INS_COPY->trigger();
            } else {
                p->A_INSERT->trigger();
            }
            // Nobody calls Choose: saving in the editor is enough to set the flag and close the
            // picker.
            ok = p->OkFlg;
            EXPECT_FALSE(p->isVisible());
            return p->result();
        });
        EXPECT_TRUE(ok);
        EXPECT_TRUE(s.allUsed());
        // After linking, the dataset stands on the new record. From the third case on it also
        // holds records linked by earlier ones, and the leader in the check tells them apart.
        const QString saved = links.isActive() ? links.fieldByName(keyField).asString() : QString();
        ASSERT_FALSE(saved.isEmpty()) << texts(s).join(u"|"_s).toStdString();
        // Guards against the copy case linking its source instead of the new record.
        EXPECT_NE(saved, G(2));
        EXPECT_EQ(linkOf(c.kind == TF_kansei_sub::KyoikuJ ? "T_KYOIKU_J"
                         : c.kind == TF_kansei_sub::ShidoK ? "T_SHIDO_K"
                                                           : "T_SHIDO_J",
                         keyField.toLatin1().constData(), saved),
                  K(70));
        c.check(saved);
        leave(d);
    }
}

TEST_F(KanseiLinks, ACancelledEditorLeavesThePickerOpen)
{
    TF_kansei_sub &d = window();
    for (auto kind : {TF_kansei_sub::KyoikuJ, TF_kansei_sub::ShidoK, TF_kansei_sub::ShidoJ}) {
        SCOPED_TRACE(int(kind));
        Msg::Script s;
        // The starting values are the opposite of what is expected, so a handler that does not run
        // fails the test.
        bool open = false, ok = true;
        throughPicker(s, linkAction(d, kind), [&](KanseiLinkPicker *p) {
            // The editor is rejected without being shown or filled, which stands for a user who
            // cancels it.
            s.dialog([](QDialog *) { return int(QDialog::Rejected); });
            p->A_INSERT->trigger();
            open = p->isVisible();
            ok = p->OkFlg;
            return int(QDialog::Rejected);
        });
        EXPECT_TRUE(open);
        EXPECT_FALSE(ok);
    }
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_KYOIKU_J"_s).toInt(), 0);
    leave(d);
}

// family without its right, or with its editor open -> message.
TEST_F(KanseiLinks, RightsAndTheOpenEditorRefuseEveryChange)
{
    // One free record per family, so that loading, copying and deleting have a row to act on and
    // are refused for the right or the editor alone.
    addRecord(1, Day, {});
    addPlan(1, Day, 1, K(1), K(3), u"出入"_s);
    addGuidance(1, Day, 1, {});
    TF_kansei_sub &d = window();
    const QString noRight = u"実行する権限がありません。"_s, editorOpen = u"すでに登録画面が開かれています。"_s;
    for (auto kind : {TF_kansei_sub::KyoikuJ, TF_kansei_sub::ShidoK, TF_kansei_sub::ShidoJ}) {
        SCOPED_TRACE(int(kind));
        const QString rightName = kanseilinks::rightAction(kind);
        for (bool withRight : {false, true}) {
            // An editor of the family open (only when the right is there: the right comes first).
            std::unique_ptr<EditDialog> blocker;
            // Constructing the editor is enough for it to count as open; it is not shown. It lives
            // to the end of this pass and so covers the whole stay in the picker.
            if (withRight) {
                if (kind == TF_kansei_sub::KyoikuJ) blocker = std::make_unique<TF_kyoiku_j_sub>();
                else if (kind == TF_kansei_sub::ShidoK) blocker = std::make_unique<TF_shido_k_sub>();
                else blocker = std::make_unique<TF_shido_j_sub>();
            }
            const QString expected = withRight ? editorOpen : noRight;
            Msg::Script s;
            QStringList inPicker;
            throughPicker(s, linkAction(d, kind), [&](KanseiLinkPicker *p) {
                // Withdrawn only once the picker is up, because the link action needs the same
                // right to open it.
                right(rightName, withRight);
                p->RxDBGrid1->setFocus();
                EXPECT_TRUE(p->A_LOAD->isEnabled());
                for (QAction *a : {p->A_INSERT, p->A_LOAD, p->A_INS_COPY}) {
                    // A script of its own for each action, so that the message is collected under
                    // that action and does not mix with the records of the picker.
                    Msg::Script inner;
                    a->trigger();
                    inPicker << texts(inner).join(u"|"_s);
                }
                // Deleting is tried in the pass without the right, which gives four messages there
                // and three in the pass with the editor open.
                if (!withRight) {
                    Msg::Script inner;
                    p->A_DELETE->trigger();
                    inPicker << texts(inner).join(u"|"_s);
                }
                right(rightName, true);
                return int(QDialog::Rejected);
            });
            // This constructor repeats the expected text, so each action must have given this one
            // message and nothing else.
            EXPECT_EQ(inPicker, QStringList(withRight ? 3 : 4, expected));
        }
        // The link action itself needs the right: no picker opens.
        right(rightName, false);
        Msg::Script s;
        linkAction(d, kind)->trigger();
        EXPECT_EQ(texts(s), QStringList{noRight});
        // The one record is a message and not a dialog, which shows that the picker did not open.
        EXPECT_EQ(s.records.value(0).kind, Msg::Record::Message);
        right(rightName, true);
    }
    EXPECT_EQ(scalar(u"SELECT COUNT(*) FROM T_KYOIKU_J"_s).toInt(), 1);
    leave(d);
}

// kind -> delete question; a failed delete keeps the row.
TEST_F(KanseiLinks, DeletesAskAndReportAFailure)
{
    // The name matters here, because the question for a training record quotes its date and name,
    // while the two guidance families use a fixed text.
    addRecord(1, Day, {}, u"救命講習"_s);
    addPlan(1, Day, 1, K(1), K(3), u"出入"_s);
    addGuidance(1, Day, 1, {});
    const struct {
        TF_kansei_sub::LinkKind kind;
        QString question, key;
        const char *table, *keyField;
    } cases[] = {
        {TF_kansei_sub::KyoikuJ, u"2024/05/10 救命講習 を削除してよろしいですか？"_s, J(1), "T_KYOIKU_J", "JISSHI_ID"},
        {TF_kansei_sub::ShidoK, u"選択している指導計画書を削除してよろしいですか？"_s, P(1), "T_SHIDO_K", "SHIDO_K_ID"},
        {TF_kansei_sub::ShidoJ, u"選択している指導実施簿を削除してよろしいですか？"_s, G(1), "T_SHIDO_J", "SHIDO_J_ID"},
    };
    TF_kansei_sub &d = window();
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.kind));
        const QString count = u"SELECT COUNT(*) FROM %1 WHERE %2 = '%3'"_s.arg(QString::fromLatin1(c.table),
                                                                          QString::fromLatin1(c.keyField), c.key);
        Msg::Script s;
        QStringList asked;
        throughPicker(s, linkAction(d, c.kind), [&](KanseiLinkPicker *p) {
            p->RxDBGrid1->setFocus();
            {
                Msg::Script inner;
                // First attempt: the answer No ends it after the question.
                inner.answer(Msg::No);
                p->A_DELETE->trigger();
                asked << texts(inner);
            }
            {
                // Second attempt: the open transaction on the same connection makes the delete
                // fail. The guard ends with this block, so the third attempt can go through.
                fb::TransactionGuard busy(DM_db_m->SQLC_DB);
                Msg::Script inner;
                // Yes answers the question and Ok the error message that follows it.
                inner.answer(Msg::Yes).answer(Msg::Ok);
                p->A_DELETE->trigger();
                asked << texts(inner);
            }
            // The row is still listed after the refusal and the failure.
            EXPECT_EQ(keys(p), QStringList{c.key});
            {
                Msg::Script inner;
                inner.answer(Msg::Yes);
                p->A_DELETE->trigger();
                asked << texts(inner);
            }
            EXPECT_EQ(keys(p), QStringList());
            return int(QDialog::Rejected);
        });
        // Four texts from three attempts: the question, then the question with the error, then the
        // question again.
        EXPECT_EQ(asked, (QStringList{c.question, c.question, u"削除エラーが発生しました。"_s, c.question}));
        EXPECT_EQ(scalar(count).toInt(), 0);
    }
    leave(d);
}

TEST_F(KanseiLinks, AFailedLinkIsReportedAndTheGridRefreshed)
{
    // J(1) can be chosen, and J(2) is already linked, so the grid has a row before the attempt.
    addRecord(1, Day, {});
    addRecord(2, Day, K(70));
    TF_kansei_sub &d = window();
    ds::ClientDataSet &links = kansei->CDS_KANSEI_KYOIKU_J;
    ASSERT_EQ(column(links, "JISSHI_ID"), QStringList{J(2)});
    // Another user links J(1) meanwhile; this link fails in a busy transaction.
    Msg::Script s;
    s.answer(Msg::Ok);
    throughPicker(s, d.A_KYOIKU_J_ON, [this](KanseiLinkPicker *p) {
        p->Choose();
        // The update runs before the transaction starts, so the rollback after the picker does not
        // take it back. The transaction is left open when the handler returns, and the window then
        // tries to link and fails.
        exec(u"UPDATE T_KYOIKU_J SET KANSEI_ID = :K WHERE JISSHI_ID = :I"_s, {{u"K"_s, K(70)}, {u"I"_s, J(1)}});
        DM_db_m->SQLC_DB.startTransaction();
        return p->result();
    });
    // Ends the transaction that the handler started, before the datasets and the database are used
    // again.
    DM_db_m->SQLC_DB.rollback();
    EXPECT_EQ(texts(s).mid(1), QStringList{u"登録エラーが発生しました。"_s});
    EXPECT_EQ(s.records.value(1).icon, Msg::IconError);
    // J(1) comes from the update in the handler and not from the failed link; its appearing here
    // shows that the grid was read again after the error.
    EXPECT_EQ(column(links, "JISSHI_ID"), (QStringList{J(1), J(2)}));
    leave(d);
}


TEST_F(KanseiLinks, TheTrainingPickerSortsNamesByTheirKeys)
{
    // By its characters あ支社 would come before 本社, so an order by name and an order by key give
    // opposite results for the two records.
    exec(u"INSERT INTO T_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('0000000002', '2', 'あ支社')"_s);
    addRecord(1, Day, {});
    addRecord(2, Day, {});
    // J(1) moves to affiliation 2 while J(2) keeps K(1) from addRecord, so sorting by key must
    // turn the two around.
    exec(u"UPDATE T_KYOIKU_J SET SYOZOKU_ID = :Z WHERE JISSHI_ID = :I"_s, {{u"Z"_s, K(2)}, {u"I"_s, J(1)}});
    TF_kansei_sub &d = window();
    Msg::Script s;
    QStringList sorted;
    throughPicker(s, d.A_KYOIKU_J_ON, [&sorted](KanseiLinkPicker *p) {
        const int col = p->RxDBGrid1->ColumnOf(u"SYOZOKU_NAME"_s);
        // The grid's signal is sent directly and stands for a click on the column title. The list
        // is read after each of the two, and both times it has to be J(2), J(1).
        emit p->RxDBGrid1->TitleBtnClick(col, u"SYOZOKU_NAME"_s);
        sorted << keys(p);
        emit p->RxDBGrid1->TitleBtnClick(col, u"SYOZOKU_NAME"_s);   // ascending again
        sorted << keys(p);
        return int(QDialog::Rejected);
    });
    // 本社 (key 1) before あ支社 (key 2), whatever the names' order.
    EXPECT_EQ(sorted, (QStringList{J(2), J(1), J(2), J(1)}));
    leave(d);
}

}
