#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/scriptbinding.h"
#include "script/scripthost.h"
#include "support/datafolder.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJSEngine>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A form of named controls with plain property values, paths compared without regard to case.
class FakeForm : public script::FormAccess
{
public:
    QHash<QString, QVariantMap> controls; // lower-case path → properties
    QStringList focused;

    void add(const QString &path, const QVariantMap &props) { controls.insert(path.toLower(), props); }
    QVariant prop(const QString &path, const QString &p) const { return controls.value(path.toLower()).value(p); }

    bool exists(const QString &path) const override { return controls.contains(path.toLower()); }
    QVariant get(const QString &path, const QString &property) const override
    {
        const auto it = controls.constFind(path.toLower());
        return it == controls.cend() ? QVariant() : it->value(property.toLower());
    }
    bool set(const QString &path, const QString &property, const QVariant &value, QString *error) override
    {
        auto it = controls.find(path.toLower());
        if (it == controls.end() || !it->contains(property.toLower())) {
            *error = u"no property %1 of %2"_s.arg(property, path);
            return false;
        }
        it->insert(property.toLower(), value);
        return true;
    }
    bool setFocus(const QString &path) override
    {
        focused << path;
        return exists(path);
    }
};

class ScriptHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form.add(QString(), {{u"caption"_s, u"銷貨單"_s}, {u"pcondflag"_s, 2}});
        form.add(u"fgetkey1"_s, {{u"caption"_s, u"客戶編號"_s}, {u"visible"_s, true}});
        form.add(u"fgetkey1.text1"_s, {{u"value"_s, u"C001"_s}, {u"enabled"_s, true}});
        form.add(u"getkey5"_s, {{u"caption"_s, u"自訂欄位1"_s}, {u"visible"_s, true}});
        services.getmark = [](int pos, int len) { return u"m%1,%2"_s.arg(pos).arg(len); };
        services.get2mark = [](int pos, int len) { return u"n%1,%2"_s.arg(pos).arg(len); };
        services.getNmark = [](QChar key, int pos, int len) { return u"%1:%2,%3"_s.arg(key).arg(pos).arg(len); };
        services.msgbox = [this](const QString &text) {
            boxes << text;
            return 6;
        };
        host = std::make_unique<script::ScriptHost>(services);
        host->setForm(&form);
    }

    QVariant eval(const QString &code)
    {
        EXPECT_TRUE(host->run(u"var __r = ("_s + code + u");"_s, u"t.js"_s))
            << (host->lastError() ? host->lastError()->text().toStdString() : std::string());
        return host->jsEngine().globalObject().property(u"__r"_s).toVariant();
    }

    FakeForm form;
    script::ScriptServices services;
    QStringList boxes;
    std::unique_ptr<script::ScriptHost> host;
};

TEST_F(ScriptHostTest, ControlsAreReachedByNameWithoutRegardToCase)
{
    ASSERT_TRUE(host->run(u"ooKey.FGETKEY1.Caption = 'Customer';\n"
                          u"ooKey.getkey5.visible = false;\n"
                          u"ooKey.fgetkey1.Text1.value = ooKey.fgetkey1.text1.value + 'X';\n"_s,
                          u"prg/Scr_output.js"_s));
    EXPECT_EQ(form.prop(u"fgetkey1"_s, u"caption"_s).toString(), u"Customer"_s);
    EXPECT_EQ(form.prop(u"getkey5"_s, u"visible"_s).toBool(), false);
    EXPECT_EQ(form.prop(u"fgetkey1.text1"_s, u"value"_s).toString(), u"C001X"_s);
    EXPECT_EQ(eval(u"ooKey.caption"_s).toString(), u"銷貨單"_s);
    EXPECT_EQ(eval(u"ooKey.pcondflag"_s).toInt(), 2);
    EXPECT_TRUE(eval(u"ooKey.nosuchbox === undefined"_s).toBool());
    EXPECT_TRUE(eval(u"'fgetkey1' in ooKey && !('nosuchbox' in ooKey)"_s).toBool());
    EXPECT_TRUE(eval(u"ooKey.fgetkey1.text1.setFocus()"_s).toBool());
    EXPECT_EQ(form.focused, QStringList{u"fgetkey1.text1"_s});
}

