#include "masters/plabelg2.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/reportoutput.h"
#include "framework/versview.h"
#include "framework/xbrowse.h"
#include "masters/labelwindows.h"
#include "runtime/env.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "runtime/tables.h"
#include "script/scripthost.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScopeGuard>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace masters {

namespace {

// The barcode settings of the third settings string as the print step reads them.
struct BarcodeSettings
{
    QChar encodes; // 27: "0" goods code, "1" barcode number
    QChar kind;    // 28: printer kind "0" … "7"
    int barcodeLength = 0;
    int nameLength = 0;
    int priceWidth = 0;
    QChar program;   // 39: "1" the site program plabelset
    QString printer; // 40 … 89, trimmed
    int priceDecimals = 0;
};

BarcodeSettings readSettings()
{
    BarcodeSettings s;
    auto mark = [](int pos, int len) { return runtime::getNmark(u'3', pos, len); };
    auto flag = [&mark](int pos) {
        const QString v = mark(pos, 1);
        return v.isEmpty() ? u'0' : v.at(0);
    };
    s.encodes = flag(27);
    s.kind = flag(28);
    s.barcodeLength = mark(29, 2).trimmed().toInt();
    s.nameLength = mark(31, 2).trimmed().toInt();
    s.priceWidth = mark(33, 2).trimmed().toInt();
    s.program = flag(39);
    s.printer = mark(40, 50).trimmed();
    s.priceDecimals = runtime::priceDecimals();
    return s;
}

// Widths outside the settings page's bounds (a never-saved string's zeros too) make no usable work table.
QString widthProblem(const BarcodeSettings &s)
{
    if (s.barcodeLength < 5 || s.barcodeLength > 25 || s.nameLength < 10 || s.nameLength > 40 || s.priceWidth < 1 ||
        s.priceWidth > 14 || (s.priceDecimals > 0 && s.priceWidth < s.priceDecimals + 2))
        return u"W條碼列印參數設定錯誤:條碼長度須為5至25,品名長度須為10至40,售價長度須為1至14(含小數位數),請調整參數設定!"_s;
    return QString();
}

const QString kCountProblem = u"W列印數量須在0至9999之間!"_s;

struct SourceRow
{
    QString goodno, goodname, gbarcode, kindno;
    engine::Decimal listprice;
    engine::Decimal count;
};

QString programPath()
{
    return QDir(framework::programFolder()).filePath(u"plabelset.js"_s);
}

} // namespace

plabelg2::plabelg2() : stdforms(u"stdforms"_s)
{
    setCaption(u"貨品條碼列印"_s);
    auto *layout = new QVBoxLayout(this);
    m_range = new framework::pchoice_w(this);
    m_range->setObjectName(u"pchoice_w1"_s);
    m_range->setCodeRange(u"貨品代號 從"_s, u"goods"_s, u"goodn"_s, u"goodno"_s, u"seekgood"_s);
    layout->addWidget(m_range);

    auto *grid = new QGridLayout;
    grid->addWidget(new framework::slabel(u"貨品類別"_s, this), 0, 0);
    m_kind = new framework::combo(this);
    m_kind->setObjectName(u"combo1"_s);
    grid->addWidget(m_kind, 0, 1);
    grid->addWidget(new framework::slabel(u"(空白表全部)"_s, this), 0, 2);
    grid->addWidget(new framework::slabel(u"列印數量"_s, this), 1, 0);
    m_copies = new framework::stextbox(this);
    m_copies->setObjectName(u"text1"_s);
    m_copies->setText(u"1"_s);
    grid->addWidget(m_copies, 1, 1);
    m_tradeno = new framework::fgetkey(this);
    m_tradeno->setObjectName(u"fgetkey1"_s);
    m_tradeno->setCaption(u"銷貨單號"_s);
    m_tradeno->setPshowselect(u"outp"_s);
    m_tradeno->setPshoworder(u"outpn"_s);
    m_tradeno->setPshowkey(u"tradeno"_s);
    m_tradeno->setPshowform(u"seekoutp"_s);
    grid->addWidget(m_tradeno, 2, 0, 1, 2);
    grid->addWidget(new framework::slabel(u"(空白表全部)"_s, this), 2, 2);
    layout->addLayout(grid);

    auto *buttons = new QHBoxLayout;
    m_print = new framework::scmdbtn(u"條碼列印"_s, this);
    m_layout = new framework::scmdbtn(u"報表格式"_s, this);
    m_program = new framework::scmdbtn(u"程序調整"_s, this);
    m_exit = new framework::scmdbtn(u"結束離開"_s, this);
    m_print->setShortcut(QKeySequence(Qt::ALT | Qt::Key_W));
    m_layout->setShortcut(QKeySequence(Qt::ALT | Qt::Key_A));
    m_program->setShortcut(QKeySequence(Qt::ALT | Qt::Key_P));
    m_exit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_H));
    for (auto *b : {m_print, m_layout, m_program, m_exit})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(m_print, &QPushButton::clicked, this, &plabelg2::printLabels);
    connect(m_layout, &QPushButton::clicked, this, &plabelg2::adjustLayout);
    connect(m_program, &QPushButton::clicked, this, &plabelg2::adjustProgram);
    connect(m_exit, &QPushButton::clicked, this, &stdforms::release);
}

