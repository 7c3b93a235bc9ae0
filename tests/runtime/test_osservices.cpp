#include "runtime/osservices.h"
#include "runtime/tables.h"
#include "runtimecore.h"

#include "engine/cursor.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray inPage(const QString &text, const char *page)
{
    // Encodings looked up by name, such as Big5, depend on what the Qt build supports; without
    // that support the encoder is invalid and the conversion tests cannot pass.
    QStringEncoder e(page);
    // encode() returns a lazy proxy that refers to the encoder; the QByteArray return type forces
    // the conversion while e is still alive.
    return e.encode(text);
}
QString fromPage(const QByteArray &bytes, const char *page)
{
    QStringDecoder d(page);
    return d.decode(bytes);
}

// An input-method switch that records what it is asked for.
class RecordingSwitch : public runtime::InputMethodSwitch
{
public:
    explicit RecordingSwitch(bool present) : m_present(present) {}
    bool found() override { return m_present; }
    bool activate(quint32 layout) override
    {
        // Recording comes before the fixed success result, so an empty list proves that the
        // runtime never got as far as calling the switch.
        layouts.append(layout);
        return true;
    }
    QList<quint32> layouts;

private:
    bool m_present;
};

// The first block relies on no switch being installed when the test starts. The sequence then goes
// through no switch, a switch that finds nothing and a switch that is found, and finally removes
// it.
TEST(OsServices, ConvertersAreReadyAndLayoutsSwitchOnlyOnceLoaded)
{
    EXPECT_TRUE(runtime::decl_winapi());
    // Without an input-method switch nothing is loaded or activated, and nothing claims it was.
    EXPECT_FALSE(runtime::decl_activekb());
    EXPECT_FALSE(runtime::activateKeyboardLayout(runtime::kPhoneticLayout));
    EXPECT_FALSE(runtime::activateKeyboardLayout(runtime::kUsEnglishLayout));

    RecordingSwitch absent(false);
    // The runtime is handed the address of a local object, so the nullptr call near the end must
    // stay: it replaces the pointer before these locals go out of scope.
    runtime::setInputMethodSwitch(&absent);
    EXPECT_FALSE(runtime::decl_activekb());
    EXPECT_FALSE(runtime::activateKeyboardLayout(runtime::kPhoneticLayout));
    EXPECT_TRUE(absent.layouts.isEmpty());

    RecordingSwitch present(true);
    runtime::setInputMethodSwitch(&present);
    EXPECT_FALSE(runtime::activateKeyboardLayout(runtime::kPhoneticLayout)); // not loaded yet
    EXPECT_TRUE(runtime::decl_activekb());
    EXPECT_TRUE(runtime::activateKeyboardLayout(runtime::kPhoneticLayout));
    EXPECT_TRUE(runtime::activateKeyboardLayout(runtime::kUsEnglishLayout));
    // The list comparison checks order as well as content, and also that the activation refused
    // before loading left no entry.
    EXPECT_EQ(present.layouts, (QList<quint32>{runtime::kPhoneticLayout, runtime::kUsEnglishLayout}));
    // Loading is no switching: the Chinese input method goes on only when a box asks.
    runtime::setInputMethodSwitch(&present);
    EXPECT_TRUE(runtime::decl_activekb());
    EXPECT_EQ(present.layouts.size(), 2);
    // Another switch starts unloaded again.
    runtime::setInputMethodSwitch(nullptr);
    EXPECT_FALSE(runtime::activateKeyboardLayout(runtime::kPhoneticLayout));
}

