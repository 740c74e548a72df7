#pragma once
#include "DataSetError.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace ds {

class ClientDataSet;

// What a line of a grid must hold to be stored, declared on its dataset:
//     d.setLineRule({.line = u"被服・装備品"_s, .required = {{u"BIHIN_ID"_s, u"品名"_s}},
//                    .typed = {u"OUT_DATE"_s, u"IN_DATE"_s, u"SU"_s}});
// Every save of the dataset (ClientDataSet::applyUpdates) checks its lines
// before anything is written: a new line holding nothing in the fields named
// goes, a new or changed line without a required value is refused (LineRefused).
// Leaving a new line that holds nothing drops it (ClientDataSet::isBlankNewLine).
struct LineRule {
    struct Need {
        QString field;
        QString caption;   // as the window names it: 「caption」を入力してください。
        QString text = {};   // its own refusal instead, the one its post says
        QString refusal() const { return text.isEmpty() ? requiredText(caption) : text; }
    };
    QString line;                // what one line is: "被服・装備品"
    QList<Need> required;        // its code; its amount where a line is worthless without it
    QStringList typed = {};      // other fields a clerk types into a line
    // The refused line in the window's words (rows()[index]); by default
    // (or when it has nothing to name it by) "line N 行目", N its place among
    // the lines shown, else among all.
    std::function<QString(const ClientDataSet &d, int index)> name = {};
    // Makes the refused line current; by default the filter goes when it hides the line.
    std::function<void(ClientDataSet &d, int index)> show = {};
};

// A line a save refused; nothing of that save is stored.
class LineRefused : public DataSetError {
public:
    LineRefused(ClientDataSet &d, quint64 rowId, const QString &text) : DataSetError(text), m_ds(&d), m_rowId(rowId) {}
    ClientDataSet &dataSet() const { return *m_ds; }
    quint64 rowId() const { return m_rowId; }

private:
    ClientDataSet *m_ds;
    quint64 m_rowId;
};

// "「caption」を入力してください。" with the line named below it.
QString lineRefusedText(const QString &caption, const QString &line);
// A refusal with the line named below it.
QString lineRefusedLine(const QString &refusal, const QString &line);
// Makes the refused line the current one by its rule (after the save ended).
void showRefusedLine(const LineRefused &refusal);

}
