#include "engine/csv.h"

#include "engine/big5.h"

#include <QIODevice>

using namespace Qt::StringLiterals;

namespace engine {

namespace {

constexpr qint64 ChunkBytes = 64 * 1024;
constexpr int End = -1;

} // namespace

CsvReader::CsvReader(QIODevice *device, const CsvOptions &options) : m_device(device), m_options(options) {}

int CsvReader::peek()
{
    if (m_pos == m_buffer.size()) {
        if (m_eof)
            return End;
        m_buffer.resize(size_t(ChunkBytes));
        const qint64 n = m_device->read(m_buffer.data(), ChunkBytes);
        if (n < 0)
            fail(m_line, u"無法讀取檔案: %1"_s.arg(m_device->errorString()));
        m_buffer.resize(size_t(std::max<qint64>(n, 0)));
        m_pos = 0;
        if (n <= 0) {
            m_eof = true;
            return End;
        }
    }
    return static_cast<unsigned char>(m_buffer[m_pos]);
}

int CsvReader::get()
{
    const int c = peek();
    if (c != End)
        ++m_pos;
    return c;
}

bool CsvReader::fail(qint64 line, const QString &what)
{
    if (m_error.isEmpty())
        m_error = line > 0 ? u"第 %1 行: %2"_s.arg(line).arg(what) : what;
    m_eof = true;
    m_buffer.clear();
    m_pos = 0;
    return false;
}

// Decodes the bytes of the field just read and adds it to the record.
bool CsvReader::endField(QStringList *fields)
{
    const int column = int(fields->size()) + 1;
    if (column > m_options.maxFields)
        return fail(m_recordLine, u"超過 %1 欄"_s.arg(m_options.maxFields));
    if (m_options.encoding == TextEncoding::Big5) {
        std::optional<QString> text = big5::decodeStrict(QByteArrayView(m_field.data(), qsizetype(m_field.size())));
        if (!text)
            return fail(m_recordLine, u"第 %1 欄不是有效的 Big5 文字"_s.arg(column));
        fields->append(std::move(*text));
    } else {
        if (!big5::measureUtf8(m_field.data(), qsizetype(m_field.size())))
            return fail(m_recordLine, u"第 %1 欄不是有效的 UTF-8 文字"_s.arg(column));
        fields->append(QString::fromUtf8(m_field.data(), qsizetype(m_field.size())));
    }
    m_field.clear();
    return true;
}

bool CsvReader::next(QStringList *fields)
{
    fields->clear();
    if (failed())
        return false;
    if (!m_started) {
        m_started = true;
        if (m_options.encoding == TextEncoding::Utf8 && peek() == 0xEF) {
            // A byte-order mark is three bytes; anything else starting with 0xEF is data.
            if (m_buffer.compare(m_pos, 3, "\xEF\xBB\xBF") == 0)
                m_pos += 3;
        }
    }
    // Empty lines between records carry nothing.
    for (int c = peek(); c == '\r' || c == '\n'; c = peek()) {
        get();
        if (c == '\r' && peek() == '\n')
            get();
        ++m_line;
    }
    if (peek() == End)
        return false;
    m_recordLine = m_line;
    m_field.clear();
    m_recordBytes = 0;
    auto add = [&](int c) {
        if (qsizetype(m_field.size()) >= m_options.maxFieldBytes)
            return fail(m_recordLine, u"第 %1 欄超過 %2 位元組"_s.arg(fields->size() + 1).arg(m_options.maxFieldBytes));
        if (++m_recordBytes > m_options.maxRecordBytes)
            return fail(m_recordLine, u"一筆超過 %1 位元組"_s.arg(m_options.maxRecordBytes));
        m_field.push_back(char(c));
        return true;
    };
    for (;;) {
        int c = get();
        if (c == '"') {
            const qint64 opened = m_line;
            for (;;) {
                c = get();
                if (c == End)
                    return fail(opened, u"引號沒有結束"_s);
                if (c == '"') {
                    if (peek() != '"')
                        break;
                    get();
                } else if (c == '\n' || (c == '\r' && peek() != '\n')) {
                    ++m_line;
                }
                if (!add(c))
                    return false;
            }
            c = get();
            if (c != ',' && c != '\r' && c != '\n' && c != End)
                return fail(m_line, u"引號後面只能是逗號或換行"_s);
        } else {
            while (c != ',' && c != '\r' && c != '\n' && c != End) {
                if (c == '"')
                    return fail(m_line, u"沒有引號的欄位中不可有引號"_s);
                if (!add(c))
                    return false;
                c = get();
            }
        }
        if (!endField(fields))
            return false;
        if (c == ',')
            continue;
        if (c == '\r' && peek() == '\n')
            get();
        if (c != End)
            ++m_line;
        return !failed();
    }
}

} // namespace engine
