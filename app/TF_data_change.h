#pragma once
#include <QDialog>

class QCheckBox;
class QRadioButton;
struct MainSettings;

// "データの選択": the demonstration data or the company's data. Closing it
// by its close box counts as OK with the current choice.
class TF_data_change : public QDialog {
    Q_OBJECT
public:
    // Reads \Path SAMPLEPath (default: the program folder + "/data/SAMPLE.FDB",
    // written back when missing) and builds its connection string.
    TF_data_change(const MainSettings &settings, const QString &programFolder, QWidget *parent = nullptr);

    QRadioButton *RB_SAMPLE;
    QRadioButton *RB_DATA;
    QCheckBox *CB_NOT;
    QString SampleConnection;   // connection string of the demonstration database

    void reject() override;
};
