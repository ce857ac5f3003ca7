#pragma once

#include <QString>
#include <QStringList>

// The SQL texts that grids and dialogs rewrite so that the database filters and sorts. A text
// is a list of lines (one line may hold line breaks of its own) laid out as: the base statement,
// the WHERE marker, the WHERE section, the ORDER BY marker, the ORDER BY section. Markers are SQL
// comments, so a marked text runs as it is. A rewrite replaces whole sections and never touches
// the base statement or its bind parameters.
namespace karvo::search {

inline const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

// The last line that is MARKER, whole and in its exact letter case; -1 when none is. A marker's
// text inside a longer line (a typed value's literal) is no marker.
int lastLineWith(const QStringList &lines, const QString &marker);

// A result column named in a generated clause: between double quotes, inner quotes doubled, so
// that upper-case names and aliases such as "Código" match exactly.
QString quotedColumn(const QString &fieldName);

// A marked text cut at its markers.
struct Sections {
    QStringList base;     // everything before the WHERE marker (or before ORDER BY, or all)
    QStringList where;    // the WHERE marker line and the lines after it, up to ORDER BY
    QStringList orderBy;  // the ORDER BY marker line and every line after it
};
Sections splitSections(const QStringList &lines);

// Title-click sort: the old ORDER BY section goes, the WHERE marker is added when no line holds
// it, then the ORDER BY marker and "ORDER BY <quoted name>[ <direction>]" end the text.
QStringList withOrderBy(const QStringList &lines, const QString &fieldName, const QString &direction = {});

// Filter: the WHERE section (marker included) is replaced by the WHERE marker followed by
// WHERE_LINES, in front of the ORDER BY section. No WHERE_LINES: no section and no marker.
QStringList withWhereSection(const QStringList &lines, const QStringList &whereLines);

// The filter dialog's trial of WHERE_LINES on LINES before it rewrites them: the statement
// without its ORDER BY section, with the WHERE section of withWhereSection and a condition that
// no row meets, so that the server checks the criteria without reading rows.
QStringList filterTestStatement(const QStringList &lines, const QStringList &whereLines);

// Search dialogs, in place: the lines from the WHERE marker up to the ORDER BY marker go (when
// the ORDER BY marker lies after it), and the WHERE marker and WHERE_LINE are inserted where the
// old marker stood. Texts without a WHERE marker get both at the end, before any ORDER BY section.
void replaceWhereLine(QStringList &lines, const QString &whereLine);

// The text of a query read as one string: every line followed by CR LF, the last one included.
QString fullText(const QStringList &lines);

// The keyword rewrite of the global search dialog: cuts FULL_TEXT at its first "where" and its
// first "order by" (any letter case) and glues it back ordered by FIELD_NAME, ascending, or
// descending when the text is ordered ascending by it already; an ORDER BY on exactly that
// quoted column with nothing after it is removed instead. The result is one line.
QString orderByTitle(const QString &fullText, const QString &fieldName);

}  // namespace karvo::search
