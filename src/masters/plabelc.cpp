#include "masters/plabelc.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/pchoice.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"
#include "masters/labelwindows.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "runtime/tables.h"
#include "script/scripthost.h"

#include <QDir>
#include <QGridLayout>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace masters {

namespace {

const QStringList kAddressFields = {u"addressc"_s, u"addressr"_s, u"addresss"_s, u"addresss2"_s, u"addresss3"_s};
const QStringList kLayouts = {u"lplabelt"_s, u"lplabelc"_s, u"lplabelm"_s, u"lplabelm1"_s};
const QStringList kFields = {u"ctmno C(10)"_s,    u"ctmname C(50)"_s,   u"addressc C(60)"_s,  u"addressr C(60)"_s,
                             u"addresss C(60)"_s, u"addresss2 C(60)"_s, u"addresss3 C(60)"_s, u"attention C(30)"_s,
                             u"credit N(10)"_s,   u"areano C(10)"_s};

struct Customer
{
    QString ctmno, ctmname, attention, areano;
    QStringList addresses; // the five kinds
};

Customer customerOf(const engine::TableCursor &c)
{
    Customer r{c.text(u"ctmno"_s), c.text(u"ctmname"_s), c.text(u"attention"_s), c.text(u"areano"_s), {}};
    for (const QString &f : kAddressFields)
        r.addresses << c.text(f);
    return r;
}

} // namespace

plabelc::plabelc() : stdforms(u"plabelc"_s)
{
    setCaption(u"客戶郵寄標籤列印"_s);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    grid->addWidget(new framework::slabel(u"紙張格式"_s, this), 0, 0);
    m_format = new framework::opkey(this);
    m_format->setObjectName(u"opkey1"_s);
    m_format->setButtons(
        {u"連續標籤紙"_s, u"A4 標籤紙"_s, u"自定標籤"_s, u"制式標籤"_s, u"大宗郵件"_s, u"標籤機(Brother-QL-570)"_s});
    grid->addWidget(m_format, 0, 1);
    auto *notes = new QVBoxLayout;
    for (const QString &n : {u"1排(10.10*3.8)cm, 版面配置(10.10*3.8)cm"_s, u"2排(10*3.8cm,前留1.8cm), 版面配置(A4)"_s,
                             u"1排(11*7.7)cm, 版面配置(11*7.7)cm"_s, u"1排(11*7.4)cm, 版面配置(11*7.4)cm"_s, u"A4"_s})
        notes->addWidget(new framework::slabel(n, this));
    grid->addLayout(notes, 0, 2);
    layout->addLayout(grid);

    m_range = new framework::pchoice_w(this);
    m_range->setObjectName(u"pchoice_w1"_s);
    m_range->setCodeRange(u"客戶代號 從"_s, u"ctm"_s, u"ctmn"_s, u"ctmno"_s, u"seekctm"_s);
    layout->addWidget(m_range);

    auto *g2 = new QGridLayout;
    g2->addWidget(new framework::slabel(u"地址選擇"_s, this), 0, 0);
    m_address = new framework::opkey(this);
    m_address->setObjectName(u"opkey2"_s);
    m_address->setButtons({u"公司地址"_s, u"發票地址"_s, u"送貨一"_s, u"送貨二"_s, u"送貨三"_s});
    g2->addWidget(m_address, 0, 1, 1, 3);
    m_trading = new framework::chkbox(this);
    m_trading->setObjectName(u"chkbox1"_s);
    m_trading->setText(u"交易客戶"_s);
    g2->addWidget(m_trading, 1, 0);
    m_period = new framework::pchoice_x(this);
    m_period->setObjectName(u"pchoice_x1"_s);
    m_period->slabel1()->setText(u"銷貨期間 從"_s);
    for (framework::stextbox *box : {m_period->xbeginno(), m_period->xendno()}) {
        box->pdispselect = u"outp"_s;
        box->pdispkey = u"tradedate"_s;
        box->setEnabled(false);
    }
    m_period->xbeginno()->pdispvalue = 1;
    m_period->xendno()->pdispvalue = 2;
    g2->addWidget(m_period, 1, 1, 1, 3);
    g2->addWidget(new framework::slabel(u"地        址 從"_s, this), 2, 0);
    m_text = new framework::stextbox(this);
    m_text->setObjectName(u"text1"_s);
    g2->addWidget(m_text, 2, 1, 1, 3);
    g2->addWidget(new framework::slabel(u"郵遞區號 從"_s, this), 3, 0);
    m_postFrom = new framework::stextbox(this);
    m_postFrom->setObjectName(u"text2"_s);
    g2->addWidget(m_postFrom, 3, 1);
    g2->addWidget(new framework::slabel(u"(空白表全部)"_s, this), 3, 2);
    g2->addWidget(new framework::slabel(u"至"_s, this), 4, 0);
    m_postTo = new framework::stextbox(this);
    m_postTo->setObjectName(u"text3"_s);
    g2->addWidget(m_postTo, 4, 1);
    g2->addWidget(new framework::slabel(u"(空白表全部)"_s, this), 4, 2);
    g2->addWidget(new framework::slabel(u"排序方式"_s, this), 5, 0);
    m_sort = new framework::opkey(this);
    m_sort->setObjectName(u"opkey3"_s);
    m_sort->setButtons({u"客戶代號"_s, u"客戶名稱"_s, u"地址"_s, u"郵遞區號"_s});
    g2->addWidget(m_sort, 5, 1, 1, 3);
    layout->addLayout(g2);

    m_bar = new framework::prtseter(this);
    m_bar->setObjectName(u"prtseter1"_s);
    m_bar->button(u"trsbtn"_s)->hide();
    m_bar->button(u"exportbtn"_s)->hide();
    m_bar->setLayouts(kLayouts + QStringList{u"rppost"_s});
    m_bar->setRunHook(
        [this](int mode, int first, int last, const QString &program) { run(mode, first, last, program); });
    layout->addWidget(m_bar);
    connect(m_trading, &QCheckBox::toggled, this, &plabelc::tradingToggled);
}