TEST_F(ScriptHostTest, ErrorsNameTheFileAndTheLine)
{
    struct Case
    {
        const char *name;
        QString code;
        int line;
        const char *message; // part of the message
    };
    const Case cases[] = {
        {"syntax error", u"var a = 1;\nvar b = 2;\nvar c = (;\n"_s, 3, "SyntaxError"},
        {"unknown name", u"var a = 1;\nnosuch.caption = 'x';\n"_s, 2, "ReferenceError"},
        {"property the control lacks", u"\n\n\nooKey.fgetkey1.text1.colour = 1;\n"_s, 4, "no property colour"},
        {"thrown by the program", u"function f() {\n  throw new Error('mine');\n}\nf();\n"_s, 2, "mine"},
        {"missing cursor field", u"var c = cursor('x');\nc.first();\n"_s, 2, "TypeError"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(host->run(c.code, u"prg/Scr_output.js"_s));
        ASSERT_TRUE(host->lastError());
        EXPECT_EQ(host->lastError()->file, u"prg/Scr_output.js"_s);
        EXPECT_EQ(host->lastError()->line, c.line) << host->lastError()->text().toStdString();
        EXPECT_TRUE(host->lastError()->message.contains(QString::fromUtf8(c.message)))
            << host->lastError()->message.toStdString();
        EXPECT_TRUE(host->lastError()->text().startsWith(u"prg/Scr_output.js:%1: "_s.arg(c.line)));
    }
    // A later good run clears the error.
    EXPECT_TRUE(host->run(u"1;"_s, u"ok.js"_s));
    EXPECT_FALSE(host->lastError());
}

TEST_F(ScriptHostTest, ProgramsSeeOnlyTheNarrowApi)
{
    // Nothing of the platform beyond the language: no files, processes, network, timers or Qt objects.
    // Nor the library's mail, network look-ups and processes.
    for (const QString &name : {u"XMLHttpRequest"_s, u"require"_s, u"Qt"_s, u"process"_s, u"print"_s, u"console"_s,
                                u"setTimeout"_s, u"bridge"_s, u"fetch"_s, u"importScripts"_s, u"qvmail"_s,
                                u"GetHostIP"_s, u"GetLoIp"_s, u"ISTS"_s, u"MSFaxsend"_s, u"setdb_code"_s})
        EXPECT_TRUE(eval(u"typeof "_s + name + u" === 'undefined'"_s).toBool()) << name.toStdString();
    const QStringList names =
        eval(u"Object.keys(this).filter(function (k) { return k !== '__r'; }).sort()"_s).toStringList();
    EXPECT_EQ(names, (QStringList{u"b2dword"_s, u"big2gb"_s, u"cursor"_s, u"gb2big"_s, u"get2mark"_s, u"getMarkStr"_s,
                                  u"getNmark"_s, u"getmark"_s, u"msgbox"_s, u"ooKey"_s, u"setValue"_s, u"value"_s,
                                  u"work"_s}));
    // The wrappers do not hand out the object behind them.
    EXPECT_TRUE(eval(u"Object.getPrototypeOf(ooKey.fgetkey1) === Object.prototype"_s).toBool());
}

TEST_F(ScriptHostTest, ServicesReachTheSystemProcedures)
{
    EXPECT_EQ(eval(u"getmark(40, 1)"_s).toString(), u"m40,1"_s);
    EXPECT_EQ(eval(u"get2mark('346', 1)"_s).toString(), u"n346,1"_s);
    EXPECT_EQ(eval(u"getNmark('0', 97, 1)"_s).toString(), u"0:97,1"_s);
    EXPECT_EQ(eval(u"msgbox('Y是否繼續')"_s).toInt(), 6);
    EXPECT_EQ(boxes, QStringList{u"Y是否繼續"_s});

    // A host without services answers empty texts and 0.
    script::ScriptHost bare(script::ScriptServices{});
    ASSERT_TRUE(bare.run(u"var r = [getmark(1,1), msgbox('S x'), big2gb('單', true), b2dword('\\x01'), "
                         u"getMarkStr('a,b', ',', 1)];"_s,
                         u"b.js"_s));
    EXPECT_EQ(bare.jsEngine().globalObject().property(u"r"_s).toVariant().toList(),
              (QVariantList{QString(), 0, QString(), 0, QString()}));
}

TEST_F(ScriptHostTest, FunctionsOfAProgramCanBeCalled)
{
    ASSERT_TRUE(host->run(u"function ex_total(a, b) { return a + '/' + b; }\n"
                          u"function bad() { return nosuch; }\n"_s,
                          u"prg/ex_poutput.js"_s));
    const auto r = host->call(u"ex_total"_s, {QVariant(u"x"_s), QVariant::fromValue(engine::Decimal(1250, 2))});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->toString(), u"x/12.50"_s);
    EXPECT_FALSE(host->call(u"nosuch"_s));
    EXPECT_FALSE(host->call(u"bad"_s));
    ASSERT_TRUE(host->lastError());
    EXPECT_EQ(host->lastError()->line, 2);
}