QLineEdit *plabelg2::copies() const
{
    return m_copies;
}

void plabelg2::load()
{
    usePrivateSession();
    engine::DataSession *s = session();
    s->useTable(u"GOODS"_s, u"goods"_s);
    if (engine::TableCursor *goods = s->tableCursor(u"goods"_s))
        goods->setOrder(u"goodn"_s);
    if (engine::TableCursor *kinds = s->useTable(u"GKIND"_s, u"gkind"_s)) {
        m_kind->addItem(QString());
        for (bool ok = kinds->first(); ok; ok = kinds->next())
            m_kind->addItem(kinds->text(u"kindno"_s));
    }
    if (engine::TableCursor *outp = s->useTable(u"OUTP"_s, u"outp"_s))
        outp->setOrder(u"outpn"_s);
    setPcondflag(framework::CondEditing);
}

bool plabelg2::Init(const QVariantList &args)
{
    initRights(args.mid(0, 2));
    if (args.size() >= 4 && args.at(2).toString().trimmed().compare(u"OUT"_s, Qt::CaseInsensitive) == 0)
        m_tradeno->setValue(args.at(3).toString());
    return true;
}

void plabelg2::adjustLayout()
{
    if (readSettings().kind != u'0') {
        runtime::msgbox(u"W服務程式採條碼字型者,才能使用!,請調整參數!"_s);
        return;
    }
    runtime::msgbox(u"W採條碼字型者,因字型不同須自行依字型檔使用方法或由"_s + framework::ProductInfo::maker() +
                    u"調整但須酌收費用!"_s);
    framework::adjustLayout(u"lplabelg2"_s);
}

void plabelg2::adjustProgram()
{
    if (readSettings().program == u'0') {
        runtime::msgbox(u"W系統程序須調整為可修改模式,方能修改.請調整參數設定!"_s);
        return;
    }
    if (script::ScriptHost::findProgram(framework::programFolder(), u"plabelset"_s).isEmpty()) {
        runtime::msgbox(u"S檔案不存在,執行預設程式!"_s);
        return;
    }
    framework::adjustProgram(u"plabelset"_s);
}

