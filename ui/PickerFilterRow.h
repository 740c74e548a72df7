#pragma once
#include <QString>
#include <QVariantMap>
#include <QWidget>

class QComboBox;

// A filter row of a picker: a caption panel, a category list whose first
// item means no filter, and an operator list ("である", "でない"). The
// operator is usable, in the window colour, only while a category other than
// the first is chosen; going back to the first resets it to "である",
// disables it and paints it in the button-face colour. changed() follows
// either list.
class PickerFilterRow : public QWidget {
    Q_OBJECT
public:
    PickerFilterRow(const QString &caption, const QString &categoryName, const QString &operatorName,
                    QWidget *parent = nullptr);

    QComboBox *category;
    QComboBox *op;
    // A category other than the first is chosen.
    bool active() const;
    bool negated() const;
    // Refills the categories (first item selected, the operator reset), without changed().
    void fill(const QString &firstItem, const QStringList &items);
    // Selects a category by its text (the first when absent), without changed().
    void select(const QString &text);

signals:
    void changed();

private:
    void follow();
};

// The keys of a list "'id1','id2'" bound one parameter each (prefix0,
// prefix1, ...): ":prefix0, :prefix1", or "" for an empty list.
QString boundKeyList(const QString &quotedKeys, const QString &prefix, QVariantMap &params);