TEST_F(ScriptHostTest, AProgramThatNeverEndsIsStopped)
{
    host->setTimeLimit(50);
    EXPECT_FALSE(host->run(u"var n = 0;\nwhile (true) { ++n; }\n"_s, u"prg/Scr_loop.js"_s));
    ASSERT_TRUE(host->lastError());
    EXPECT_EQ(host->lastError()->file, u"prg/Scr_loop.js"_s);
    EXPECT_TRUE(host->lastError()->message.contains(u"stopped"_s));
    ASSERT_TRUE(host->run(u"function spin() { for (;;) {} }"_s, u"prg/Scr_loop.js"_s));
    EXPECT_FALSE(host->call(u"spin"_s));
    // The engine runs again afterwards.
    EXPECT_EQ(eval(u"1 + 1"_s).toInt(), 2);
}

TEST(ScriptHostFiles, ProgramsAreFoundByNameWithoutRegardToCase)
{
    QTemporaryDir dir;
    const QString prg = dir.filePath(u"prg"_s);
    ASSERT_TRUE(QDir().mkpath(prg));
    for (const QString &f : {u"SCR_Output.JS"_s, u"plabelset.js"_s, u"noext"_s}) {
        QFile file(QDir(prg).filePath(f));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("ooKey.caption = 'x';\n");
    }
    QFile outside(dir.filePath(u"secret.js"_s));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));

    EXPECT_TRUE(script::ScriptHost::findProgram(prg, u"scr_output"_s).endsWith(u"/SCR_Output.JS"_s));
    EXPECT_TRUE(script::ScriptHost::findProgram(prg, u"Scr_output.js"_s).endsWith(u"/SCR_Output.JS"_s));
    EXPECT_TRUE(script::ScriptHost::findProgram(prg, u"PLABELSET"_s).endsWith(u"/plabelset.js"_s));
    EXPECT_TRUE(script::ScriptHost::findProgram(prg, u"NoExt"_s).endsWith(u"/noext"_s));
    EXPECT_TRUE(script::ScriptHost::findProgram(prg, u"Scr_goods"_s).isEmpty());
    // Only the folder's own files: no way out of it.
    for (const QString &name : {u"../secret"_s, u"../secret.js"_s, u"sub/x"_s, u"..\\secret"_s, u""_s})
        EXPECT_TRUE(script::ScriptHost::findProgram(prg, name).isEmpty()) << name.toStdString();

    // A file that cannot be read is an error naming it.
    script::ScriptHost host(script::ScriptServices{});
    EXPECT_FALSE(host.runFile(QDir(prg).filePath(u"missing.js"_s), u"prg/missing.js"_s));
    ASSERT_TRUE(host.lastError());
    EXPECT_EQ(host.lastError()->file, u"prg/missing.js"_s);
}

class ScriptCursorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::TableDef t;
        t.name = u"XPHRASE"_s;
        t.fields = {{u"phraseno"_s, engine::FieldType::Char, 5, 0},
                    {u"phrasename"_s, engine::FieldType::Char, 40, 0},
                    {u"amount"_s, engine::FieldType::Numeric, 10, 2},
                    {u"datadate"_s, engine::FieldType::Date, 0, 0},
                    {u"done"_s, engine::FieldType::Logical, 0, 0}};
        QString error;
        ASSERT_TRUE(folder.db().createCursorTable(t, &error)) << error.toStdString();
        session = std::make_unique<engine::DataSession>(folder.db(), u"w"_s);
        engine::TableCursor *c = session->useTable(u"XPHRASE"_s, u"phr"_s, &error);
        ASSERT_TRUE(c) << error.toStdString();
        ASSERT_TRUE(
            c->append({QVariant(u"001"_s), QVariant(u"貨到付款"_s), QVariant::fromValue(engine::Decimal(1250, 2)),
                       QVariant(QDate(2025, 3, 7)), QVariant(true)}));
        ASSERT_TRUE(c->append({QVariant(u"002"_s), QVariant(u"月結30天"_s), QVariant::fromValue(engine::Decimal(-5, 1)),
                               QVariant(QDate()), QVariant(false)}));
        host = std::make_unique<script::ScriptHost>(script::ScriptServices{});
        host->setSession(session.get());
    }

    QVariant eval(const QString &code)
    {
        EXPECT_TRUE(host->run(u"var __r = (function () { "_s + code + u" })();"_s, u"c.js"_s))
            << (host->lastError() ? host->lastError()->text().toStdString() : std::string());
        return host->jsEngine().globalObject().property(u"__r"_s).toVariant();
    }

    testsupport::TempDataFolder folder;
    std::unique_ptr<engine::DataSession> session;
    std::unique_ptr<script::ScriptHost> host;
};

