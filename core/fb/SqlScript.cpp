/*
 * Cuts a script into statements and passes them one by one to executeImmediate. The scan copies
 * text into a buffer and cuts it at the current terminator, which a SET TERM statement replaces
 * for the text after it. runFile reads the file as UTF-8 and hands it to run, which splits the
 * whole text before the first statement is executed.
 */
#include "SqlScript.h"

#include <QFile>
#include <QRegularExpression>

namespace fb {

QStringList SqlScript::split(const QString &text)
{
    QStringList out;
    QString term = QStringLiteral(";");
    QString cur;
    const int n = text.size();
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Blank pieces are dropped, and "SET TERM ^" only changes term to "^" without reaching the
    // list.
    auto flush = [&]() {
        const QString s = cur.trimmed();
        cur.clear();
        if (s.isEmpty()) return;
        const auto m = setTerm.match(s);
        if (m.hasMatch()) { term = m.captured(1); return; }
        out.append(s);
    };
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        // Quoted text is copied whole, so a terminator or "--" inside it has no effect. A doubled
        // quote, as in 'it''s', reads as two quoted pieces side by side and comes out unchanged.
        if (c == u'\'' || c == u'"') {
            int j = i + 1;
            while (j < n && text.at(j) != c) ++j;
            cur += text.mid(i, j - i + 1);
            i = j;
        } else if (c == u'-' && i + 1 < n && text.at(i + 1) == u'-') {
            int j = text.indexOf(u'\n', i);
            if (j < 0) j = n - 1;
            i = j;
            // The line break stays so that the words before and after the comment do not run
            // together.
            cur += u'\n';
        } else if (c == u'/' && i + 1 < n && text.at(i + 1) == u'*') {
            int j = text.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n - 1 : j + 1;
            cur += text.mid(i, j - i + 1);
            i = j;
        } else if (text.mid(i, term.size()) == term) {
            flush();
            i += term.size() - 1;
        } else {
            cur += c;
        }
    }
    flush();
    return out;
}

void SqlScript::run(Connection &conn, const QString &text)
{
    static const QRegularExpression commit(QStringLiteral("^COMMIT(\\s+WORK)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (const QString &stmt : split(text)) {
        if (commit.match(stmt).hasMatch()) continue;
        try {
            conn.executeImmediate(stmt);
        } catch (const FbError &e) {
            // The codes are passed on unchanged; only the message grows, by the first 200
            // characters of the statement.
            throw FbError(e.message() + QStringLiteral("\n") + stmt.left(200), e.codes(), e.sqlCode());
        }
    }
}

void SqlScript::runFile(Connection &conn, const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw FbError(QStringLiteral("%1 を開けません。").arg(path));
    run(conn, QString::fromUtf8(f.readAll()));
}

}
