// The report writers' one calling protocol: the options a writer starts
// with, and the frame around its action.
#include "reports/ReportWriter.h"

#include "core/dataset/ClientDataSet.h"
#include "core/dataset/DataSetError.h"
#include "ui/Messages.h"
#include "ui/TF_preview_vb.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// The smallest writer that can be created: its own step does nothing, so what the tests observe
// comes from RunWriter and the action passed in.
class ProbeWriter : public ReportWriter {
public:
    using ReportWriter::ReportWriter;
    void A_PRE_SYORIExecute() override {}
    static bool Run(const PrintCall<ProbeWriter> &call) { return RunWriter(call, current); }
    // A QPointer turns null when its object is deleted, which lets a test see that the writer is
    // gone after the call.
    static inline QPointer<ProbeWriter> current;
};

// Puts the shared options back in the destructor, so it also happens when an ASSERT leaves the
// test early. The callbacks set below refer to local variables and must not stay in use after the
// test.
struct OptionsReset {
    ~OptionsReset() { ReportOptions::use({}); }
};

}

TEST(ReportWriter, WritersStartWithTheCurrentOptionsOrTheCallsOwn)
{
    OptionsReset reset;
    int created = 0;
    const XlsReport::Recorder recorder = [](const XlsCall &) {};
    ReportOptions::use({.programFolder = u"/current"_s, .recorder = recorder, .created = [&](ReportWriter &w) {
                            ++created;
                            // The writer is already stored in current when the creation call is
                            // made.
                            EXPECT_EQ(&w, ProbeWriter::current.data());
                        }});
    QString folder, printFolder, name, period;
    bool recording = false;
    // Copies the values out, because the writer no longer exists once Run returns.
    auto look = [&](ProbeWriter &w) {
        folder = w.ProgramFolder;
        printFolder = w.PrintFolder;
        name = w.PrintName();
        period = w.PeriodText;
        recording = bool(w.Recorder);
    };
    EXPECT_TRUE(ProbeWriter::Run({.printName = u"一覧表"_s, .action = look, .periodText = u"【2011年1月】"_s}));
    EXPECT_EQ(created, 1);
    EXPECT_EQ(folder, u"/current"_s);
    // No print folder was given in the options, so the preview's own folder is used.
    EXPECT_EQ(printFolder, TF_preview_vb::PrintFolder());
    EXPECT_EQ(name, u"一覧表"_s);
    EXPECT_EQ(period, u"【2011年1月】"_s);
    EXPECT_TRUE(recording);
    EXPECT_FALSE(ProbeWriter::current);   // freed after the print

    // A call's own options instead: the current ones' creation call is not made.
    const ReportOptions own{.programFolder = u"/own"_s, .printFolder = u"/own/templates"_s};
    EXPECT_TRUE(ProbeWriter::Run({.printName = u"一覧表"_s, .action = look, .options = &own}));
    EXPECT_EQ(created, 1);
    EXPECT_EQ(folder, u"/own"_s);
    EXPECT_EQ(printFolder, u"/own/templates"_s);
    // The call's options replace the current ones as a whole: a recorder missing from them is not
    // filled in from the current set.
    EXPECT_FALSE(recording);
}

// Whatever the action does, the datasets come back thawed on their row, the
// cursor restored and no preview left; an error is shown once, an abort not.
TEST(ReportWriter, TheFrameAroundTheAction)
{
    OptionsReset reset;
    ds::ClientDataSet list, other;
    list.define({ds::text(u"ID"_s, 10), ds::integer(u"N"_s)});
    list.createDataSet();
    for (int i = 1; i <= 4; ++i) {
        list.append();
        list.fieldByName(u"ID"_s).setValue(u"K%1"_s.arg(i));
        list.fieldByName(u"N"_s).setValue(i);
        list.post();
    }
    other.define({ds::integer(u"X"_s)});
    other.createDataSet();

    struct Case {
        const char *name;
        std::function<void()> ending;
        bool ok;
        int messages;
    };
    // A failure and an abort both return false; just the number of messages tells them apart.
    const Case cases[] = {
        {"succeeds", [] {}, true, 0},
        {"fails", [] { throw std::runtime_error("帳票を作成できません。"); }, false, 1},
        {"is aborted", [] { throw ds::Abort(); }, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new script for each case, so the records hold that case's messages alone.
        Msg::Script script;
        // The previous case moved the list to its last row, so each case starts again from K2.
        list.first();
        list.next();   // on K2
        // Freezing and the wait cursor exist only while the action runs, so they are noted inside
        // it and checked afterwards.
        bool frozen = false, waiting = false;
        const bool ok = ProbeWriter::Run({.printName = u"一覧表"_s,
                                          .action = [&](ProbeWriter &) {
                                              frozen = list.controlsDisabled() && other.controlsDisabled();
                                              waiting = QGuiApplication::overrideCursor() != nullptr;
                                              // Never deleted here: the frame has to remove it,
                                              // after a success as well.
                                              F_preview_vb = new TF_preview_vb(nullptr);
                                              list.last();   // the report reads the list
                                              // Runs last, so that each way of leaving the action
                                              // finds the list on K4 and a preview open, and the
                                              // frame has both to undo.
                                              c.ending();
                                          },
                                          .dataset = &list,
                                          .keyFields = {u"ID"_s, u"N"_s},
                                          .frozen = {&other}});
        EXPECT_EQ(ok, c.ok);
        EXPECT_TRUE(frozen);
        EXPECT_TRUE(waiting);
        EXPECT_EQ(list.fieldByName(u"ID"_s).asString(), u"K2"_s);
        EXPECT_FALSE(list.controlsDisabled());
        EXPECT_FALSE(other.controlsDisabled());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(F_preview_vb);
        // An ASSERT, since the checks below read the first record.
        ASSERT_EQ(script.records.size(), c.messages);
        if (c.messages) {
            EXPECT_EQ(script.records[0].icon, Msg::IconError);
            EXPECT_EQ(script.records[0].text, u"帳票を作成できません。"_s);
        }
    }
}
