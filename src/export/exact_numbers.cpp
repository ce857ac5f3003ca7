/*
 * Replaces the printed values of chosen number cells in one part of a zip workbook with exact
 * decimal text. The part is inflated chunk by chunk into a sliding buffer, searched forward for
 * the next cell, and copied to a scratch file with the text between <v> and </v> swapped; that
 * file then becomes the part's new content. The search does not go back, so the numbers must come
 * in the order of the part's cells. Until the archive closes successfully the workbook stays as it
 * was, since an exception discards the pending change.
 */
#include "export/exact_numbers.h"

#include "export/export_file.h"
#include "export/scratch_file.h"

#include <QFile>

#include <zip.h>

namespace karvo::sheet {

namespace {

constexpr qint64 kChunk = 1 << 20;

// Owns the zip handle. Its errors name TARGET, the file the user asked for, and not the workbook
// at PATH that is being rewritten.
class Archive {
public:
    Archive(const QString &path, const QString &target) : target_(target)
    {
        int error = 0;
        archive_ = zip_open(QFile::encodeName(path).constData(), 0, &error);
        if (!archive_) {
            zip_error_t reason;
            // Without an archive there is no handle to ask, so the reason is built from the code
            // and copied before zip_error_fini releases it.
            zip_error_init_with_code(&reason, error);
            const QString text = QString::fromLocal8Bit(zip_error_strerror(&reason));
            zip_error_fini(&reason);
            fail(text);
        }
    }
    ~Archive()
    {
        // Still set when close() was not reached or failed: zip_close leaves the archive open on
        // failure, so it has to be discarded here.
        if (archive_)
            zip_discard(archive_);
    }
    Archive(const Archive &) = delete;
    Archive &operator=(const Archive &) = delete;

    zip_t *get() const { return archive_; }
    [[noreturn]] void fail(const QString &reason) const { throw ExportError(ExportTexts::cannotWrite(target_, reason)); }
    [[noreturn]] void failWithArchiveError() const { fail(QString::fromLocal8Bit(zip_strerror(archive_))); }

    void close()
    {
        if (zip_close(archive_) != 0)
            failWithArchiveError();
        archive_ = nullptr;
    }

private:
    zip_t *archive_ = nullptr;
    QString target_;
};

}  // namespace

QByteArray cellReference(int row, int column)
{
    // The letters count from A = 1 with no zero digit, hence the c - 1. Column 27: c = 28 gives 27
    // % 26 = 1, "B", then c = 27 / 26 = 1 gives "A", so "AB".
    QByteArray letters;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(char('A' + (c - 1) % 26));
    return letters + QByteArray::number(row + 1);
}

void writeExactNumbers(const QString &path, const char *part, const std::function<std::optional<ExactNumber>()> &next,
                       const QString &target)
{
    Archive archive(path, target);
    const zip_int64_t index = zip_name_locate(archive.get(), part, 0);
    if (index < 0)
        archive.failWithArchiveError();
    zip_file_t *in = zip_fopen_index(archive.get(), zip_uint64_t(index), 0);
    if (!in)
        archive.failWithArchiveError();
    const QString rewrittenPath = scratchPathFor(target);
    QFile rewritten(rewrittenPath);
    try {
        if (!rewritten.open(QIODevice::WriteOnly))
            archive.fail(rewritten.errorString());
        QByteArray buffer;
        bool ended = false;
        // More of the part into BUFFER; false at its end.
        const auto readMore = [&] {
            if (ended)
                return false;
            QByteArray chunk(kChunk, Qt::Uninitialized);
            const zip_int64_t read = zip_fread(in, chunk.data(), zip_uint64_t(chunk.size()));
            if (read < 0)
                archive.fail(QString::fromLocal8Bit(zip_file_strerror(in)));
            ended = read == 0;
            buffer.append(chunk.constData(), qsizetype(read));
            return read > 0;
        };
        const auto pass = [&](qsizetype bytes) {
            if (rewritten.write(buffer.constData(), bytes) != bytes)
                archive.fail(rewritten.errorString());
            buffer.remove(0, bytes);
        };
        // The offset of NEEDLE in BUFFER from FROM, reading on as needed; -1 when the part ends first.
        const auto find = [&](const QByteArray &needle, qsizetype from) {
            for (;;) {
                const qsizetype at = buffer.indexOf(needle, from);
                if (at >= 0)
                    return at;
                // A needle may be split between two chunks, so the next search steps back by its
                // length: with 100 bytes held and a needle of 4 it resumes at 96.
                from = qMax(from, buffer.size() - needle.size());
                if (!readMore())
                    return qsizetype(-1);
            }
        };
        while (const std::optional<ExactNumber> number = next()) {
            // The quote after the reference tells "B5" from "B50".
            const QByteArray opening = "<c r=\"" + number->reference + '"';
            const qsizetype cell = find(opening, 0);
            const qsizetype value = cell < 0 ? -1 : find(QByteArrayLiteral("<v>"), cell + opening.size());
            const qsizetype end = value < 0 ? -1 : find(QByteArrayLiteral("</v>"), value);
            // Looking in the buffer is enough: it already reaches past the found <v>, so a </c>
            // before that value would be in it. Such a </c> means the value belongs to a later
            // cell.
            const qsizetype cellEnd = cell < 0 ? -1 : buffer.indexOf(QByteArrayLiteral("</c>"), cell);
            if (end < 0 || (cellEnd >= 0 && cellEnd < value))
                archive.fail(QStringLiteral("cell %1").arg(QString::fromLatin1(number->reference)));
            // The 3 is the length of "<v>". With value at 40 and end at 50, 43 bytes are copied, 7
            // old digits dropped and the new text written; the next search starts at "</v>".
            pass(value + 3);
            buffer.remove(0, end - (value + 3));
            buffer.prepend(number->text);
            pass(number->text.size());
        }
        do
            pass(buffer.size());
        while (readMore());
        if (!rewritten.flush())
            archive.fail(rewritten.errorString());
        // Nulled so that the catch block does not close it a second time.
        zip_fclose(in);
        in = nullptr;
        rewritten.close();
        zip_source_t *source = zip_source_file(archive.get(), QFile::encodeName(rewrittenPath).constData(), 0, -1);
        if (!source)
            archive.failWithArchiveError();
        // The archive owns the source once this succeeds; on failure it is still ours to free.
        if (zip_file_replace(archive.get(), zip_uint64_t(index), source, ZIP_FL_ENC_UTF_8) != 0) {
            zip_source_free(source);
            archive.failWithArchiveError();
        }
        // libzip reads the scratch file during this call, so it can be removed only afterwards.
        archive.close();
        QFile::remove(rewrittenPath);
    } catch (...) {
        if (in)
            zip_fclose(in);
        rewritten.close();
        QFile::remove(rewrittenPath);
        throw;
    }
}

}  // namespace karvo::sheet
