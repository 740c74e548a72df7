#pragma once
#include "core/dataset/Provider.h"

#include <QString>
#include <functional>

class TDM_db_m;

// The operation-log row of each master provider: label, keys and summary of
// every row the provider applies, appended to CDS_LOG by its before-update hook.
class OperationLog {
public:
    // How one provider logs. The summary sees the row as it was before the change.
    struct Rule {
        ds::Provider TDM_db_m::*provider;
        QString label;            // TABLE_NAME; empty with siteSuffix set: the site word
        bool siteWord = false;    // label = company's word for a site + label
        QString key1, key2;
        std::function<QString(TDM_db_m &, const ds::UpdateRow &)> summary;
    };

    // Installs the hooks of all master providers.
    static void install(TDM_db_m &dm);
    static const QList<Rule> &rules();
    static QString stateText(ds::UpdateKind kind);
};
