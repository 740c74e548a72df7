/*
 * Wires the training module into the main window. registerOpeners ties action names to windows,
 * and installPickers gives the datasets' code fields their code lookup and picker. The pickers are
 * built by lambdas when needed, so they read the plan or record header as it stands then, not as
 * it was at installation.
 */
#include "Openers.h"

#include "KanseiLinkPickers.h"
#include "TDM_db_kyoiku.h"
#include "TF_kosyu.h"
#include "TF_kosyu_list.h"
#include "TF_kyoiku_j.h"
#include "TF_kyoiku_j_syukei.h"
#include "TF_kyoiku_k.h"
#include "TF_kyoiku_syain_list.h"
#include "TF_m_kyoiku_j.h"
#include "TF_shido_j.h"
#include "TF_shido_k.h"

#include "core/TDM_db_lookup.h"
#include "core/TDM_db_m.h"
#include "masters/CodeTableFields.h"
#include "masters/TF_syain_list.h"
#include "ui/MainSettings.h"

namespace training {

// Each call ties an action name to the window's global variable and to a factory that creates it.
// The action names must match those of the main window.
void registerOpeners(MainLink::Openers &openers)
{
    openers.window(QStringLiteral("A_M_KOSYU"), F_kosyu, [] { return new TF_kosyu; });
    openers.window(QStringLiteral("A_M_SHIDO"), F_shido, [] { return new TF_shido; });
    openers.window(QStringLiteral("A_KYOIKU_J"), F_kyoiku_j, [] { return new TF_kyoiku_j; });
    openers.window(QStringLiteral("A_KYOIKU_K"), F_kyoiku_k, [] { return new TF_kyoiku_k; });
    openers.window(QStringLiteral("A_SHIDO_K"), F_shido_k, [] { return new TF_shido_k; });
    openers.window(QStringLiteral("A_SHIDO_J"), F_shido_j, [] { return new TF_shido_j; });
    openers.window(QStringLiteral("A_M_KYOIKU_J"), F_m_kyoiku_j, [] { return new TF_m_kyoiku_j; });
    openers.window(QStringLiteral("A_KYOIKU_J_SYUKEI"), F_kyoiku_j_syukei, [] { return new TF_kyoiku_j_syukei; });
}

void installPickers(TDM_db_kyoiku &kyoiku)
{
    // One source each for work categories and guards, shared by the courses and the guidance
    // contents; the work category also serves the plan and record headers below.
    const CodeField::Source workCategory = codefields::codeTable(QStringLiteral("T_G_SYOZOKU"));
    const CodeField::Source guard = codefields::guardField();
    CodeField::install(kyoiku.CDS_KOSYU, QStringLiteral("G_SYOZOKU_ID"), workCategory);
    CodeField::install(kyoiku.CDS_KOSYU, QStringLiteral("J_SYAIN_ID"), guard);
    CodeField::install(kyoiku.CDS_SHIDO, QStringLiteral("G_SYOZOKU_ID"), workCategory);
    CodeField::install(kyoiku.CDS_SHIDO, QStringLiteral("S_SYAIN_ID"), guard);

    kanseilinks::install();
    TDM_db_kyoiku &k = kyoiku;
    // Hands the data module the main window's function for the current day, not a fixed date.
    k.today = MainLink::today;
    // Builds a code lookup on one of the lookup module's datasets. The member pointer is resolved
    // against DM_db_lookup at each call, so the module may be created after installation; until
    // then the lambda returns null.
    const auto copyCode = [](LookupCopy TDM_db_lookup::*copy, const char *key, const char *code) {
        return CodeField::fromCopy([copy]() -> ds::ClientDataSet * { return DM_db_lookup ? &(DM_db_lookup->*copy) : nullptr; },
                                   QString::fromLatin1(key), QString::fromLatin1(code));
    };
    // Responsible guards and implementers: the implementer picker.
    CodeField::Source implementer{.code = copyCode(&TDM_db_lookup::CDS_T_SYAIN, "SYAIN_ID", "SYAIN_CD"),
                                  .picker = [] { return std::make_unique<TF_kyoiku_syain_list>(); }};
    // Plans and records of both training and guidance name their responsible guard in S_SYAIN_ID;
    // the lines of training plans and records name the implementer in J_SYAIN_ID.
    for (ds::ClientDataSet *d : {&k.CDS_KYOIKU_K, &k.CDS_KYOIKU_J, &k.CDS_SHIDO_K, &k.CDS_SHIDO_J})
        CodeField::install(*d, QStringLiteral("S_SYAIN_ID"), implementer);
    for (ds::ClientDataSet *d : {&k.CDS_KYOIKU_K_SUB, &k.CDS_KYOIKU_J_SUB})
        CodeField::install(*d, QStringLiteral("J_SYAIN_ID"), implementer);
    for (ds::ClientDataSet *d : {&k.CDS_KYOIKU_K, &k.CDS_KYOIKU_J}) {
        CodeField::install(*d, QStringLiteral("G_SYOZOKU_ID"), workCategory);
        CodeField::install(*d, QStringLiteral("SYOZOKU_ID"), codefields::codeTable(QStringLiteral("T_SYOZOKU")));
    }
    // Courses: a plan line offers the plan's category and work category.
    const auto course = [&k, copyCode](bool planLine) {
        // The picker lambda keeps a reference to the data module, which therefore must outlive the
        // installed fields. planLine is copied, so the plan and record variants stay independent.
        return CodeField::Source{
            .code = copyCode(&TDM_db_lookup::CDS_T_KOSYU, "KOSYU_ID", "KOSYU_CD"),
            .picker = [&k, planLine]() -> std::unique_ptr<PickerDialog> {
                auto p = std::make_unique<TF_kosyu_list>();
                // Lines of a training record offer the courses without a preset category.
                if (!planLine) return p;
                const ds::Field &kubun = k.CDS_KYOIKU_K.fieldByName(QStringLiteral("KUBUN_ID"));
                // Only a stored 0 counts as basic. A KUBUN_ID of 0 presets "0"; 1 or a header
                // still without a category presets "1".
                const bool basic = !kubun.isNull() && kubun.asInteger() == 0;
                p->SetKubunId(basic ? QStringLiteral("0") : QStringLiteral("1"));
                const ds::Field &work = k.CDS_KYOIKU_K.fieldByName(QStringLiteral("G_SYOZOKU_ID"));
                // The work category narrows the list only for a non-basic plan that has one; a
                // basic plan ignores it even if the field is filled.
                if (!basic && !work.isNull()) p->SetGSyozokuId(work.asString());
                return p;
            }};
    };
    CodeField::install(k.CDS_KYOIKU_K_SUB, QStringLiteral("KOSYU_ID"), course(true));
    CodeField::install(k.CDS_KYOIKU_J_SUB, QStringLiteral("KOSYU_ID"), course(false));
    for (ds::ClientDataSet *d : {&k.CDS_SHIDO_K, &k.CDS_SHIDO_J})
        CodeField::install(*d, QStringLiteral("GENBA_ID"), codefields::site());
    // Attendees and targets: guards employed on the header's date, each once.
    const auto member = [copyCode](ds::ClientDataSet &header, const char *dateField) {
        // Both header and dateField are kept for later: the header is a dataset of the module and
        // dateField a string literal, so they stay valid after this function returns.
        return CodeField::Source{
            .code = copyCode(&TDM_db_lookup::CDS_T_SYAIN, "SYAIN_ID", "SYAIN_CD"),
            .picker = [&header, dateField]() -> std::unique_ptr<PickerDialog> {
                auto p = std::make_unique<TF_syain_list>();
                // With a closed header, an unknown column or an empty date the picker opens
                // without a date limit.
                const ds::Field *date = header.isActive() ? header.findField(QString::fromLatin1(dateField)) : nullptr;
                // The picker takes the date as text without the time: 2024-04-01 09:00 is passed
                // as "2024/04/01".
                if (date && !date->isNull())
                    p->SetTaisyaDate(date->value().toDateTime().date().toString(QStringLiteral("yyyy/MM/dd")));
                return p;
            },
            .noDuplicates = true};
    };
    // Each member list is paired with its own header and that header's date column: JISSHI_DATE
    // for training records, SHIDO_DATE for guidance plans and records. A wrong pairing would offer
    // guards by another record's date.
    CodeField::install(k.CDS_KYOIKU_J_SYAIN, QStringLiteral("SYAIN_ID"), member(k.CDS_KYOIKU_J, "JISSHI_DATE"));
    CodeField::install(k.CDS_SHIDO_K_SYAIN, QStringLiteral("SYAIN_ID"), member(k.CDS_SHIDO_K, "SHIDO_DATE"));
    CodeField::install(k.CDS_SHIDO_J_SYAIN, QStringLiteral("SYAIN_ID"), member(k.CDS_SHIDO_J, "SHIDO_DATE"));
}

}
