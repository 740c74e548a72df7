#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

namespace ds {

class ClientDataSet;

// Who a line of a dataset belongs to, declared on it beside its line rule:
//     d.setLineOwner({.fields = {u"MEISAI_ID"_s}, .copied = {u"SYAIN_ID"_s},
//                     .caption = u"配置"_s, .of = [](const ClientDataSet &) { return ...; }});
// A new line takes its owner (fields, then copied) from the record the
// window making it shows (of: their values in that order; empty: none),
// once, when it is made. Nothing moves it afterwards: every save of the
// dataset refuses a new or changed line whose owner fields differ from those
// it was made or read with (LineRefused, named by the line rule's words).
struct LineOwner {
    QStringList fields;          // the owner: never changed once the line is made
    QStringList copied = {};     // further values of the owner's record the line takes when made
    QString caption;             // what the owner is, for the refusal: "配置", "隊員・日付"
    std::function<QVariantList(const ClientDataSet &line)> of;
};

// The refusal of a line moved away from its owner.
QString lineMovedText(const QString &caption, const QString &line);

}
