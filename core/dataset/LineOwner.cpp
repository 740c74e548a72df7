/*
 * Gives a new line its owner and refuses a save that finds the line under another one. makeOwned
 * writes the owner's values into the edit buffer, ownerValues picks the owner fields out of a
 * given set of values, and checkOwners compares inserted and modified rows with what they were
 * made or read with. All three dereference m_lineOwner, so setLineOwner must have run before them.
 */
#include "LineOwner.h"
#include "ClientDataSet.h"
#include "LineRule.h"
#include "RowOriginal.h"

namespace ds {

void ClientDataSet::setLineOwner(const LineOwner &owner)
{
    m_lineOwner = std::make_shared<const LineOwner>(owner);
}

QVector<QVariant> ClientDataSet::ownerValues(const QVector<QVariant> &values) const
{
    QVector<QVariant> out;
    for (const QString &name : m_lineOwner->fields) {
        const Field *f = findField(name);
        out << (f ? valueIn(values, *f) : QVariant());
    }
    return out;
}

void ClientDataSet::makeOwned()
{
    const LineOwner &owner = *m_lineOwner;
    const QVariantList values = owner.of ? owner.of(*this) : QVariantList();
    if (values.isEmpty()) return;
    // The index also advances past a field the dataset lacks, so names and values stay paired:
    // with fields {A}, copied {B} and values {5, 7}, B gets 7 even when A is missing.
    qsizetype i = 0;
    for (const QStringList *names : {&owner.fields, &owner.copied})
        for (const QString &name : *names) {
            const Field *f = findField(name);
            if (f && f->slot() >= 0 && i < values.size()) m_buf[f->slot()] = values.at(i);
            ++i;
        }
}

void ClientDataSet::checkOwners()
{
    const LineOwner &owner = *m_lineOwner;
    QList<const Field *> fields;
    for (const QString &name : owner.fields)
        if (const Field *f = findField(name)) fields << f;
    // Null matches only null. The text comparison lets a number 5 and the text "5" count as the
    // same owner.
    const auto same = [](const QVariant &a, const QVariant &b) {
        if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
        return a == b || a.toString() == b.toString();
    };
    for (const int index : rowsInOrder()) {
        const Row &r = m_rows[size_t(index)];
        if (r.state != RowState::Inserted && r.state != RowState::Modified) continue;
        bool moved = false;
        for (qsizetype i = 0; i < fields.size() && !moved; ++i) {
            const QVariant now = valueIn(r.cur, *fields[i]);
            const QVariant was = r.state == RowState::Inserted ? r.made.value(i) : rowOriginal::value(*this, r, *fields[i]);
            moved = !same(now, was);
        }
        if (!moved) continue;
        const LineRule *rule = lineRule();
        QString name = rule && rule->name ? rule->name(*this, index) : QString();
        if (name.isEmpty()) {
            // A row the view hides has position -1, which gives place 0 here; its place among all
            // rows is used then.
            int place = positionOfRow(index) + 1;
            if (place == 0) place = int(rowsInOrder().indexOf(index)) + 1;
            name = QStringLiteral("%1 %2 行目").arg(rule ? rule->line : QString()).arg(place).trimmed();
        }
        throw LineRefused(*this, r.id, lineMovedText(owner.caption, name));
    }
}

QString lineMovedText(const QString &caption, const QString &line)
{
    const QString text = QStringLiteral("入力したときと別の%1に移された行は登録できません。").arg(caption);
    return line.isEmpty() ? text : text + QStringLiteral("\n\n該当の行：　") + line;
}

}