void plabelc::load()
{
    usePrivateSession();
    if (engine::TableCursor *ctm = session()->useTable(u"CTM"_s, u"ctm"_s))
        ctm->setOrder(u"ctmn"_s);
    session()->useTable(u"OUTP"_s, u"outp"_s);
    setPcondflag(framework::CondEditing);
}

void plabelc::tradingToggled(bool on)
{
    if (on) {
        engine::TableCursor *outp = session()->tableCursor(u"outp"_s);
        if (!outp || outp->rowCount() == 0) {
            runtime::msgbox(u"W無銷貨資料,無法選取此功能"_s);
            m_trading->setChecked(false);
            m_trading->setFocus();
            return;
        }
    }
    m_period->xbeginno()->setEnabled(on);
    m_period->xendno()->setEnabled(on);
}

void plabelc::run(int mode, int first, int last, const QString &exportProgram)
{
    engine::DataSession *s = session();
    const QString begin = engine::big5::pad(engine::big5::cut(m_range->xbeginno()->text(), 10), 10);
    const QString end = engine::big5::pad(engine::big5::cut(m_range->xendno()->text(), 10), 10);
    const QString text = m_text->text().trimmed();
    const QString postFrom = m_postFrom->text().trimmed();
    const QString postTo = m_postTo->text().trimmed();
    const int kind = qBound(1, m_address->value(), 5);
    const int sortKey = qBound(1, m_sort->value(), 4);
    const int format = qBound(1, m_format->value(), 6);

    // Source rows: all customers, or once each the customers who bought in the period.
    engine::TableCursor ctm(s->database(), *s->database().table(u"CTM"_s), u"_ctm"_s);
    ctm.setOrder(u"ctmn"_s);
    QList<Customer> source;
    if (m_trading->isChecked()) {
        const QDate from = runtime::ctod(m_period->xbeginno()->text());
        const QDate to = runtime::ctod(m_period->xendno()->text());
        QStringList codes;
        engine::TableCursor outp(s->database(), *s->database().table(u"OUTP"_s), u"_outp"_s);
        for (bool ok = outp.first(); ok && !outp.eof(); ok = outp.next()) {
            const QDate d = outp.date(u"tradedate"_s);
            if ((from.isValid() && d < from) || (to.isValid() && d > to))
                continue;
            const QString code = outp.text(u"ctmno"_s);
            if (!codes.contains(code))
                codes << code;
        }
        for (const QString &code : std::as_const(codes))
            source << (ctm.seek({code}) ? customerOf(ctm) : Customer{code, {}, {}, {}, QStringList(5, QString())});
    } else {
        for (bool ok = ctm.first(); ok && !ctm.eof(); ok = ctm.next())
            source << customerOf(ctm);
    }

    QList<Customer> rows;
    for (const Customer &c : std::as_const(source)) {
        const QString code = engine::big5::pad(c.ctmno, 10);
        if (engine::big5::compare(code, begin) < 0 || engine::big5::compare(code, end) > 0)
            continue;
        const QString area = c.areano.trimmed();
        const bool lowOk = postFrom.isEmpty() || engine::big5::compare(area, postFrom) >= 0;
        const bool highOk = postTo.isEmpty() || engine::big5::compare(area, postTo) <= 0;
        if (text.isEmpty()) {
            if (!lowOk || !highOk)
                continue;
        } else {
            // The text is sought in the company address whatever address kind prints.
            if (!c.addresses.value(0).contains(text))
                continue;
            if (!postFrom.isEmpty() && (!lowOk || !highOk))
                continue;
        }
        rows << c;
    }
    auto sortKeyOf = [sortKey, kind](const Customer &c) {
        switch (sortKey) {
        case 2:
            return c.ctmname;
        case 3:
            return c.addresses.value(kind - 1);
        case 4:
            return c.areano;
        default:
            return c.ctmno;
        }
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const Customer &a, const Customer &b) {
        return engine::big5::compare(sortKeyOf(a), sortKeyOf(b)) < 0;
    });

    const QString work = createWorkTable(*s, kFields);
    if (work.isEmpty())
        return;
    const QString labels = createWorkTable(*s, kFields);
    auto cleanup = qScopeGuard([&] {
        runtime::erasetemp(*s, work);
        if (!labels.isEmpty())
            runtime::erasetemp(*s, labels);
    });
    if (labels.isEmpty())
        return;
    engine::TableCursor *t = s->tableCursor(runtime::tableNameOf(work));
    for (const Customer &c : std::as_const(rows)) {
        QVariantList values{c.ctmno, c.ctmname, c.addresses.value(kind - 1)};
        for (int i = 1; i < 5; ++i)
            values << c.addresses.value(i);
        values << c.attention << QVariant::fromValue(engine::Decimal::fromInt(1)) << c.areano;
        t->append(values);
    }
    const std::optional<QList<QVariantMap>> listed = editInList(this, runtime::tableNameOf(work), u"plabbroc"_s);
    if (!listed)
        return;

    // One row per label, in the sort order.
    struct Label
    {
        QString ctmno, ctmname, attention, addressc, areano;
    };
    QList<Label> out;
    for (const QVariantMap &r : *listed) {
        const QString code = r.value(u"ctmno"_s).toString().trimmed().toUpper();
        if (code.isEmpty())
            continue;
        const qint64 n = r.value(u"credit"_s).value<engine::Decimal>().unitsAt(0);
        for (qint64 i = 0; i < n; ++i)
            out << Label{code, r.value(u"ctmname"_s).toString(), r.value(u"attention"_s).toString(),
                         r.value(u"addressc"_s).toString(), r.value(u"areano"_s).toString()};
    }
    auto labelKey = [sortKey](const Label &l) {
        switch (sortKey) {
        case 2:
            return l.ctmname;
        case 3:
            return l.addressc;
        case 4:
            return l.areano;
        default:
            return l.ctmno;
        }
    };
    std::stable_sort(out.begin(), out.end(), [&](const Label &a, const Label &b) {
        return engine::big5::compare(labelKey(a), labelKey(b)) < 0;
    });
    const QString labelAlias = runtime::tableNameOf(labels);
    engine::TableCursor *lt = s->tableCursor(labelAlias);
    for (const Label &l : std::as_const(out))
        lt->append({l.ctmno, l.ctmname, l.addressc, QString(), QString(), QString(), QString(), l.attention,
                    QVariant::fromValue(engine::Decimal()), l.areano});
    lt->first();

    const runtime::Env &env = runtime::env();
    QVariantMap values{{u"xTitle"_s, env._xtitle},
                       {u"xEtitle"_s, env._xetitle},
                       {u"xAddress"_s, env._xaddress},
                       {u"xEaddress1"_s, env._xeaddress1},
                       {u"xEaddress2"_s, env._xeaddress2},
                       {u"xMail"_s, env._xmail},
                       {u"xFax"_s, env._xfax},
                       {u"xTel"_s, env._xtel}};
    if (format <= 4) {
        framework::ReportCall call{this, s, labelAlias, values};
        call.values.insert(u"nTotpage"_s, -3);
        printLabelLayout(call, mode, kLayouts.at(format - 1));
    } else if (format == 5) {
        framework::ReportCall call{this, s, labelAlias, values};
        call.values.insert(u"nTotpage"_s, 0);
        printLabelLayout(call, mode, u"rppost"_s, first, last, exportProgram);
    } else {
        const QString path = script::ScriptHost::findProgram(framework::programFolder(), u"plabelcset"_s);
        if (path.isEmpty()) {
            runtime::msgbox(u"W程序檔:"_s +
                            QDir::toNativeSeparators(QDir(framework::programFolder()).filePath(u"plabelcset.js"_s)) +
                            u" 未建立!"_s);
            return;
        }
        values.insert(u"nPrint"_s, mode);
        const QString printer = runtime::getNmark(u'3', 40, 50).trimmed();
        const QString k = runtime::getNmark(u'3', 28, 1);
        runLabelProgram(this, path, values, labelAlias, k.isEmpty() ? u'0' : k.at(0), printer);
    }
}

plabbroc::plabbroc()
    : LabelList(u"plabbroc"_s, u"客戶標籤列印"_s,
                {{u"ctmno"_s, u"客 戶 代 號"_s},
                 {u"ctmname"_s, u"客       戶       名       稱"_s},
                 {u"credit"_s, u"列印次數"_s},
                 {u"addressc"_s, u"地             址"_s},
                 {u"attention"_s, u"連絡人"_s}})
{
}

} // namespace masters