TEST_F(ScriptCursorTest, ProgramsReadFieldsAndMove)
{
    EXPECT_EQ(
        eval(u"var c = cursor('PHR'); var out = []; "
             u"for (var ok = c.first(); ok; ok = c.next()) out.push(c.phraseno.trim() + '=' + c.field('amount')); "
             u"return out.join(';') + (c.eof() ? ' eof' : '');"_s)
            .toString(),
        u"001=12.50;002=-0.50 eof"_s);
    // Values: exact decimals as text, dates as yyyy-MM-dd (the empty date ""), logicals as booleans, texts
    // padded to their width as stored.
    EXPECT_EQ(eval(u"var c = cursor('phr'); c.first(); "
                   u"return [c.datadate, c.done, c.phrasename.length, c.rowCount(), c.recno() > 0].join('|');"_s)
                  .toString(),
              u"2025-03-07|true|36|2|true"_s);
    EXPECT_EQ(eval(u"var c = cursor('phr'); c.last(); return c.datadate === '' && c.done === false;"_s).toBool(), true);
    EXPECT_EQ(
        eval(u"var c = cursor('phr'); return c.locate('phraseno', '002') ? c.phrasename.trim() : 'none';"_s).toString(),
        u"月結30天"_s);
    EXPECT_EQ(eval(u"return cursor('phr').rows(['phraseno', 'amount']).map(function (r) {"
                   u" return r.phraseno.trim() + r.amount; }).join(',');"_s)
                  .toString(),
              u"00112.50,002-0.50"_s);
    EXPECT_EQ(eval(u"return cursor('phr').fields().join(',');"_s).toString(),
              u"phraseno,phrasename,amount,datadate,done"_s);
    EXPECT_TRUE(eval(u"return cursor('nosuch') === null;"_s).toBool());
}

TEST_F(ScriptCursorTest, CursorsAreReadOnlyAndFieldsChecked)
{
    EXPECT_FALSE(host->run(u"var c = cursor('phr');\nc.first();\nc.phraseno = 'X';\n"_s, u"c.js"_s));
    ASSERT_TRUE(host->lastError());
    EXPECT_EQ(host->lastError()->line, 3);
    EXPECT_TRUE(host->lastError()->message.contains(u"read-only"_s));
    EXPECT_EQ(session->cursor(u"phr"_s)->text(u"phraseno"_s), u"001"_s);

    EXPECT_FALSE(host->run(u"cursor('phr').field('nosuch');"_s, u"c.js"_s));
    EXPECT_TRUE(host->lastError()->message.contains(u"no field nosuch"_s));

    // A cursor closed while the program holds it is reported, not used.
    ASSERT_TRUE(host->run(u"var k = cursor('phr');"_s, u"c.js"_s));
    session->close(u"phr"_s);
    EXPECT_FALSE(host->run(u"k.first();"_s, u"c2.js"_s));
    EXPECT_TRUE(host->lastError()->message.contains(u"not open"_s));
}

} // namespace

