#include "export/sheet_format.h"

namespace karvo::sheet {

QString spreadsheetNumberFormat(const QString &mask)
{
    QString format;
    QChar quote;
    for (const QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                format += u'\\' + QString(c);
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'#' || c == u'0' || c == u',' || c == u'.' || c == u';') {
            format += c;
        } else {
            // A backslash shows the next character as it is, whatever it means to the spreadsheet
            // (a date letter, a percent sign, an exponent).
            format += u'\\' + QString(c);
        }
    }
    return format;
}

}  // namespace karvo::sheet
