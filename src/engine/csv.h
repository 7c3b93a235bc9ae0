#pragma once

#include <QString>
#include <QStringList>

#include <string>

class QIODevice;

namespace engine {

// How the bytes of an outside text file are read: UTF-8 (what copyToCsv writes), or Big5 (code page 950) for
// the files of the data collectors and of the old system.
enum class TextEncoding { Utf8, Big5 };

struct CsvOptions
{
    TextEncoding encoding = TextEncoding::Utf8;
    // Bounds what one record can make the reader hold, so a damaged file is refused instead of filling memory.
    qsizetype maxFieldBytes = 16 * 1024 * 1024;
    qsizetype maxRecordBytes = 64 * 1024 * 1024;
    int maxFields = 4096;
};

// A strict CSV reader (RFC 4180 quoting) over a device, one record at a time, in one pass over the bytes.
// - Fields are separated by commas; a record ends at CRLF, LF or CR (each counts as one line), or at the end.
// - A field that starts with a quote runs to the closing quote; inside it "" is a quote and line ends are
//   kept as they are. The closing quote must be followed by a comma, a line end or the end of the file. A
//   quote inside an unquoted field, and a quote that never closes, are errors naming the line.
// - Empty lines between records are skipped. A UTF-8 byte-order mark at the start is skipped.
// - Every field is decoded by the encoding; a byte sequence that is not valid in it is an error.
// Errors are final: next() then returns false and error() says what and where.
class CsvReader
{
public:
    explicit CsvReader(QIODevice *device, const CsvOptions &options = {});

    // The next record into `fields`; false at the end of the input or on an error (see failed()).
    bool next(QStringList *fields);
    bool failed() const { return !m_error.isEmpty(); }
    QString error() const { return m_error; }
    // The 1-based line on which the record last read starts.
    qint64 line() const { return m_recordLine; }

private:
    int peek();
    int get();
    bool fail(qint64 line, const QString &what);
    bool endField(QStringList *fields);

    QIODevice *m_device;
    CsvOptions m_options;
    std::string m_buffer;
    size_t m_pos = 0;
    bool m_eof = false;
    bool m_started = false;
    qint64 m_line = 1;
    qint64 m_recordLine = 0;
    std::string m_field;
    qsizetype m_recordBytes = 0;
    QString m_error;
};

} // namespace engine