TEST(OsServices, Big5AndGbConversion)
{
    struct Case
    {
        QString traditional, simplified;
    };
    const Case cases[] = {
        {u"灣區銷貨單"_s, u"湾区销货单"_s},
        {u"應收帳款 ABC-123"_s, u"应收帐款 ABC-123"_s},
        {u"國際電話"_s, u"国际电话"_s},
    };
    for (const Case &c : cases) {
        const QByteArray big5 = inPage(c.traditional, "Big5");
        // Without simplify: the same characters in the GB code page.
        const QByteArray same = runtime::big2gb(big5, false);
        EXPECT_EQ(fromPage(same, "GBK"), c.traditional);
        // With simplify: the simplified forms, and the bytes as long as the GB text of the same characters.
        const QByteArray simple = runtime::big2gb(big5, true);
        EXPECT_EQ(fromPage(simple, "GBK"), c.simplified) << c.traditional.toStdString();
        // Chinese characters take two bytes and ASCII one in both code pages. The second case
        // therefore has 4 * 2 + 8 = 16 bytes, with or without simplification.
        EXPECT_EQ(simple.size(), same.size());
        // And back: the traditional forms in Big5.
        EXPECT_EQ(fromPage(runtime::gb2big(simple), "Big5"), c.traditional) << c.simplified.toStdString();
    }
    EXPECT_EQ(runtime::big2gb(QByteArray(), true), QByteArray());
    EXPECT_EQ(runtime::toSimplified(u"開發票"_s), u"开发票"_s);
    EXPECT_EQ(runtime::toTraditional(u"开发票"_s), u"開發票"_s);
}

// Each test gets a freshly filled CURRENCY table with two text fields, a number and a date, so a
// conversion that strays beyond text shows up in names().
class TableCodeConversion : public rtcore::RuntimeCore
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since everything below works through session().
        RuntimeCore::SetUp();
        engine::TableCursor *c = runtime::openfile(session(), u"CURRENCY"_s, u"cur"_s);
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->append({u"NTD"_s, u"1.0000"_s, QDate(2024, 1, 2), u"新台幣"_s}));
        ASSERT_TRUE(c->append({u"USD"_s, u"31.2500"_s, QDate(2024, 1, 3), u"美國元"_s}));
        // The missing date is deliberate: it prints as empty text, so this row ends in a bare "|"
        // in names().
        ASSERT_TRUE(c->append({u"JPY"_s, u"0.2100"_s, QDate(), u"日圓"_s}));
        session().close(u"cur"_s);
    }
    // One line per row: code, name, rate and date.
    std::string names()
    {
        // A failed open yields an empty string instead of a crash, and the comparison in the
        // calling test then fails. Fatal assertions cannot be used here because the function
        // returns a value.
        engine::TableCursor *c = runtime::openfile(session(), u"CURRENCY"_s, u"check"_s);
        QStringList out;
        for (bool ok = c && c->first(); ok; ok = c->next())
            out.append(c->text(u"curtype"_s) + u'|' + c->text(u"curname"_s) + u'|' + c->number(u"exrate"_s).toString() +
                       u'|' + c->date(u"datadate"_s).toString(Qt::ISODate));
        // Without this close the table would count as in use, and the next setdb_code call would
        // refuse it.
        session().close(u"check"_s);
        return out.join(u'\n').toStdString();
    }
};

TEST_F(TableCodeConversion, CodesRewriteTheTextFieldsOnly)
{
    const std::string before = names();
    // "gb" in lower case acts as "GB": traditional forms become simplified; numbers and dates stay.
    runtime::CodeConversion r = runtime::setdb_code(session(), u"currency"_s, u"gb"_s);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // The rate and date fields must be absent from this list. The table was also named in lower
    // case, so the lookup ignores case.
    EXPECT_EQ(r.fields, (QStringList{u"curtype"_s, u"curname"_s}));
    EXPECT_EQ(r.rows, 3);
    EXPECT_EQ(names(), "NTD|新台币|1.0000|2024-01-02\nUSD|美国元|31.2500|2024-01-03\nJPY|日圆|0.2100|");
    // "BIG" turns them back.
    r = runtime::setdb_code(session(), u"CURRENCY"_s, u"BIG"_s);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(names(), before);
    // "GB2" keeps the characters (all of them exist in GB); any other code changes nothing.
    for (const QString &code : {u"GB2"_s, u"UTF8"_s, QString()}) {
        r = runtime::setdb_code(session(), u"CURRENCY"_s, code);
        EXPECT_TRUE(r.ok) << code.toStdString();
        // Zero rows still comes with ok set, so ok alone does not tell a caller that anything was
        // converted.
        EXPECT_EQ(r.rows, 0) << code.toStdString();
        EXPECT_EQ(names(), before);
    }
    // The table is closed again afterwards: nothing of the conversion is left open in the session.
    EXPECT_FALSE(session().usesTable(u"CURRENCY"_s));
    EXPECT_TRUE(m_ui.messages().isEmpty());
}

