#pragma once

#include <QDir>
#include <QString>

#include <SQLiteCpp/Column.h>

#include <string>

namespace quorlin {

/// Texts between Qt and the cube database, for the code that reads and writes the "Fact" table.

inline std::string utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

inline QString columnText(const SQLite::Column& column)
{
    return QString::fromUtf8(column.getText());
}

/// A name as an SQL identifier: in double quotes, each double quote doubled, so that no label can change a
/// statement.
inline QString quotedIdentifier(QString name)
{
    return u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

/// A path as messages show it.
inline QString shownPath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace quorlin
