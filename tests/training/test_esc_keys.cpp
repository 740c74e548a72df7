#include "TrainingFixture.h"

#include "training/TF_kosyu_sub.h"
#include "training/TF_kyoiku_j_sub.h"
#include "training/TF_kyoiku_k_option.h"
#include "training/TF_kyoiku_k_sub.h"
#include "training/TF_kyoiku_naiyo.h"
#include "training/TF_m_kyoiku_j.h"
#include "training/TF_shido_sub.h"

#include <QTest>

#include <functional>

namespace {

class EscKeys : public TrainingFixture {
protected:
    EscKeys() : TrainingFixture(u"training-esc"_s) {}

    // Shows the dialog, presses Esc where the focus is, and says whether it is still shown.
    static bool survivesEsc(QDialog &d)
    {
        d.show();
        d.activateWindow();
        QWidget *target = d.focusWidget() ? d.focusWidget() : &d;
        QTest::keyClick(target, Qt::Key_Escape);
        return d.isVisible();
    }
};

template <class Editor> std::unique_ptr<QDialog> newEditor()
{
    auto d = std::make_unique<Editor>();
    d->SetId(QString());
    d->SetMode(EditDialog::Mode::New);
    return d;
}

}   // namespace

// The record and plan editors, the implementer-mode dialog, the course and
// guidance content dialogs and the calendar's chooser stay open on Esc; the
// content memo dialog, which closes on Esc, shows the key arrives.
TEST_F(EscKeys, EscLeavesTheDialogsThatMustNotCloseOpen)
{
    const std::pair<const char *, std::function<std::unique_ptr<QDialog>()>> kept[] = {
        {"TF_kyoiku_j_sub", newEditor<TF_kyoiku_j_sub>},
        {"TF_kyoiku_k_sub", newEditor<TF_kyoiku_k_sub>},
        {"TF_kosyu_sub", newEditor<TF_kosyu_sub>},
        {"TF_shido_sub", newEditor<TF_shido_sub>},
        {"TF_kyoiku_k_option", [] { return std::make_unique<TF_kyoiku_k_option>(); }},
        {"TF_m_kyoiku_j_list", [] { return std::make_unique<TF_m_kyoiku_j_list>(); }},
    };
    for (const auto &[name, make] : kept) {
        std::unique_ptr<QDialog> d = make();
        Msg::Script s;
        EXPECT_TRUE(survivesEsc(*d)) << name;
        EXPECT_EQ(d->result(), 0) << name;
        EXPECT_EQ(s.unexpectedCount(), 0) << name;
    }
    TF_kyoiku_naiyo memo;
    EXPECT_FALSE(survivesEsc(memo));
    EXPECT_FALSE(memo.OkFlg());
}