TEST_F(TableCodeConversion, MemoFieldsAreConvertedAsWell)
{
    engine::TableCursor *c = runtime::openfile(session(), u"CTM"_s, u"ctm"_s);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->appendBlank());
    ASSERT_TRUE(c->replace({{u"ctmno"_s, u"C001"_s},
                            {u"ctmname"_s, u"华东贸易公司"_s},
                            {u"rem"_s, u"月结客户,发票随货"_s},
                            {u"credit"_s, u"50000"_s}}));
    session().close(u"ctm"_s);
    const runtime::CodeConversion r = runtime::setdb_code(session(), u"CTM"_s, u"Big"_s);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_TRUE(r.fields.contains(u"rem"_s));
    EXPECT_EQ(r.rows, 1);
    // The table is opened anew because the earlier cursor was closed before the conversion; what
    // is read here is the stored result.
    c = runtime::openfile(session(), u"CTM"_s, u"ctm"_s);
    ASSERT_TRUE(c && c->first());
    EXPECT_EQ(c->text(u"ctmname"_s), u"華東貿易公司"_s);
    EXPECT_EQ(c->value(u"rem"_s).toString(), u"月結客戶,發票隨貨"_s);
    EXPECT_EQ(c->number(u"credit"_s).toString(), u"50000"_s);
}

TEST_F(TableCodeConversion, ATableInUseIsNotTouched)
{
    // The alias differs from the table name, so the refusal must go by the table and not by the
    // alias.
    ASSERT_NE(runtime::openfile(session(), u"CURRENCY"_s, u"busy"_s), nullptr);
    const runtime::CodeConversion r = runtime::setdb_code(session(), u"CURRENCY"_s, u"GB"_s);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(m_ui.texts(), QStringList{u"W檔案使用中(CURRENCY)"_s});
    session().close(u"busy"_s);
    // rfind with position 0 can match only at the start, which makes this a prefix test: the first
    // row is still traditional.
    EXPECT_EQ(names().rfind("NTD|新台幣|1.0000|2024-01-02", 0), 0u);
}

TEST(OsServices, FaxStepsReportTheirFailureCodes)
{
    testsupport::ScopedMessageUi ui;
    runtime::FaxState fax;
    // Only the first word is taken as the server name, as the expected message below shows.
    runtime::MSFaxon(fax, u"FAXHOST other words"_s);
    EXPECT_EQ(fax.npassokmark, -1);
    EXPECT_FALSE(fax.ofaxserver);
    ASSERT_EQ(ui.texts().size(), 1);
    EXPECT_EQ(ui.texts().at(0), u"W"_s + runtime::noFaxServiceText(u"FAXHOST"_s));

    struct Step
    {
        std::function<void(runtime::FaxState &)> run;
        int code;
        QStringList shown;
    };
    // All steps act on the same FaxState, and npassokmark goes from -1 to -2 to -3. A blank file
    // name counts as missing. With a file or a number given, the step still fails but shows no
    // message, leaving only the code and detail to report it.
    const Step steps[] = {
        {[](runtime::FaxState &f) { runtime::MSFaxSetdoc(f); }, -2, {u"W未設定傳真文件檔!"_s}},
        {[](runtime::FaxState &f) { runtime::MSFaxSetdoc(f, u"  "_s); }, -2, {u"W未設定傳真文件檔!"_s}},
        {[](runtime::FaxState &f) { runtime::MSFaxSetdoc(f, u"/tmp/quote.tif"_s); }, -2, {}},
        {[](runtime::FaxState &f) { runtime::MSFaxsend(f, {u"王小明"_s}); }, -3, {u"W未設定傳真號碼!"_s}},
        {[](runtime::FaxState &f) {
             runtime::MSFaxsend(f, {u"王小明"_s, u"02-2345-6789"_s});
         },
         -3,
         {}},
    };
    for (const Step &s : steps) {
        // Messages accumulate, so each step starts from an empty list; the first reset also drops
        // the MSFaxon message.
        ui.reset();
        s.run(fax);
        EXPECT_EQ(fax.npassokmark, s.code);
        EXPECT_EQ(ui.texts(), s.shown);
        EXPECT_EQ(fax.njobno, 0);
        EXPECT_FALSE(fax.detail.isEmpty());
    }
    EXPECT_EQ(runtime::noFaxServiceText(u"FAXHOST"_s), u"此工作站沒有傳真服務,無法連結傳真伺服器 FAXHOST"_s);
    EXPECT_EQ(runtime::noFaxServiceText(QString()), u"此工作站沒有傳真服務"_s);
    runtime::MSFaxoff(fax);
    EXPECT_FALSE(fax.ofaxdoc);
    EXPECT_FALSE(fax.ofaxserver);
}

