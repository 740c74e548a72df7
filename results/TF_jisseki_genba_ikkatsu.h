#pragma once
#include "TF_jisseki_syain_ikkatsu.h"

#include <optional>
#include <utility>

class QGroupBox;

// "実績一括入力条件" of the result entry by site: the guard's conditions plus
// a billing and a pay code per weekday (Sunday 1 to Saturday 7) with the
// code's work and day kinds, and the equipment part (GB_BETTO, hidden by the
// entry window; CB_B_ON keeps its state).
//
//     TF_jisseki_genba_ikkatsu d(MainLink::window());
//     d.SetGenbaId(site); d.E_S_JOBAN->setText("8:00"); ...
//     Msg::Exec(&d);
//     if (d.CommitFlg()) window.IKKATSU_EXEC(...);
class TF_jisseki_genba_ikkatsu : public TF_jisseki_syain_ikkatsu {
    Q_OBJECT
public:
    explicit TF_jisseki_genba_ikkatsu(QWidget *parent = nullptr);

    void SetGenbaId(const QString &id) { m_genbaId = id; }
    bool CommitFlg() const { return OkFlg; }

    QLineEdit *E_S[7], *E_S_W[7], *E_S_K[7];   // E_S1..E_S7, E_S_W1.., E_S_K1..
    QLineEdit *E_K[7], *E_K_W[7], *E_K_K[7];
    QGroupBox *GB_BETTO;
    QCheckBox *CB_B_ON;

    // The codes of weekday n (1 Sunday .. 7 Saturday).
    QString billingCode(int weekday) const;
    QString payCode(int weekday) const;
    // The kinds of the code in field e (billing or pay), or empty.
    void showKinds(bool billing, int index);
    // The code picker of the focused code field (F4 and the buttons).
    void A_LISTExecute();

protected:
    // A code the site lacks is refused by name, its box focused.
    bool acceptsRun() override;

private:
    QWidget *codeRows(bool billing);
    // The work and day kinds of a code of the site, none when it lacks it.
    std::optional<std::pair<QString, QString>> kindsOf(bool billing, const QString &code) const;
    QString m_genbaId;
};

extern QPointer<TF_jisseki_genba_ikkatsu> F_jisseki_genba_ikkatsu;
