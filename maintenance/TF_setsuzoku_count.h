#pragma once
#include "LogViewer.h"

#include <QPointer>

class QLabel;
namespace fb { class Connection; }

// "接続ユーザの確認": the logon records of a period and the number of
// attachments to the business database. "更新(&R)" lets go of this
// workstation's business connection while it counts and takes it back
// afterwards; changing the dates reloads nothing by itself.
class TF_setsuzoku_count : public LogViewer {
    Q_OBJECT
public:
    explicit TF_setsuzoku_count(QWidget *parent = nullptr);

    ds::ClientDataSet &CDS_Q_LOGON_LOG = m_data;
    QLabel *ST_COUNT;

    // Closes the business connection for the count; false when it stays
    // open. Tests replace it; the default refuses while a transaction is open.
    using Disconnect = std::function<bool(fb::Connection &)>;
    static Disconnect SetDisconnect(Disconnect disconnect);

    void A_REFRESHExecute() override;

protected:
    // Every way of closing ends here.
    void done(int result) override;
};

extern QPointer<TF_setsuzoku_count> F_setsuzoku_count;