TEST(OsServices, WindowsVersionNames)
{
    struct Case
    {
        QString text;
        bool workstation;
        QString name;
    };
    // The prefix counts as well as the number: "Windows 4.00" is WIN95 but "Windows NT 4.00" is
    // WINNT. For 6.00 and 6.01 the workstation flag chooses between the desktop and server names.
    // Versions above 6.02, including the two-digit 10.00, give "(Unknown)".
    const Case cases[] = {
        {u"Windows 6.02"_s, true, u"WIN8"_s},       {u"Windows 6.02"_s, false, u"(Unknown)"_s},
        {u"Windows 6.01"_s, true, u"WIN7"_s},       {u"Windows 6.01"_s, false, u"WIN2008R2"_s},
        {u"Windows 6.00"_s, true, u"VISTA"_s},      {u"Windows 6.00"_s, false, u"WIN2008"_s},
        {u"Windows 5.02"_s, true, u"WIN2003"_s},    {u"Windows 5.01"_s, true, u"WINXP"_s},
        {u"Windows NT 5.00"_s, true, u"WIN2000"_s}, {u"Windows NT 4.00"_s, true, u"WINNT"_s},
        {u"Windows 4.00"_s, true, u"WIN95"_s},      {u"Windows 3.95"_s, true, u"WIN95"_s},
        {u"Windows 4.10"_s, true, u"WIN98"_s},      {u"Windows 4.90"_s, true, u"WINME"_s},
        {u"Windows 3.10"_s, true, u"WIN31"_s},      {u"Windows 6.03"_s, true, u"(Unknown)"_s},
        {u"Windows 10.00"_s, true, u"(Unknown)"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(runtime::windowsName(c.text, c.workstation), c.name) << c.text.toStdString();

    EXPECT_EQ(runtime::withBitness(u"(Unknown)"_s, u"x86_64"_s), u"(Unknown) (64-bit)"_s);
    EXPECT_EQ(runtime::withBitness(u"WIN7"_s, u"i386"_s), u"WIN7 (32-bit)"_s);
    EXPECT_EQ(runtime::withBitness(u"WIN7"_s, u"arm64"_s), u"WIN7 (64-bit)"_s);
    // An empty architecture discards even a known name and adds no suffix, whereas an unknown name
    // with a known architecture keeps its bitness.
    EXPECT_EQ(runtime::withBitness(u"WIN7"_s, QString()), u"(Unknown)"_s);
    // The result depends on the machine running the test, so only its form can be checked.
    const QString own = runtime::getOS();
    EXPECT_TRUE(own.endsWith(u" (64-bit)"_s) || own.endsWith(u" (32-bit)"_s) || own == u"(Unknown)"_s)
        << own.toStdString();
}

} // namespace
