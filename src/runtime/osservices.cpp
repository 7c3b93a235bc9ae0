/*
 * Offers site programs keyboard layout switching, Big5/GB conversion, fax steps that report
 * failure, and the system's name. Conversion runs through Unicode: bytes are decoded from one code
 * page, mapped between traditional and simplified forms when wanted, then encoded in the other,
 * and setdb_code applies this to a table's text fields inside one transaction. Layout switching
 * depends on two globals, so a switch has to be installed and decl_activekb has to succeed before
 * activateKeyboardLayout does anything. The fax procedures keep their state in the caller's
 * FaxState.
 */
#include "runtime/osservices.h"

#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/tables.h"
#include "runtime/wording.h"
#include "runtime/workstation.h"

#include <QDebug>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QSysInfo>

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace runtime {

namespace {

// The caller keeps ownership, so the object must stay alive until another switch or nullptr is
// installed.
InputMethodSwitch *g_inputMethods = nullptr;
bool g_layoutsLoaded = false; // decl_activekb found an input-method framework

// The converter names of the two code pages: Microsoft's forms when ICU offers them.
const char *codePageName(bool gb)
{
    // Each name is probed once and then kept for the life of the process. If the fallback is
    // unknown too, the name is still returned, and decl_winapi is where that shows up.
    static const char *const big5 = QStringDecoder("windows-950").isValid() ? "windows-950" : "Big5";
    static const char *const gbk = QStringDecoder("windows-936").isValid() ? "windows-936" : "GBK";
    return gb ? gbk : big5;
}

QString decodePage(const QByteArray &bytes, bool gb)
{
    // Each call gets a complete text. Stateless makes a lead byte left alone at the end count as
    // an error instead of being held back for a later call.
    QStringDecoder decoder(codePageName(gb), QStringDecoder::Flag::Stateless);
    return decoder.decode(bytes);
}

QByteArray encodePage(const QString &text, bool gb)
{
    QStringEncoder encoder(codePageName(gb), QStringEncoder::Flag::Stateless);
    return encoder.encode(text);
}

// ICU's transliterators, one per thread (an instance is not to be shared between threads).
const icu::Transliterator *transliterator(bool toSimplifiedForm)
{
    struct Pair
    {
        std::unique_ptr<icu::Transliterator> simplified, traditional;
        bool made = false;
    };
    thread_local Pair pair;
    // The flag is set before the attempt, so a transliterator that could not be created stays null
    // for this thread and is not tried again on every call.
    if (!pair.made) {
        pair.made = true;
        UErrorCode status = U_ZERO_ERROR;
        pair.simplified.reset(icu::Transliterator::createInstance("Traditional-Simplified", UTRANS_FORWARD, status));
        if (U_FAILURE(status))
            pair.simplified.reset();
        // ICU calls do nothing when handed a status that already holds a failure, so without this
        // reset a failed first direction would take the second one down with it.
        status = U_ZERO_ERROR;
        pair.traditional.reset(icu::Transliterator::createInstance("Simplified-Traditional", UTRANS_FORWARD, status));
        if (U_FAILURE(status))
            pair.traditional.reset();
    }
    return toSimplifiedForm ? pair.simplified.get() : pair.traditional.get();
}

QString mapCharacters(const QString &text, bool toSimplifiedForm)
{
    const icu::Transliterator *t = transliterator(toSimplifiedForm);
    if (!t) {
        qWarning() << "the Chinese character mapping of ICU is not available";
        return text;
    }
    // ICU works on its own copy, which transliterate changes in place. The length may differ
    // afterwards, and the buffer need not end in a zero, so the result is built from u.length()
    // and not from the size of the input.
    icu::UnicodeString u(reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
    t->transliterate(u);
    return QString(reinterpret_cast<const QChar *>(u.getBuffer()), u.length());
}

} // namespace

// Asking for the transliterators also creates them, but only for the calling thread; other threads
// build theirs at their first conversion.
bool decl_winapi()
{
    return QStringDecoder(codePageName(false)).isValid() && QStringDecoder(codePageName(true)).isValid() &&
           transliterator(true) && transliterator(false);
}

InputMethodSwitch::~InputMethodSwitch() = default;

void setInputMethodSwitch(InputMethodSwitch *inputMethods)
{
    g_inputMethods = inputMethods;
    // The flag describes the framework behind the previous switch, so decl_activekb must be called
    // again for the new one.
    g_layoutsLoaded = false;
}

bool decl_activekb()
{
    g_layoutsLoaded = g_inputMethods && g_inputMethods->found();
    return g_layoutsLoaded;
}

bool activateKeyboardLayout(quint32 handle)
{
    if (!g_layoutsLoaded || !g_inputMethods)
        return false;
    // The handle is passed on unchecked; refusing anything but the two known layouts is the task
    // of activate().
    return g_inputMethods->activate(handle);
}

QString toSimplified(const QString &text)
{
    return mapCharacters(text, true);
}

QString toTraditional(const QString &text)
{
    return mapCharacters(text, false);
}

// The mapping is done on the decoded text, between the two code pages. Without simplify, 國 stays
// 國, since the GB page 936 holds many traditional forms too; with it, 國 becomes 国.
QByteArray big2gb(const QByteArray &big5, bool simplify)
{
    const QString text = decodePage(big5, false);
    return encodePage(simplify ? toSimplified(text) : text, true);
}

QByteArray gb2big(const QByteArray &gb)
{
    return encodePage(toTraditional(decodePage(gb, true)), false);
}

// The detour through bytes is deliberate: a character missing from either code page is replaced
// just as in a conversion of raw bytes. Calling toSimplified directly would let such characters
// through.
QString big2gbText(const QString &text, bool simplify)
{
    return decodePage(big2gb(encodePage(text, false), simplify), true);
}

QString gb2bigText(const QString &text)
{
    return decodePage(gb2big(encodePage(text, true)), false);
}

// Works out the conversion and the text fields first, then walks the rows. A code that selects no
// conversion skips the whole transaction and still returns ok, with no rows and no fields.
CodeConversion setdb_code(engine::DataSession &session, const QString &table, const QString &code)
{
    CodeConversion result;
    const QString alias = tempfile(u'C');
    engine::TableCursor *c = openonly(session, table, alias, &result.message);
    if (!c)
        return result;
    // Blanks and case are dropped before the comparison, so " gb2 " selects GB2.
    const QString kind = code.trimmed().toUpper();
    std::function<QString(const QString &)> convert;
    if (kind == u"BIG"_s)
        convert = [](const QString &v) { return gb2bigText(v); };
    else if (kind == u"GB"_s)
        convert = [](const QString &v) { return big2gbText(v, true); };
    else if (kind == u"GB2"_s)
        convert = [](const QString &v) { return big2gbText(v, false); };

    std::vector<int> textFields;
    for (int i = 0; i < int(c->fields().size()); ++i) {
        const engine::FieldType t = c->fields().at(size_t(i)).type;
        if (t == engine::FieldType::Char || t == engine::FieldType::Memo)
            textFields.push_back(i);
    }
    if (convert) {
        for (int i : textFields)
            result.fields.append(c->fields().at(size_t(i)).name);
        engine::Transaction tx(session.database());
        QString err = tx.ok() ? QString() : tx.error();
        // An error from starting the transaction or from a replace ends the walk, because err is
        // tested before each row.
        for (bool more = err.isEmpty() && c->first(); more && err.isEmpty(); more = c->next()) {
            QVariantMap changed;
            for (int i : textFields) {
                const QString before = c->value(i).toString();
                const QString after = convert(before);
                // Only fields that really change are collected, so a row of plain ASCII text is
                // neither written nor counted. A row with three changed fields adds one to rows.
                if (after != before)
                    changed.insert(c->fields().at(size_t(i)).name, after);
            }
            if (!changed.isEmpty()) {
                if (c->replace(changed, &err))
                    ++result.rows;
            }
        }
        if (err.isEmpty() && !tx.commit())
            err = tx.error();
        // The rows counted so far belong to a transaction that did not commit, so the count goes
        // back to 0. The fields list keeps its names, so callers must test ok.
        if (!err.isEmpty()) {
            result.rows = 0;
            result.message = libraryText(u"資料表 %1 轉碼失敗,資料未變更:"_s, u"Table %1 was not converted: "_s)
                                 .arg(table.trimmed()) +
                             err;
            msgbox(u"W"_s + result.message);
            session.close(alias);
            return result;
        }
    }
    session.close(alias);
    result.ok = true;
    return result;
}

QString noFaxServiceText(const QString &server)
{
    if (server.trimmed().isEmpty())
        return libraryText(u"此工作站沒有傳真服務"_s, u"This workstation has no fax service"_s);
    return libraryText(u"此工作站沒有傳真服務,無法連結傳真伺服器 %1"_s,
                       u"This workstation has no fax service; cannot connect to the fax server %1"_s)
        .arg(server.trimmed());
}

void MSFaxon(FaxState &fax, const QString &server)
{
    const QString source = server.trimmed().isEmpty() ? workstationId() : server;
    // Only the first word names the machine: "FAX1  main" gives "FAX1". Leading and repeated
    // blanks are skipped.
    const QString machine = source.trimmed().section(u' ', 0, 0, QString::SectionSkipEmpty);
    fax.ofaxserver = false;
    fax.npassokmark = -1;
    fax.detail = noFaxServiceText(machine);
    msgbox(u"W"_s + fax.detail);
}

void MSFaxSetdoc(FaxState &fax, const QString &file)
{
    fax.ofaxdoc = false;
    // The failure code is set before the file name is looked at, so both ways out leave -2. Only a
    // missing name brings up a message box; otherwise the reason is left in detail.
    fax.npassokmark = -2;
    if (file.trimmed().isEmpty()) {
        fax.detail = u"未設定傳真文件檔!"_s;
        msgbox(u"W未設定傳真文件檔!"_s);
        return;
    }
    fax.detail = fax.ofaxserver ? QString() : noFaxServiceText(QString());
}

void MSFaxsend(FaxState &fax, const QStringList &arguments)
{
    fax.npassokmark = -3;
    // A list with fewer than two entries is reported to the user; a longer one ends with the same
    // -3, but its reason goes to detail only.
    if (arguments.size() < 2) {
        fax.detail = u"未設定傳真號碼!"_s;
        msgbox(u"W未設定傳真號碼!"_s);
        return;
    }
    // Without a server and a prepared document there is nothing to hand the fax to.
    fax.detail = noFaxServiceText(QString());
}

// The result code and detail are left alone, so the caller can still read why the last step
// failed.
void MSFaxoff(FaxState &fax)
{
    fax.ofaxdoc = false;
    fax.ofaxserver = false;
}

QString windowsName(const QString &versionText, bool workstation)
{
    struct Row
    {
        QStringList contains;
        bool workstationOnly;
        const char16_t *name;
    };
    // The order of rows matters because matching is by substring. "5.01" also contains "5.0", so
    // WINXP must precede WIN2000; "NT 4.00" must meet WINNT before WIN95; and "3.95" must meet
    // "3.9" before "3.". A workstation-only row comes before the general row for the same version,
    // so "6.01" gives WIN7 on a workstation and WIN2008R2 otherwise.
    static const Row rows[] = {
        {{u"6.02"_s}, true, u"WIN8"},       {{u"6.01"_s}, true, u"WIN7"},
        {{u"6.01"_s}, false, u"WIN2008R2"}, {{u"6.00"_s}, true, u"VISTA"},
        {{u"6.00"_s}, false, u"WIN2008"},   {{u"5.02"_s}, false, u"WIN2003"},
        {{u"5.01"_s}, false, u"WINXP"},     {{u"5.0"_s}, false, u"WIN2000"},
        {{u"NT"_s}, false, u"WINNT"},       {{u"4.0"_s, u"3.9"_s}, false, u"WIN95"},
        {{u"4.1"_s}, false, u"WIN98"},      {{u"4.9"_s}, false, u"WINME"},
        {{u"3."_s}, false, u"WIN31"},
    };
    for (const Row &r : rows) {
        if (r.workstationOnly && !workstation)
            continue;
        for (const QString &part : r.contains)
            if (versionText.contains(part))
                return QString::fromUtf16(r.name);
    }
    return u"(Unknown)"_s;
}

QString withBitness(const QString &name, const QString &cpuArchitecture)
{
    // Any architecture name containing 64 counts as 64-bit, such as "x86_64" or "arm64"; "i386"
    // gives 32-bit. An empty or unknown one drops the name as well.
    const QString arch = cpuArchitecture.trimmed().toLower();
    if (arch.isEmpty() || arch == u"unknown"_s)
        return u"(Unknown)"_s;
    return name + (arch.contains(u"64"_s) ? u" (64-bit)"_s : u" (32-bit)"_s);
}

QString getOS()
{
    // The current architecture is asked for, not the build architecture, which would describe this
    // program instead of the system.
    return withBitness(QSysInfo::prettyProductName(), QSysInfo::currentCpuArchitecture());
}

} // namespace runtime
