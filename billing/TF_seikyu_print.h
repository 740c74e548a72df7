#pragma once
#include "ui/MarkPickGrids.h"

#include <QPointer>

#include <functional>

namespace ds { class ClientDataSet; }

// "一括印刷": the invoices of the invoice list's month and condition in
// CDS_SEIKYU_PRINT, two grids side by side; the user marks the ones to print
// ("●" in CHOICE). The caller prints from the marks while the window exists;
// freeing it closes the list.
class TF_seikyu_print : public MarkPickDialog {
    Q_OBJECT
public:
    // prepare sets the list's statement and parameters (the invoice list's).
    explicit TF_seikyu_print(std::function<void(ds::ClientDataSet &)> prepare, QWidget *parent = nullptr);
    ~TF_seikyu_print() override;

    static QString nothingMarkedText();   // "印刷する請求書を選択してください。"
};

extern QPointer<TF_seikyu_print> F_seikyu_print;