void plabelg2::printLabels()
{
    const BarcodeSettings st = readSettings();
    bool countOk = false;
    const int copies = m_copies->text().trimmed().toInt(&countOk);
    if (!countOk || copies < 0 || copies > 9999) {
        runtime::msgbox(kCountProblem);
        return;
    }
    const QString begin = engine::big5::pad(m_range->xbeginno()->text(), 20);
    const QString end = engine::big5::pad(m_range->xendno()->text(), 20);
    const QString kindno = m_kind->currentText().trimmed();
    const QString tradeno = engine::big5::pad(engine::big5::cut(m_tradeno->value(), 10), 10);
    engine::DataSession *s = session();

    if (st.program == u'1') {
        const QString path = script::ScriptHost::findProgram(framework::programFolder(), u"plabelset"_s);
        if (path.isEmpty()) {
            runtime::msgbox(u"W程序檔:"_s + QDir::toNativeSeparators(programPath()) + u" 未建立!"_s);
            return;
        }
        QVariantMap values{{u"cBgoodno"_s, m_range->xbeginno()->text()},
                           {u"cEgoodno"_s, m_range->xendno()->text()},
                           {u"cKindno"_s, kindno},
                           {u"nPcount"_s, copies},
                           {u"cOtradeno"_s, tradeno},
                           {u"nBartype"_s, QString(st.encodes).toInt() + 1},
                           {u"nSertype"_s, QString(st.kind).toInt() + 1},
                           {u"nBarcodelen"_s, st.barcodeLength},
                           {u"nGnamelen"_s, st.nameLength},
                           {u"nListplen"_s, st.priceWidth},
                           {u"cBarcode_Printer_name"_s, st.printer}};
        values.insert(runtime::decimalsVariables());
        runLabelProgram(this, path, values, u"goods"_s, st.kind, st.printer);
        return;
    }
    const QString widths = widthProblem(st);
    if (!widths.isEmpty()) {
        runtime::msgbox(widths);
        return;
    }

    // Source rows.
    QList<SourceRow> rows;
    engine::TableCursor goods(s->database(), *s->database().table(u"GOODS"_s), u"_goods"_s);
    goods.setOrder(u"goodn"_s);
    auto fromGoods = [&goods](SourceRow &r) {
        r.goodname = goods.text(u"goodname"_s);
        r.gbarcode = goods.text(u"gbarcode"_s);
        r.kindno = goods.text(u"kindno"_s);
        r.listprice = goods.number(u"listprice"_s);
    };
    if (!tradeno.trimmed().isEmpty()) {
        engine::TableCursor lines(s->database(), *s->database().table(u"OPITEM"_s), u"_lines"_s);
        lines.setOrder(u"opitemng"_s);
        for (bool ok = lines.seek({tradeno}); ok && !lines.eof() && lines.text(u"tradeno"_s) == tradeno.trimmed();
             ok = lines.next()) {
            SourceRow r;
            r.goodno = lines.text(u"goodno"_s);
            if (!goods.seek({r.goodno}) || goods.value(u"bmark"_s).toInt() != 0)
                continue;
            fromGoods(r);
            r.count = lines.number(u"tradeqty"_s);
            rows.append(r);
        }
    } else {
        for (bool ok = goods.softSeek({begin}) || !goods.eof(); ok && !goods.eof(); ok = goods.next()) {
            const QString code = engine::big5::pad(goods.text(u"goodno"_s), 20);
            if (engine::big5::compare(code, end) > 0)
                break;
            if (engine::big5::compare(code, begin) < 0 || goods.value(u"bmark"_s).toInt() != 0)
                continue;
            SourceRow r;
            r.goodno = goods.text(u"goodno"_s);
            fromGoods(r);
            r.count = engine::Decimal::fromInt(copies);
            rows.append(r);
        }
    }
    if (rows.isEmpty()) {
        runtime::msgbox(u"W無此資料"_s);
        return;
    }
    if (!kindno.isEmpty())
        rows.erase(std::remove_if(rows.begin(), rows.end(), [&](const SourceRow &r) { return r.kindno != kindno; }),
                   rows.end());

    // The work table, with the widths of the settings.
    const QString file = runtime::tempfile(u'F');
    const QString work = runtime::tableNameOf(file);
    const QStringList fields = {u"goodno C(20)"_s,
                                u"goodname C(%1)"_s.arg(st.nameLength),
                                u"gbarcode C(%1)"_s.arg(st.barcodeLength),
                                st.priceDecimals > 0 ? u"listprice N(%1,%2)"_s.arg(st.priceWidth).arg(st.priceDecimals)
                                                     : u"listprice N(%1)"_s.arg(st.priceWidth),
                                u"nw N(4)"_s,
                                u"pnw C(4)"_s};
    engine::TableCursor *t = runtime::createdbf(*s, file, fields);
    if (!t)
        return;
    auto cleanup = qScopeGuard([&] { runtime::erasetemp(*s, file); });
    for (const SourceRow &r : std::as_const(rows)) {
        const engine::Decimal count = r.count.round(0);
        const engine::Decimal price = r.listprice.round(st.priceDecimals);
        if (count.isNegative() || count > engine::Decimal::fromInt(9999)) {
            runtime::msgbox(kCountProblem);
            return;
        }
        if (!price.fits(st.priceWidth, st.priceDecimals)) {
            runtime::msgbox(u"W售價超過參數設定之長度:"_s + r.goodno);
            return;
        }
        t->append({r.goodno, engine::big5::cut(r.goodname, st.nameLength),
                   engine::big5::cut(r.gbarcode, st.barcodeLength), QVariant::fromValue(price),
                   QVariant::fromValue(count), QString()});
    }

    // The list.
    const std::optional<QList<QVariantMap>> listed = editInList(this, work, u"plabbrog2"_s);
    if (!listed)
        return;
    QList<platform::BarcodeLabelRow> labels;
    for (const QVariantMap &row : *listed) {
        platform::BarcodeLabelRow r;
        r.goodno = row.value(u"goodno"_s).toString().trimmed();
        if (r.goodno.isEmpty())
            continue;
        r.goodname = row.value(u"goodname"_s).toString().trimmed();
        r.gbarcode = st.encodes == u'0' ? engine::big5::cut(r.goodno, st.barcodeLength)
                                        : row.value(u"gbarcode"_s).toString().trimmed();
        r.listprice = row.value(u"listprice"_s).value<engine::Decimal>();
        const engine::Decimal n = row.value(u"nw"_s).value<engine::Decimal>().round(0);
        if (n.isNegative() || n > engine::Decimal::fromInt(9999)) {
            runtime::msgbox(kCountProblem);
            return;
        }
        r.count = int(n.unitsAt(0));
        labels.append(r);
    }
    sendLabels(labels, st.kind, {st.barcodeLength, st.nameLength, st.priceWidth, st.priceDecimals, st.printer}, work);
}

