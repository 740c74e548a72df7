#pragma once
#include "platform/ImeMode.h"

#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class PickerDialog;
class QWidget;
namespace ds { class ClientDataSet; }
namespace fb { class Query; }

// The operator words of the condition rows.
namespace ConditionOp {
inline const QString Is = QStringLiteral("である");
inline const QString IsNot = QStringLiteral("でない");
inline const QString Contains = QStringLiteral("を含む");
inline const QString OnOrBefore = QStringLiteral("以前");
inline const QString OnOrAfter = QStringLiteral("以後");
inline const QString AtLeast = QStringLiteral("以上");
inline const QString AtMost = QStringLiteral("以下");
}

enum class ConditionKind {
    Text,     // text box: を含む / である / でない
    Code,     // code box, picker button, the name beside; compares the code's key
    Date,     // date box with a calendar button: である / 以前 / 以後
    Choice,   // drop-down list of fixed items: である / でない
    Amount,   // number box: である / 以上 / 以下
    Word,     // no value: the chosen operator word is the column's value (契約期間中 / 契約終了)
    Flag,     // a check box alone that adds a fixed condition
    DateRange,   // from-date "～" to-date, no operator: the column lies within both days
    AmountRange, // lower "～" upper amount, no operator: each bound typed applies
    NumberAndChoice, // whole number with arrows, a word, then a list: the number equals the
                     // column, the chosen entry's position (1 for the first) secondColumn; a
                     // blank entry adds nothing; no operator
};

// What an empty value compares with: null or the blank text, or null alone.
enum class ConditionBlank { NullOrText, Null };

// Where the codes of a code row are looked up, and its picker.
struct ConditionCodeDeclaration {
    std::function<ds::ClientDataSet *()> copy;   // a read copy: DM_db_lookup->CDS_T_SYOZOKU
    QString keyField, codeField, nameField;
    // Without a copy: the value of keyField or nameField of the row with
    // that code ("" when none), read with the code bound.
    std::function<QString(const QString &code, const QString &field)> find;
    // The picker of the button and F4: a code row takes the chosen row's
    // code, a text row its name.
    std::function<std::unique_ptr<PickerDialog>(QWidget *parent)> picker;
};

// A code row that asks whether the listed row has a row of another table
// holding the code's key: with a code, である = has one, でない = has none;
// with no code, である = has no row at all, でない = has at least one.
struct ConditionMembershipDeclaration {
    QString table;          // "T_SYAIN_G_SYOZOKU"
    QString linkColumn;     // "SYAIN_ID": its column naming the listed row
    QString listedColumn;   // "S.SYAIN_ID": that column of the listed row
    QString keyColumn;      // "SYOZOKU_ID": compared with the code's key
};

// One row of a search-condition dialog. Identifiers and fixed texts come from
// here only; typed values are always bound.
struct ConditionRowDeclaration {
    QString label;                        // caption; a Flag row's check box text
    ConditionKind kind = ConditionKind::Text;
    QString column;                       // "SYAIN_CD", "G.GENBA_CD"
    QStringList operators;                // empty: the kind's own; the first is preselected
    QString valueName;                    // the value control's object name ("E_SYAIN_CD")
    QString param;                        // empty: the column without its table
    int maxLength = 0;
    bool upperCase = false;
    ImeMode ime = ImeMode::DontCare;      // DontCare: open for text, closed for the others
    int width = 0;                        // of the value box; 0: the kind's own
    QStringList items;                    // Choice
    bool startsToday = false;             // Date: today's date when the dialog is made
    bool startsThisMonth = false;         // DateRange: the current month's first and last day
    QString secondName;                   // DateRange, AmountRange, NumberAndChoice: the second control's object name
    QString secondColumn;                 // NumberAndChoice: the column of the chosen entry's position
    QString suffix;                       // NumberAndChoice: the word after the number ("年度")
    int minimum = 0, maximum = 0;         // NumberAndChoice: the arrows' range
    bool reversible = false;              // DateRange: a to-date before the from-date is accepted
    QString toColumn;                     // DateRange: column equals the from-date and this column the to-date
    QString calendarCaption;              // Date, DateRange: the from-date's calendar title; empty: the label
    QString calendarCaption2;             // DateRange: the to-date's calendar title; empty: the label
    QString numberRefusal;                // Amount, AmountRange: the refusal of a non-number (empty: the shared one)
    bool likeWildcards = false;           // を含む: a typed "%" or "_" acts as a LIKE wildcard
    int containsLimit = 0;                // を含む: a longer value is cut to this many characters
    int containsBytes = 0;                // を含む: a longer value is cut to this many CP932 bytes (whole characters)
    ConditionBlank blank = ConditionBlank::NullOrText;
    QString blankText;                    // the text that also means no value ("" or "0")
    QString unknownKey;                   // the key compared for a code that matches nothing
    bool unknownMatchesNothing = false;   // ... or such a code selects no row whatever the operator
    QStringList orNull;                   // operators under which a null column also passes
    ConditionCodeDeclaration codes;       // Code rows; text rows with a picker
    ConditionMembershipDeclaration membership;
    QString sql;                          // Flag: the condition it adds
    QString hint;
};

// A ticked row as the dialog holds it.
struct ConditionInput {
    QString op;      // the operator word
    QString value;   // typed text, chosen item or code
    QString key;     // Code rows: the key the code stands for
    QString value2;  // DateRange: the to-date; AmountRange: the upper amount;
                     // NumberAndChoice: the chosen entry's position ("" for none or blank)
};

// Conditions joined by AND, with the values they bind.
struct SqlConditions {
    QStringList terms;
    QVariantMap params;

    bool isEmpty() const { return terms.isEmpty(); }
    // "a AND b"
    QString joined() const;
    // "AND a AND b " to follow a WHERE that has a condition ("" when none).
    QString andTerms() const;
    void bindTo(ds::ClientDataSet &d) const;
    void bindTo(fb::Query &q) const;
};

namespace ConditionSql {

QStringList defaultOperators(ConditionKind kind);
// The row's operators, its own or its kind's.
QStringList operatorsOf(const ConditionRowDeclaration &row);
// The number a typed amount stands for ("1,200" too); nothing for other text.
std::optional<double> amount(const QString &text);
// An amount as the boxes show it: "12,345".
QString amountText(double v);
// The bounds of an amount range in order: exchanged when both are not 0
// and the upper is the smaller (an empty or 0 bound is never moved).
bool amountsReversed(const QString &lower, const QString &upper);
// Adds the condition of a ticked row; its parameter is named after the
// column (or the declared name), numbered when already taken.
void add(const ConditionRowDeclaration &row, const ConditionInput &input, SqlConditions &out);

}
