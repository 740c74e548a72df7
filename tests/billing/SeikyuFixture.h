#pragma once
#include "core/ClientFixture.h"

#include "billing/TDM_db_seikyu.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

// The billing module over the main and lookup modules on a fresh database:
// the company (tax 10 %, tax added on top, "現場" as its word for a site), a
// client with a category, a destination, the sites S01 and S010 of that
// destination, the extra items I1 (3,000, "非課税") and I2 (9,500, cost
// 8,000). The code fields' pickers are scripted.
class SeikyuFixture : public ClientFixture {
protected:

    inline static const QString Client = QStringLiteral("0000000101");
    inline static const QString Category = QStringLiteral("0000000001");
    inline static const QString Destination = QStringLiteral("0000000201");
    inline static const QString OtherDestination = QStringLiteral("0000000202");
    inline static const QString SiteS01 = QStringLiteral("0000000301");
    inline static const QString SiteS010 = QStringLiteral("0000000302");
    inline static const QString ExemptItem = QStringLiteral("0000000401");
    inline static const QString TaxedItem = QStringLiteral("0000000402");

    // What the scripted picker lists and answers, and what it was asked.
    struct PickerScript {
        QList<QPair<QString, QString>> rows;   // code, key of the listed rows
        std::optional<QString> answer;         // the user's choice; nothing: cancelled
        QStringList listed;                    // texts of listOpen
        QStringList shown;                     // search texts the picker was shown with
    };

    class ScriptedPicker : public CodePicker {
    public:
        explicit ScriptedPicker(PickerScript &script) : m_script(script) {}
        void listOpen(const QString &text) override { m_script.listed << text; }
        QString currentCode() const override { return m_script.rows.isEmpty() ? QString() : m_script.rows.first().first; }
        QString currentKey() const override { return m_script.rows.isEmpty() ? QString() : m_script.rows.first().second; }
        std::optional<QString> choose(const QString &searchText) override
        {
            m_script.shown << searchText;
            return m_script.answer;
        }
    private:
        PickerScript &m_script;
    };

    void SetUp() override
    {
        ClientFixture::SetUp();
        seikyu = std::make_unique<TDM_db_seikyu>(*dm);
        seikyu->sitePicker = [this] { return std::make_unique<ScriptedPicker>(sitePicker); };
        seikyu->bettoPicker = [this] { return std::make_unique<ScriptedPicker>(bettoPicker); };
        dm->secondTruncation = [] { return false; };
        seed();
        ASSERT_TRUE(lookup->Master_Open());
    }
    void TearDown() override
    {
        seikyu.reset();
        ClientFixture::TearDown();
    }

    void seed()
    {
        sql(u"UPDATE T_KAISYA SET TAX_RITSU = 10, TAX_KUBUN = '税抜き', GENBA_NAME = '現場'"_s);
        sql(u"INSERT INTO T_C_SYOZOKU (SYOZOKU_ID, SYOZOKU_CD, SYOZOKU_NAME) VALUES ('%1', 'K1', '官公庁')"_s
                .arg(Category));
        sql(u"INSERT INTO T_CUSTMOR (CUST_ID, CUST_CD, CUST_NAME, SYOZOKU_ID) VALUES ('%1', 'C1', '東和建設', '%2')"_s
                .arg(Client, Category));
        sql(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID) VALUES ('%1', 'B1', '東和建設　本社', '%2')"_s
                .arg(Destination, Client));
        sql(u"INSERT INTO T_BASYO (BASYO_ID, BASYO_CD, BASYO_NAME, CUST_ID) VALUES ('%1', 'B2', '東和建設　支店', '%2')"_s
                .arg(OtherDestination, Client));
        sql(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, GENBA_WORK, CUST_ID, BASYO_ID)"
              " VALUES ('%1', 'S01', '駅前工事', '交通誘導', '%2', '%3')"_s.arg(SiteS01, Client, Destination));
        sql(u"INSERT INTO T_GENBA (GENBA_ID, GENBA_CD, GENBA_NAME, GENBA_WORK, CUST_ID, BASYO_ID)"
              " VALUES ('%1', 'S010', '駅前第二工事', '施設警備', '%2', '%3')"_s.arg(SiteS010, Client, Destination));
        sql(u"INSERT INTO T_BETTO (BETTO_ID, BETTO_CD, BETTO_NAME, KAZEI_KUBUN, TANKA)"
              " VALUES ('%1', 'I1', '立替交通費', '非課税', 3000)"_s.arg(ExemptItem));
        sql(u"INSERT INTO T_BETTO (BETTO_ID, BETTO_CD, BETTO_NAME, TANKA, G_TANKA)"
              " VALUES ('%1', 'I2', '保安用品', 9500, 8000)"_s.arg(TaxedItem));
    }
    void sql(const QString &text, const QVariantMap &params = {}) { asOtherUser(text, params); }

    ds::ClientDataSet &invoice() { return seikyu->CDS_SEIKYU; }
    ds::ClientDataSet &headings() { return seikyu->CDS_S_MIDASHI; }
    ds::ClientDataSet &manDays() { return seikyu->CDS_S_NINKU; }
    ds::ClientDataSet &items() { return seikyu->CDS_S_BETTO; }

    // A new invoice of the client and destination, rounding by mode.
    void openNew(const QString &rounding = u"四捨五入"_s, const QString &taxMode = u"税抜き"_s, double rate = 10)
    {
        seikyu->SEIKYU_OPEN(QString(), u"新規"_s);
        set(invoice(), "CUST_ID", Client);
        set(invoice(), "C_SYOZOKU_ID", Category);
        set(invoice(), "BASYO_ID", Destination);
        set(invoice(), "HASU_SYORI", rounding);
        set(invoice(), "TAX_KUBUN", taxMode);
        set(invoice(), "TAX_OUT", taxMode == u"税込み"_s ? u"税込み合計"_s : u"税抜き合計"_s);
        set(invoice(), "TAX_RITSU", rate);
    }
    // A heading of site with a monthly amount (null: none), posted.
    void addHeading(const QString &site, const QVariant &monthly = QVariant())
    {
        headings().append();
        set(headings(), "CUST_ID", Client);
        set(headings(), "C_SYOZOKU_ID", Category);
        set(headings(), "GENBA_ID", site);
        set(headings(), "GETSUGAKU", monthly);
        headings().post();
    }
    // An extra-item line of the current heading, posted.
    void addItem(const QString &item, const QVariant &quantity)
    {
        items().append();
        set(items(), "BETTO_ID", item);
        set(items(), "SU", quantity);
        items().post();
    }
    // A man-day line of the current heading with its amounts, posted.
    void addManDay(const QVariant &basic, const QVariant &early = QVariant(), const QVariant &overtime = QVariant(),
                   const QVariant &guards = 1)
    {
        manDays().append();
        set(manDays(), "SU", guards);
        set(manDays(), "KIHON_KIN", basic);
        set(manDays(), "HAYADE_KIN", early);
        set(manDays(), "ZANGYO_KIN", overtime);
        manDays().post();
    }
    QStringList warnings() const
    {
        QStringList out;
        for (const auto &[kind, text] : messagesShown())
            if (kind == messages::Kind::Warning) out << text;
        return out;
    }

    std::unique_ptr<TDM_db_seikyu> seikyu;
    PickerScript sitePicker, bettoPicker;
};