TEST_F(ScriptCursorTest, PrintProgramsSeeTheCallersValuesWorkCursorAndProcedures)
{
    QVariantMap values{{u"nTotpage"_s, 3}, {u"cTitle"_s, u"月報"_s}};
    host->setNamedValues(&values);
    host->setWorkAlias(u"phr"_s);
    QVariantList received;
    host->addProcedure(u"xReport2"_s, [&](const QVariantList &args) {
        received = args;
        return QVariant(u"done"_s);
    });
    EXPECT_EQ(
        eval(
            u"var w = work(); w.last(); setValue('NTOTPAGE', value('nTotpage') + 1); setValue('lcNew', 'x');"
            u"return xReport2(1, 'rpdemo', 0, 0) + ':' + w.phraseno.trim() + ':' + value('ctitle') + ':' + value('nosuch');"_s)
            .toString(),
        u"done:002:月報:undefined"_s);
    EXPECT_EQ(received, (QVariantList{1.0, u"rpdemo"_s, 0.0, 0.0}));
    EXPECT_EQ(values.value(u"nTotpage"_s).toInt(), 4); // the caller's own name is kept
    EXPECT_EQ(values.value(u"lcNew"_s).toString(), u"x"_s);
    // Without named values a program cannot set one.
    script::ScriptHost bare(script::ScriptServices{});
    EXPECT_FALSE(bare.run(u"setValue('a', 1);"_s, u"v.js"_s));
}

namespace {

// A site program of the program folder, run by a host bound to the system's procedures as the windows bind it.
class SiteProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(prg()));
        host.setNamedValues(&values);
    }
    QString prg() const { return dir.filePath(u"prg"_s); }
    bool runProgram(const QString &name, const QString &code)
    {
        QFile file(QDir(prg()).filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(code.toUtf8());
        file.close();
        return host.runFile(script::ScriptHost::findProgram(prg(), name), u"prg/"_s + name);
    }

    QTemporaryDir dir;
    QVariantMap values;
    script::ScriptHost host{framework::scriptServices()};
};

TEST_F(SiteProgramTest, TheTextAndCodePageProceduresOfTheLibrary)
{
    struct Case
    {
        const char16_t *call; // the expression the program works out
        QVariant result;
    };
    const Case cases[] = {
        {u"big2gb('銷貨單據', true)", u"销货单据"_s},
        {u"big2gb('銷貨單據', false)", u"銷貨單據"_s}, // the GB code page holds the traditional forms as well
        {u"big2gb('銷貨單據')", u"銷貨單據"_s},
        {u"gb2big('销货单据')", u"銷貨單據"_s},
        {u"gb2big(big2gb('客戶資料', true))", u"客戶資料"_s},
        {u"b2dword('\\x01\\x00\\x00\\x00')", 1.0},
        {u"b2dword('\\x00\\x00\\x00\\x01')", 16777216.0},
        {u"b2dword([0xff, 0xff, 0xff, 0xff])", 4294967295.0},
        {u"b2dword([0x10, 0x27])", 10000.0}, // missing bytes count as 0
        {u"getMarkStr('a,b,c', ',', 2)", u"b"_s},
        {u"getMarkStr('a,b,c', ',', 4)", u""_s},
        {u"getMarkStr('a,,c', ',', 2)", u""_s},
        {u"getMarkStr('甲;乙 ;', ';', 2)", u"乙 "_s}, // untrimmed
        {u"getMarkStr('a,b,', ',', 3)", u""_s},
    };
    QString program;
    for (size_t i = 0; i < std::size(cases); ++i)
        program += u"setValue('r%1', %2);\n"_s.arg(i).arg(QString::fromUtf16(cases[i].call));
    ASSERT_TRUE(runProgram(u"Scr_codes.js"_s, program)) << host.lastError()->text().toStdString();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(values.value(u"r%1"_s.arg(i)), cases[i].result) << QString::fromUtf16(cases[i].call).toStdString();
}

TEST_F(SiteProgramTest, WrongArgumentsStopTheProgramAtTheirLine)
{
    struct Case
    {
        const char16_t *code;
        const char *message;
    };
    const Case cases[] = {
        {u"var n = 1;\nb2dword('中文');\n", "not a byte"},
        {u"var n = 1;\nb2dword([1, 256]);\n", "not a byte"},
        {u"var n = 1;\nb2dword(12);\n", "a text or an array"},
        {u"var n = 1;\ngetMarkStr('a,b', ',;', 1);\n", "one character"},
        {u"var n = 1;\ngetMarkStr('a,b', '', 1);\n", "one character"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.code).toStdString());
        EXPECT_FALSE(runProgram(u"Scr_bad.js"_s, QString::fromUtf16(c.code)));
        ASSERT_TRUE(host.lastError());
        EXPECT_EQ(host.lastError()->text().left(19), u"prg/Scr_bad.js:2: T"_s)
            << host.lastError()->text().toStdString();
        EXPECT_TRUE(host.lastError()->message.contains(QString::fromUtf8(c.message)))
            << host.lastError()->message.toStdString();
    }
}

} // namespace