// The rows to the printer kind of the settings. `work` is the work table; it is rewritten with the final
// rows for the kinds that read it.
void plabelg2::sendLabels(const QList<platform::BarcodeLabelRow> &labels, QChar kind,
                          const platform::BarcodeLabelSettings &st, const QString &work)
{
    engine::DataSession *s = session();
    auto pnw = [](int count) { return QString::number(count + 10000).right(4); };
    if (kind == u'0') {
        engine::TableCursor *t = s->tableCursor(work);
        if (!t)
            return;
        for (bool ok = t->first(); ok && !t->eof();)
            t->deleteRow();
        for (const platform::BarcodeLabelRow &r : labels)
            t->append({r.goodno, r.goodname, r.gbarcode, QVariant::fromValue(r.listprice),
                       QVariant::fromValue(engine::Decimal::fromInt(r.count)), pnw(r.count)});
        framework::ReportCall call{this, s, work, {{u"nTotpage"_s, -3}}};
        printLabelLayout(call, 2, u"lplabelg2"_s);
        return;
    }
    if (kind == u'2') {
        QByteArray data;
        for (const platform::BarcodeLabelRow &r : labels)
            data += engine::big5::encode(engine::big5::pad(platform::labelClean(r.gbarcode), st.barcodeLength) +
                                         engine::big5::pad(platform::labelClean(r.goodname), st.nameLength) +
                                         r.listprice.toString(st.priceDecimals).rightJustified(st.priceWidth) +
                                         pnw(r.count)) +
                    "\r\n";
        const QString path = QDir(labelHandoffFolder()).filePath(u"barcode.txt"_s);
        if (!writeWholeFile(path, data))
            return;
        const QString program = QDir(runtime::env().programFolder()).filePath(u"HTCLE"_s);
        if (!startProgram(program, {u"GLABEL.INI"_s, QDir::toNativeSeparators(path)}))
            runtime::msgbox(u"W條碼機程式無法啟動:"_s + QDir::toNativeSeparators(program));
        return;
    }
    if (kind == u'5') {
        auto q = [](const QString &text) {
            QString t = platform::labelClean(text).trimmed();
            return u'"' + t.replace(u"\""_s, u"\"\""_s) + u'"';
        };
        QString text = u"gbarcode,goodname,listprice,pnw\r\n"_s;
        for (const platform::BarcodeLabelRow &r : labels)
            text += q(r.gbarcode) + u',' + q(r.goodname) + u',' + r.listprice.toString(st.priceDecimals) + u',' +
                    q(pnw(r.count)) + u"\r\n"_s;
        const QString path = QDir(labelHandoffFolder()).filePath(u"barcode.CSV"_s);
        if (writeWholeFile(path, engine::big5::encode(text)))
            runtime::msgbox(u"W轉檔完成,檔名:"_s + QDir::toNativeSeparators(path));
        return;
    }
    std::unique_ptr<platform::LabelPort> port;
    QString prn;
    if (kind == u'3' && st.printer.isEmpty()) {
        prn = QDir(labelHandoffFolder()).filePath(u"bacode.prn"_s);
        port = std::make_unique<platform::FileLabelPort>(prn);
    } else {
        port = platform::newLabelPort();
    }
    LayoutLabelDocument document(this);
    const QString message = platform::printLabelKind(kind, labels, st, *port, &document);
    if (!message.isEmpty())
        runtime::msgbox(message);
    else if (!prn.isEmpty())
        runtime::msgbox(u"S條碼機列印檔已完成,檔名:"_s + QDir::toNativeSeparators(prn));
}

// --- the list ---------------------------------------------------------------------------------------------

plabbrog2::plabbrog2()
    : LabelList(u"stdforms"_s, u"貨品標籤列印"_s,
                {{u"nw"_s, u"列印數量"_s},
                 {u"goodno"_s, u"貨品代號"_s},
                 {u"goodname"_s, u"貨品名稱"_s},
                 {u"gbarcode"_s, u"條碼編號"_s},
                 {u"listprice"_s, u"標準售價"_s}})
{
    browse()->scmdbtn3()->hide();
}

} // namespace masters
