/*
 * Runs SQL against a named database and keeps the fetched rows in a local store with a cursor, so
 * that callers can browse, edit and write them back. open() loads the store, whole or by its first
 * page, and cursor moves and reads past the held rows pull in further pages. Editing works on a
 * buffer copied from the current row, which post() puts back into the store. Without cached
 * updates post() and remove() write to the database first; with them the changes wait in the store
 * for applyUpdates(), then commitUpdates(). Moving off an edited row posts it, so navigation can
 * throw.
 */
#include "db/query.h"
#include "db/transaction.h"

#include "db/database.h"
#include "db/database_error.h"
#include "db/dialect/dialect.h"
#include "db/query_impl.h"
#include "db/statement_runner.h"
#include "db/update_sql.h"
#include "db/value_types.h"

#include "db/layer_text.h"

#include <QCoreApplication>
#include <QDateTime>

namespace karvo::db {

namespace {

DatabaseError layerError(const QString &message) { return DatabaseError(QString(), message); }

// Locate's comparison: numbers as numbers, dates as dates, anything else as text.
bool sameValue(const QVariant &stored, const QVariant &wanted)
{
    // A null matches another null and nothing else, so locating a null finds the first row whose
    // column is null.
    const bool storedNull = stored.isNull() || !stored.isValid();
    const bool wantedNull = wanted.isNull() || !wanted.isValid();
    if (storedNull || wantedNull)
        return storedNull && wantedNull;
    // One numeric side is enough to compare as numbers: stored text "10" matches the number 10,
    // while "abc" against 5 fails because its conversion reports an error instead of passing as 0.
    if (isNumeric(stored) || isNumeric(wanted)) {
        bool storedOk = false;
        bool wantedOk = false;
        const double a = stored.toDouble(&storedOk);
        const double b = wanted.toDouble(&wantedOk);
        return storedOk && wantedOk && a == b;
    }
    if (stored.typeId() == QMetaType::QDateTime || wanted.typeId() == QMetaType::QDateTime)
        return stored.toDateTime() == wanted.toDateTime();
    return stored.toString() == wanted.toString();
}

// Result names that arrive all lower-case (PostgreSQL folds unquoted names) are reported as
// Oracle reports them; a quoted mixed-case alias stays as written.
QString reportedName(const QString &name)
{
    // A quoted alias written all in lower case cannot be told from a folded name, so it is raised
    // too: "total" becomes "TOTAL", while "Total" stays.
    return name == name.toLower() ? name.toUpper() : name;
}

}  // namespace

// --- Impl -------------------------------------------------------------------------------------

void Query::Impl::requireOpen() const
{
    if (state == State::Inactive)
        throw layerError(DataLayer::tr("Operação não permitida: a consulta está fechada"));
}

// Returns -1 for an unknown name. The map's keys are upper-case, so lookup ignores case and outer
// spaces; a closed query has an empty map and finds nothing.
int Query::Impl::columnOf(const QString &name) const
{
    return byName.value(name.trimmed().toUpper(), -1);
}

// Checks for an open query first, so a closed one reports that it is closed rather than that the
// column does not exist.
void Query::Impl::requireColumn(int index) const
{
    requireOpen();
    if (index < 0 || index >= names.size())
        throw layerError(DataLayer::tr("Campo de número %1 inexistente").arg(index));
}

// While a row is edited its values live in the buffer, and the store still holds the ones from
// before the edit. With no current row the result is an invalid QVariant, not an error.
QVariant Query::Impl::currentValue(int index) const
{
    requireColumn(index);
    if (editing())
        return buffer.at(index);
    if (current < 0)
        return {};
    return store.value(current, index);
}

QVariant Query::Impl::originalValue(int index) const
{
    requireColumn(index);
    // A row being inserted has no earlier values, so post() gets an invalid QVariant here for each
    // column of a new row.
    if (current < 0 || state == State::Insert)
        return {};
    return store.originalValue(current, index);
}

// --- Query ------------------------------------------------------------------------------------

Query::Query(QObject *parent) : QObject(parent), d(std::make_unique<Impl>()) {}

Query::Query(const QString &databaseName, QObject *parent) : Query(parent)
{
    d->databaseName = databaseName;
}

Query::~Query()
{
    // Takes this object off the database's list before it goes away. close() is not called, so no
    // signals are emitted during destruction.
    if (d->openOn)
        d->openOn->detach(this);
}

QString Query::databaseName() const { return d->databaseName; }

void Query::setDatabaseName(const QString &name)
{
    // Setting the same name again keeps an open result; a different name closes it, since the rows
    // belong to the former database.
    if (name == d->databaseName)
        return;
    close();
    d->databaseName = name;
}

// --- SQL text ---------------------------------------------------------------------------------

QStringList Query::sqlLines() const { return d->lines; }

// Changing the text closes the query first, so the rows held never belong to a different statement
// than the one stored. Parameters are kept.
void Query::setSqlLines(const QStringList &lines)
{
    close();
    d->lines = lines;
}

void Query::addLine(const QString &line)
{
    close();
    d->lines.append(line);
}

void Query::clearSql()
{
    close();
    d->lines.clear();
}

QString Query::sqlText() const { return d->lines.join(QLatin1Char('\n')); }

void Query::setSqlText(const QString &text)
{
    QString normalized = text;
    // The pair is replaced before the lone carriage return; the other way round, each Windows line
    // end would turn into two breaks. "a\r\nb\rc" gives the lines a, b and c.
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Splitting an empty string yields a list with one empty line, so empty text is turned into an
    // empty list explicitly.
    setSqlLines(normalized.isEmpty() ? QStringList() : normalized.split(QLatin1Char('\n')));
}

// --- Parameters -------------------------------------------------------------------------------

QStringList Query::paramNames() const { return bindNames(sqlText()); }

// Brings a parameter name to the form used as key: ":id", " Id " and "ID" all become "ID". One
// leading colon is dropped, no more.
static QString paramKey(const QString &name)
{
    QString key = name.trimmed();
    if (key.startsWith(QLatin1Char(':')))
        key.remove(0, 1);
    return key.toUpper();
}

void Query::setParamText(const QString &name, const QString &value)
{
    d->params.insert(paramKey(name), value);
}

void Query::setParamNumber(const QString &name, double value)
{
    d->params.insert(paramKey(name), value);
}

void Query::setParamVariant(const QString &name, const QVariant &value)
{
    d->params.insert(paramKey(name), value);
}

QVariant Query::paramValue(const QString &name) const { return d->params.value(paramKey(name)); }

// --- Running ----------------------------------------------------------------------------------

static Database &connectedDatabase(const QString &name)
{
    Database &database = Database::byName(name);
    // Connects on demand, so running a query does not require the caller to have opened the
    // database.
    if (!database.isConnected())
        database.open();
    return database;
}

// Common path for selects and commands: refuses blank text, translates it to the database's
// dialect and runs the resulting statements, asking the callback for the value of each bind.
static QSqlQuery runText(Database &database, const QString &text, const detail::BindValues &values)
{
    if (text.trimmed().isEmpty())
        throw layerError(DataLayer::tr("O comando SQL está vazio"));
    return detail::runStatements(database, text, translate(text, database.dialect()), values);
}

static QSqlQuery runSelect(Database &database, const QString &text, const QHash<QString, QVariant> &params)
{
    QSqlQuery result = runText(database, text, [&params](const QString &name) {
        // The name is looked up exactly as it arrives, without paramKey(), so it has to come in
        // upper case and without the colon to be found. A parameter never set is an error; one set
        // to null is a value like others.
        const auto found = params.constFind(name);
        if (found == params.constEnd())
            throw layerError(DataLayer::tr("Parâmetro \"%1\" sem valor").arg(name));
        return *found;
    });
    if (!result.isSelect())
        throw layerError(DataLayer::tr("O comando não devolve registros"));
    return result;
}

// Closes any earlier result before running. If the connection or the statement throws, the query
// therefore stays closed, because the state changes only after the rows are in the store.
void Query::open()
{
    close();
    Database &database = connectedDatabase(d->databaseName);
    const bool paged = bool(d->pageText);
    const QString text = paged ? d->pageText(d->lines, 0, d->pageRows).join(QLatin1Char('\n')) : sqlText();
    d->store.reset(runSelect(database, text, d->params));
    // A full first page is taken to mean that more may follow. With pages of 50, 49 rows end the
    // reading; exactly 50 leave it open, and if the table held just those, the next fetch returns
    // 0 rows and clears the flag.
    d->moreRows = paged && d->store.serverRowCount() == d->pageRows;
    const QSqlRecord &record = d->store.record();
    for (int column = 0; column < record.count(); ++column) {
        const QString name = reportedName(record.fieldName(column));
        d->names << name;
        // When two columns share a name, as in a join, the name finds the first one; the later one
        // is reachable by index.
        if (!d->byName.contains(name.toUpper()))
            d->byName.insert(name.toUpper(), column);
    }
    d->state = State::Browse;
    d->current = d->store.rowCount() > 0 ? 0 : -1;
    d->bof = true;
    // An empty result has both bof and eof set and no current row, so a loop that runs until eof()
    // does not enter.
    d->eof = d->current < 0;
    d->openOn = &database;
    database.attach(this);

    emit stateChanged(this);
    // With the views disabled the notice is only remembered; enableControls() sends a single
    // dataChanged later.
    if (d->controlsDisabled)
        d->viewsStale = true;
    else
        emit dataChanged(this);
    emit afterOpen(this);
    emit afterScroll(this);
}

// Drops a row being edited without posting it, along with cached changes not yet applied. SQL
// text, parameters and paging survive, so open() can run again. Calling it on a closed query does
// nothing and emits nothing.
void Query::close()
{
    if (d->state == State::Inactive)
        return;
    d->store.clear();
    d->names.clear();
    d->byName.clear();
    d->buffer.clear();
    d->blobChanged.clear();
    d->bufferModified = false;
    d->state = State::Inactive;
    d->current = -1;
    d->bof = d->eof = true;
    d->moreRows = false;
    // The fields are all reset before the signals go out, so a slot that looks at the query
    // already sees it closed.
    if (d->openOn)
        d->openOn->detach(this);
    d->openOn = nullptr;

    emit stateChanged(this);
    if (d->controlsDisabled)
        d->viewsStale = true;
    else
        emit dataChanged(this);
    emit afterClose(this);
}

// Runs the text as a command and records the number of rows it touched, which is -1 when the
// driver cannot tell. An open result and its cursor are left as they are.
void Query::execSql()
{
    Database &database = connectedDatabase(d->databaseName);
    const auto params = d->params;
    const QSqlQuery result = runText(database, sqlText(), [&params](const QString &name) {
        const auto found = params.constFind(name);
        if (found == params.constEnd())
            throw layerError(DataLayer::tr("Parâmetro \"%1\" sem valor").arg(name));
        return *found;
    });
    d->rowsAffected = result.numRowsAffected();
}

bool Query::isOpen() const { return d->state != State::Inactive; }

Query::State Query::state() const { return d->state; }

int Query::rowsAffected() const { return d->rowsAffected; }

// --- Reading in pages -------------------------------------------------------------------------

void Query::setPaging(PageText page, int rows)
{
    d->pageText = std::move(page);
    // At least one row per page: with 0, an empty result would count as a full page in open() and
    // leave canFetchMore() true.
    d->pageRows = qMax(1, rows);
}

bool Query::canFetchMore() const { return d->state != State::Inactive && d->moreRows; }

// ROWS rows (-1: all) after the server rows read, as one result.
static int fetchPage(Query &query, Query::Impl &d, int rows)
{
    if (d.state == Query::State::Inactive || !d.moreRows)
        return 0;
    Database &database = connectedDatabase(d.databaseName);
    // Counts rows read from the server, not rows held, so local inserts and deletes do not shift
    // where the next page starts.
    const int offset = d.store.serverRowCount();
    QSqlQuery result = runSelect(database, d.pageText(d.lines, offset, rows).join(QLatin1Char('\n')), d.params);
    // A driver that cannot tell the size first gets its views reset instead.
    const int size = result.size();
    const int first = d.store.rowCount();
    // Views need the range before the rows arrive. With 50 rows held and 30 coming, they are told
    // 50 to 79, both ends included.
    if (size > 0)
        emit query.rowsAboutToBeFetched(&query, first, first + size - 1);
    const int added = d.store.append(std::move(result));
    // A short page means the end was reached, and a read of all rows (-1) leaves nothing. The flag
    // is set before the signals, so slots see the new answer from canFetchMore().
    d.moreRows = rows > 0 && added == rows;
    if (size > 0)
        emit query.rowsFetched(&query);
    else if (added > 0)
        emit query.dataChanged(&query);
    return added;
}

// Each fetch asks for as many rows as were already read, so long results take few round trips:
// with pages of 50 the total grows 50, 100, 200, 400.
int Query::fetchMore() { return fetchPage(*this, *d, qMax(d->pageRows, d->store.serverRowCount())); }

void Query::fetchAll() { fetchPage(*this, *d, -1); }

int Query::fetchedCount() const { return d->state == State::Inactive ? 0 : d->store.rowCount(); }

// Refreshes the rows of the first page in place, without moving the cursor or dropping later
// pages. It declines, returning false, while a row is edited, without paging, or with changes
// pending that fresh rows could overwrite; the store may also refuse the new rows.
bool Query::rereadFirstPage()
{
    if (d->state != State::Browse || !d->pageText || d->store.hasPendingChanges())
        return false;
    const int rows = d->store.firstPageRowCount();
    if (rows == 0)
        return false;
    Database &database = connectedDatabase(d->databaseName);
    QSqlQuery result = runSelect(database, d->pageText(d->lines, 0, rows).join(QLatin1Char('\n')), d->params);
    if (!d->store.replaceFirstPage(std::move(result)))
        return false;
    emit rowsRefreshed(this, 0, rows - 1);
    return true;
}

// Reads pages until ROW (0-based) is read or none is left.
static void fetchUpTo(Query &query, const Query::Impl &d, int row)
{
    // Ends even if ROW does not exist, because a short or empty page makes canFetchMore() false.
    while (row >= d.store.rowCount() && query.canFetchMore())
        query.fetchMore();
}

// --- Cursor -----------------------------------------------------------------------------------

// Leaving a row being edited posts it, as a grid does; a new row left untouched is dropped.
static void leaveEditedRow(Query &query, Query::Impl &d)
{
    // The navigation methods call this before they touch the cursor. If post() throws or its check
    // refuses, the exception leaves the user on the same row, still in edit.
    if (d.state == Query::State::Insert && !d.bufferModified)
        query.cancel();
    else if (d.editing() && !query.post())
        throw PostRefused();
}

void Query::first()
{
    d->requireOpen();
    leaveEditedRow(*this, *d);
    d->current = d->store.rowCount() > 0 ? 0 : -1;
    d->bof = true;
    d->eof = d->current < 0;
    emit afterScroll(this);
}

// Past the last row the cursor stays there and just eof is set. With 3 rows, two calls go from row
// 0 to row 2, and the third sets eof with row 2 still current and no afterScroll.
void Query::next()
{
    d->requireOpen();
    leaveEditedRow(*this, *d);
    fetchUpTo(*this, *d, d->current + 1);
    if (d->current + 1 < d->store.rowCount()) {
        ++d->current;
        d->bof = false;
        d->eof = false;
        emit afterScroll(this);
    } else {
        d->eof = true;
    }
}

void Query::prior()
{
    d->requireOpen();
    leaveEditedRow(*this, *d);
    if (d->current > 0) {
        --d->current;
        d->bof = false;
        d->eof = false;
        emit afterScroll(this);
    } else {
        d->bof = true;
    }
}

void Query::last()
{
    d->requireOpen();
    leaveEditedRow(*this, *d);
    // The last row is known only once the remaining pages are read, so this can be slow on a large
    // result.
    fetchAll();
    d->current = d->store.rowCount() - 1;
    d->eof = true;
    d->bof = d->current < 0;
    emit afterScroll(this);
}

void Query::moveTo(int row)
{
    d->requireOpen();
    // Choosing the row that is already current returns before leaveEditedRow(), so an edit in
    // progress on it is not posted.
    if (row == d->current && d->current >= 0)
        return;
    leaveEditedRow(*this, *d);
    fetchUpTo(*this, *d, row);
    // Counted after leaving the edited row and fetching, as both can change the number of rows.
    // Positions outside the range are clamped: in 10 rows, 100 goes to row 9 and -5 to row 0.
    const int count = d->store.rowCount();
    if (count == 0)
        return;
    d->current = qBound(0, row, count - 1);
    d->bof = false;
    d->eof = false;
    emit afterScroll(this);
}

bool Query::eof() const { return d->state == State::Inactive || d->eof; }

bool Query::bof() const { return d->state == State::Inactive || d->bof; }

bool Query::isEmpty() const { return d->state == State::Inactive || d->store.rowCount() == 0; }

int Query::recordCountReadingAll() const
{
    if (d->state == State::Inactive)
        return 0;
    // Counting reads the pages left: the count is of every row, as callers that read them all expect.
    if (d->moreRows)
        const_cast<Query *>(this)->fetchAll();
    return d->store.rowCount();
}

// Counts from 1, and gives 0 when there is no current row.
int Query::recNo() const { return d->current + 1; }

int Query::currentRow() const { return d->current; }

bool Query::locate(const QString &fieldName, const QVariant &value)
{
    d->requireOpen();
    // Resolved before the edited row is left, so an unknown field name throws without posting
    // anything.
    const int column = field(fieldName).index();
    leaveEditedRow(*this, *d);
    // Searches from the first row, whatever the cursor, and reads another page when the rows held
    // run out. If nothing matches, every page has been read and the cursor does not move to
    // another row.
    for (int row = 0; row < d->store.rowCount() || (canFetchMore() && fetchMore() > 0); ++row) {
        if (sameValue(d->store.value(row, column), value)) {
            moveTo(row);
            return true;
        }
    }
    return false;
}

// --- Fields -----------------------------------------------------------------------------------

Field Query::field(const QString &name) const
{
    d->requireOpen();
    const int index = d->columnOf(name);
    if (index < 0)
        throw layerError(DataLayer::tr("Campo \"%1\" não encontrado").arg(name));
    return Field(this, index);
}

Field Query::field(int index) const
{
    d->requireColumn(index);
    return Field(this, index);
}

bool Query::hasField(const QString &name) const { return d->columnOf(name) >= 0; }

int Query::fieldCount() const { return int(d->names.size()); }

QStringList Query::fieldNames() const { return d->names; }

int Query::fieldIndex(const QString &name) const { return d->columnOf(name); }

QVariant Query::value(int row, int fieldIndex) const
{
    d->requireColumn(fieldIndex);
    // The row in edit is shown from the buffer, so views display what is typed before it is
    // posted.
    if (d->editing() && row == d->current)
        return d->buffer.at(fieldIndex);
    // Asking for a row not yet read fetches pages up to it. A row that does not exist even then,
    // or a negative one, gives an invalid QVariant.
    if (row >= d->store.rowCount() && d->moreRows)
        fetchUpTo(*const_cast<Query *>(this), *d, row);
    if (row < 0 || row >= d->store.rowCount())
        return {};
    return d->store.value(row, fieldIndex);
}

// --- Editing ----------------------------------------------------------------------------------

static void requireEditable(const Query::Impl &d)
{
    // With cached updates a row may be edited before update commands are assigned; applyChanges()
    // asks for them when the changes are written.
    if (!d.cachedUpdates && !d.updateSql)
        throw layerError(DataLayer::tr("A consulta não pode ser alterada: ela não tem comandos de atualização"));
}

static void startBuffer(Query::Impl &d, const QList<QVariant> &values)
{
    d.buffer = values;
    d.blobChanged = QList<bool>(values.size(), false);
    d.bufferModified = false;
}

void Query::edit()
{
    d->requireOpen();
    if (d->editing())
        return;
    // Editing an empty result starts a new row instead, as there is none to change.
    if (d->store.rowCount() == 0) {
        insert();
        return;
    }
    requireEditable(*d);
    startBuffer(*d, d->store.rowValues(d->current));
    d->state = State::Edit;
    emit stateChanged(this);
}

static void insertAt(Query &query, Query::Impl &d, bool atEnd)
{
    d.requireOpen();
    requireEditable(d);
    leaveEditedRow(query, d);
    emit query.beforeInsert(&query);
    // Worked out after leaving the edited row, which can move the cursor. insert() puts the new
    // row before the current one; append() puts it after the rows read so far, without fetching
    // the pages left.
    const int row = atEnd || d.current < 0 ? d.store.rowCount() : d.current;
    d.store.insertRow(row);
    d.current = row;
    d.bof = d.eof = false;
    startBuffer(d, d.store.rowValues(row));
    d.state = Query::State::Insert;
    emit query.stateChanged(&query);
    if (d.controlsDisabled)
        d.viewsStale = true;
    else
        emit query.dataChanged(&query);
    emit query.afterInsert(&query);
}

void Query::insert() { insertAt(*this, *d, false); }

void Query::append() { insertAt(*this, *d, true); }

static void applyChanges(Query::Impl &d, const QList<detail::RowStore::Change> &changes);

void Query::setPostCheck(std::function<bool()> check) { d->postCheck = std::move(check); }

// Returns false only when the check refuses, with the row still in edit; a failed write throws.
// With nothing being edited it returns true.
bool Query::post()
{
    if (!d->editing())
        return true;
    if (d->postCheck && !d->postCheck())
        return false;
    emit beforePost(this);
    if (!d->cachedUpdates) {
        // Written at once; on failure the row stays in edit with the user's values.
        using Kind = detail::RowStore::ChangeKind;
        const bool inserting = d->state == State::Insert;
        QList<QVariant> original;
        for (int column = 0; column < d->names.size(); ++column)
            original << d->originalValue(column);
        // This comes before any change to store, buffer or state, which is why an exception here
        // loses nothing the user typed. The buffer is read after beforePost, so changes made to it
        // by a slot are written too.
        applyChanges(*d, {{inserting ? Kind::Inserted : Kind::Modified, d->buffer, original}});
    }
    d->store.setRow(d->current, d->buffer);
    // The database already has the row, so the store must stop listing it as pending; otherwise a
    // later applyUpdates() would write it again.
    if (!d->cachedUpdates)
        d->store.commitChanges();
    d->state = State::Browse;
    d->buffer.clear();
    d->blobChanged.clear();
    d->bufferModified = false;
    emit stateChanged(this);
    if (d->controlsDisabled)
        d->viewsStale = true;
    else
        emit dataChanged(this);
    emit afterPost(this);
    return true;
}

void Query::cancel()
{
    if (!d->editing())
        return;
    // A new row leaves the store, and the cursor drops back if it stood at the end: removing row 5
    // of 6 rows makes row 4 current, and removing the sole row gives -1. An edited row needs no
    // undoing, since its changes were only in the buffer.
    if (d->state == State::Insert) {
        d->store.discardNewRow(d->current);
        d->current = qMin(d->current, d->store.rowCount() - 1);
        d->eof = d->current < 0;
    }
    d->state = State::Browse;
    d->buffer.clear();
    d->blobChanged.clear();
    d->bufferModified = false;
    emit stateChanged(this);
    if (d->controlsDisabled)
        d->viewsStale = true;
    else
        emit dataChanged(this);
}

void Query::remove()
{
    d->requireOpen();
    if (d->state == State::Insert) {
        cancel();
        return;
    }
    if (d->store.rowCount() == 0)
        throw layerError(DataLayer::tr("Não há registro para excluir"));
    requireEditable(*d);
    // Drops unposted edits of the row, so they are not taken into the delete.
    cancel();
    const int row = d->current;
    // A row the database never received needs no delete command; it is just taken out of the
    // store.
    if (!d->cachedUpdates && d->store.isInDatabase(row)) {
        QList<QVariant> original;
        for (int column = 0; column < d->names.size(); ++column)
            original << d->store.originalValue(row, column);
        applyChanges(*d, {{detail::RowStore::ChangeKind::Deleted, d->store.rowValues(row), original}});
    }
    d->store.removeRow(row);
    if (!d->cachedUpdates)
        d->store.commitChanges();
    // The same index now holds the following row. Deleting the last of 3 rows moves from 2 to 1,
    // and deleting the only one gives -1.
    d->current = qMin(row, d->store.rowCount() - 1);
    d->eof = d->current < 0;
    d->bof = d->current <= 0;
    if (d->controlsDisabled)
        d->viewsStale = true;
    else
        emit dataChanged(this);
    emit afterDelete(this);
    emit afterScroll(this);
}

// --- Cached updates ---------------------------------------------------------------------------

void Query::setCachedUpdates(bool on) { d->cachedUpdates = on; }

bool Query::cachedUpdates() const { return d->cachedUpdates; }

void Query::setUpdateSql(UpdateSql *updateSql) { d->updateSql = updateSql; }

UpdateSql *Query::updateSql() const { return d->updateSql; }

bool Query::updatesPending() const { return d->store.hasPendingChanges(); }

// The values an update statement binds: a bind named as a column takes the row's new value,
// OLD_ and the column its value as the database holds it.
static QVariant updateBind(const Query::Impl &d, const detail::RowStore::Change &change, const QString &name)
{
    // Column names are tried first, so a column really called OLD_X binds its new value. Otherwise
    // OLD_ID takes the original value of ID; the prefix is matched in upper case only.
    if (const int column = d.columnOf(name); column >= 0)
        return change.values.at(column);
    if (name.startsWith(QLatin1String("OLD_"))) {
        if (const int column = d.columnOf(name.mid(4)); column >= 0)
            return change.original.at(column);
    }
    throw layerError(DataLayer::tr("O comando de atualização usa \"%1\", que não é campo da consulta").arg(name));
}

static void applyChange(Database &database, const Query::Impl &d, const detail::RowStore::Change &change)
{
    using Kind = detail::RowStore::ChangeKind;
    const QStringList &lines = change.kind == Kind::Modified ? d.updateSql->modifySql
                               : change.kind == Kind::Inserted ? d.updateSql->insertSql
                                                               : d.updateSql->deleteSql;
    const QString text = lines.join(QLatin1Char('\n'));
    if (text.trimmed().isEmpty()) {
        const QString what = change.kind == Kind::Modified ? DataLayer::tr("alteração")
                             : change.kind == Kind::Inserted ? DataLayer::tr("inclusão")
                                                             : DataLayer::tr("exclusão");
        throw layerError(DataLayer::tr("Não há comando de %1 para gravar o registro").arg(what));
    }
    const Translation &translation = translate(text, database.dialect());
    const QSqlQuery result = detail::runStatements(database, text, translation, [&](const QString &name) {
        return updateBind(d, change, name);
    });
    // A change that reaches no row (or several) would otherwise be lost without a word.
    const bool singleWrite = translation.statements.size() == 1 && !translation.statements.first().returnsRows;
    // A count of -1 means the driver does not know and is accepted. The check is limited to a
    // single statement without returned rows, because with several the count would not speak for
    // the whole change.
    if (singleWrite && result.numRowsAffected() >= 0 && result.numRowsAffected() != 1)
        throw layerError(DataLayer::tr("Falha ao gravar: o registro foi alterado ou excluído por outro usuário "
                            "(%1 registros atingidos)").arg(result.numRowsAffected()));
}

static void applyChanges(Query::Impl &d, const QList<detail::RowStore::Change> &changes)
{
    if (!d.updateSql)
        throw layerError(DataLayer::tr("A consulta não tem comandos de atualização"));
    Database &database = connectedDatabase(d.databaseName);
    // Changes stand or fall together: on failure the database keeps none of them.
    Transaction work(database);
    for (const auto &change : changes)
        applyChange(database, d, change);
    work.commit();
}

// Posts the row in edit, then writes the pending changes in one transaction. The store still lists
// them as pending until commitUpdates(), so a caller can keep them if a larger operation fails.
void Query::applyUpdates()
{
    d->requireOpen();
    leaveEditedRow(*this, *d);
    if (d->store.hasPendingChanges())
        applyChanges(*d, d->store.pendingChanges());
}

void Query::commitUpdates() { d->store.commitChanges(); }

// If applying throws, the commit is not reached and the changes stay pending for another try.
void Query::saveUpdates()
{
    applyUpdates();
    commitUpdates();
}

void Query::cancelUpdates()
{
    if (d->state == State::Inactive)
        return;
    // The unposted row goes first, then the posted changes. Undoing can add or remove rows, so the
    // cursor is clamped afterwards, and goes from -1 to row 0 if rows came back.
    cancel();
    d->store.cancelChanges();
    const int count = d->store.rowCount();
    d->current = count == 0 ? -1 : qBound(0, d->current, count - 1);
    d->eof = d->current < 0;
    if (d->controlsDisabled)
        d->viewsStale = true;
    else
        emit dataChanged(this);
}

// --- Bound views ------------------------------------------------------------------------------

void Query::disableControls() { ++d->controlsDisabled; }

// Calls nest: views are told once the last disableControls() is matched, and only if something
// changed meanwhile. A surplus call is ignored, so the counter does not go below 0.
void Query::enableControls()
{
    if (d->controlsDisabled == 0)
        return;
    if (--d->controlsDisabled == 0 && d->viewsStale) {
        d->viewsStale = false;
        emit dataChanged(this);
    }
}

bool Query::controlsDisabled() const { return d->controlsDisabled > 0; }

}  // namespace karvo::db
