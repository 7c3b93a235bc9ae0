// The print windows of the purchasing documents driven as the user drives them (offscreen): the purchase and
// the return printed from their document windows' views, filled to pages of ten, by the layout the settings
// choose, the copy of the lines gone after every output; the requisition printed from its stored rows as they
// are; each shipped layout loaded and holding exactly ten rows a page; the six adjustment windows.

#include "framework/documentfixture.h"

#include "documents/adjustwindows.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/programeditor.h"
#include "framework/reportoutput.h"
#include "framework/reportwindows.h"
#include "purchasing/inpbackrules.h"
#include "purchasing/pinput.h"
#include "purchasing/purchaserules.h"
#include "purchasing/purchasingwindows.h"
#include "runtime/masks.h"
#include "support/printfolders.h"
#include "support/whenopen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QtTest/QTest>

#include <map>

namespace {

using namespace Qt::StringLiterals;
using doctest::dec;
using framework::stdforms;
using purchasing::PurchasePrintKind;
using testsupport::whenOpen;

// The purchase and return windows as their prints see them: the views on a chosen document, its number in
// `cTradeno`, the requisition's in `lcPono`.
class PurchasingHost : public stdforms
{
public:
    explicit PurchasingHost(engine::Database &db) : stdforms(u"inpback"_s), m_db(db) {}
    void show(PurchasePrintKind kind, const QString &number)
    {
        if (kind == PurchasePrintKind::Requisition) {
            session()->setVariable(u"lcPono"_s, number);
            return;
        }
        const purchasing::PurchasePrintSpec &spec = purchasing::purchasePrintSpec(kind);
        engine::ViewCursor *h = session()->viewCursor(spec.headerAlias);
        h->requery();
        h->locate(u"tradeno"_s, number);
        session()->viewCursor(spec.linesAlias)->requery();
        session()->setVariable(u"cTradeno"_s, h->value(u"tradeno"_s));
    }

protected:
    void load() override
    {
        usePrivateSession(&m_db);
        purchasing::purchaseViews(*session());
        purchasing::purchaseReturnViews(*session());
        // The document windows hold the suppliers and the goods open, as the layouts' relation reads them.
        session()->useTable(u"SUP"_s);
        session()->useTable(u"GOODS"_s);
    }

private:
    engine::Database &m_db;
};

class PurchasePrints : public doctest::DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        testsupport::usePrintFolders(m_program, allLayouts());
        runtime::Settings::instance().setMark(u'1', 252, 1, u"0"_s);
        runtime::refreshPublicDecimals();
        purchasing::registerWindows();
        framework::setProgramEditor([this](const QString &path) { m_edited << QFileInfo(path).fileName(); });
        m_pdf = m_program.filePath(u"out.pdf"_s);
        framework::reportPrinter().setOutputFormat(QPrinter::PdfFormat);
        framework::reportPrinter().setOutputFileName(m_pdf);

        add(u"SUP"_s, {{u"supno"_s, u"S1"_s},
                       {u"supname"_s, u"大成五金"_s},
                       {u"tel1"_s, u"04-1234567"_s},
                       {u"fax1"_s, u"04-7654321"_s}});
        for (const char *g : {"G1|螺絲", "G2|螺帽"}) {
            const QStringList p = QString::fromUtf8(g).split(u'|');
            add(u"GOODS"_s, {{u"goodno"_s, p[0]}, {u"goodname"_s, p[1]}});
        }
    }
    void TearDown() override
    {
        framework::setProgramEditor({});
        DocumentTest::TearDown();
    }
    static QStringList allLayouts()
    {
        return purchasing::purchasePrintLayouts(PurchasePrintKind::Requisition) +
               purchasing::purchasePrintLayouts(PurchasePrintKind::Purchase) +
               purchasing::purchasePrintLayouts(PurchasePrintKind::Return);
    }
    // A stored purchase or return of `lines` lines of 1 at 10, or a requisition of them.
    void addDocument(PurchasePrintKind kind, const QString &number, int lines)
    {
        const purchasing::PurchasePrintSpec &spec = purchasing::purchasePrintSpec(kind);
        QVariantMap h{
            {spec.keyField, number}, {u"supno"_s, u"S1"_s}, {u"amount"_s, dec(u"1234"_s)}, {u"tax"_s, dec(u"62"_s)}};
        if (kind == PurchasePrintKind::Requisition)
            h.insert({{u"datadate"_s, QDate(2026, 3, 1)}, {u"rem"_s, u"急件"_s}, {u"tamount"_s, dec(u"1296"_s)}});
        else
            h.insert({{u"tradedate"_s, QDate(2026, 3, 1)}, {u"remark"_s, u"月底付款"_s}, {u"stno"_s, u"W1"_s}});
        if (kind == PurchasePrintKind::Return)
            h.insert({{u"otradeno"_s, u"P100"_s}, {u"pono"_s, u"O7"_s}});
        add(spec.headerTable, h);
        for (int i = 0; i < lines; ++i) {
            QVariantMap l{{spec.keyField, number},
                          {u"goodno"_s, i % 2 ? u"G2"_s : u"G1"_s},
                          {u"tradeqty"_s, dec(u"1"_s)},
                          {u"saleprice"_s, dec(u"10"_s)},
                          {u"rem"_s, u"行"_s + QString::number(i + 1)}};
            if (kind != PurchasePrintKind::Requisition)
                l.insert(u"line_no"_s, dec(QString::number(lines - i))); // stored backwards, read by number
            add(spec.itemTable, l);
        }
    }
    PurchasingHost *openHost(PurchasePrintKind kind, const QString &number, const QVariantList &args = {})
    {
        auto *h = new PurchasingHost(db());
        m_windows.push_back(h);
        EXPECT_TRUE(h->open(args));
        h->show(kind, number);
        return h;
    }
    // Opens the print of `kind` over the host as its document window's Print button does, clicks `button` of its
    // print bar and closes it; `during` runs inside with the window.
    void print(PurchasingHost *host, PurchasePrintKind kind, const char *button,
               const std::function<void(purchasing::pinput *)> &during = {})
    {
        const QString name = purchasing::purchasePrintSpec(kind).window;
        testsupport::Pending wait = whenOpen(name, [&](stdforms *w) {
            auto *p = static_cast<purchasing::pinput *>(w);
            QTest::mouseClick(p->printBar()->button(QString::fromLatin1(button)), Qt::LeftButton);
            if (during)
                during(p);
            QTest::mouseClick(p->printBar()->button(u"exitbtn"_s), Qt::LeftButton);
        });
        const QVariantList args = kind == PurchasePrintKind::Requisition
                                      ? QVariantList{host->session()->variable(u"lcPono"_s)}
                                      : QVariantList{};
        framework::callWindow(name, args, host);
        EXPECT_TRUE(wait.ran()) << name.toStdString();
    }
    documents::AdjustWindow *openNamed(const QString &name, const QVariantList &args = {})
    {
        auto *w = qobject_cast<documents::AdjustWindow *>(framework::createWindow(name));
        EXPECT_TRUE(w) << name.toStdString();
        if (!w)
            return nullptr;
        m_windows.push_back(w);
        EXPECT_TRUE(w->open(args));
        return w;
    }
    static QStringList goods(const documents::PrintRows &t)
    {
        QStringList out;
        for (size_t i = 0; i < t.rows.size(); ++i)
            out << t.at(i, u"goodno"_s).toString().trimmed();
        return out;
    }

    QString m_pdf;
    QStringList m_edited;
    testsupport::ScopedMessageUi ui;
};

// 1 line prints 10 rows (the line, the marker, 8 empty), 10 print 10, 11 print 20, none none; the lines come in
// the line view's order; the requisition is never filled.
TEST_F(PurchasePrints, ThePurchaseAndTheReturnFillTheirLastPageToTen)
{
    struct Case
    {
        int lines;
        size_t rows;
    };
    const Case cases[] = {{1, 10}, {10, 10}, {11, 20}, {0, 0}};
    for (PurchasePrintKind kind : {PurchasePrintKind::Purchase, PurchasePrintKind::Return})
        for (const Case &c : cases) {
            SCOPED_TRACE(purchasing::purchasePrintSpec(kind).window.toStdString() + " " + std::to_string(c.lines));
            const QString number = u"N%1"_s.arg(c.lines);
            addDocument(kind, number, c.lines);
            PurchasingHost *host = openHost(kind, number);
            documents::PrintRows rows;
            print(host, kind, "prtbtn", [&](purchasing::pinput *p) {
                EXPECT_EQ(p->numberBox()->value().trimmed(), number);
                EXPECT_FALSE(p->numberBox()->isEnabled());
                rows = p->lastTable();
            });
            ASSERT_EQ(rows.rows.size(), c.rows);
            if (c.lines % 10) {
                EXPECT_EQ(goods(rows).at(c.lines), documents::blankMarker());
                EXPECT_EQ(goods(rows).mid(c.lines + 1), QStringList(int(c.rows) - c.lines - 1, QString()));
            }
            if (c.lines > 1) {
                EXPECT_EQ(rows.at(0, u"rem"_s).toString().trimmed(), u"行%1"_s.arg(c.lines)) << "by line number";
            }
        }

    addDocument(PurchasePrintKind::Requisition, u"Q13"_s, 13);
    PurchasingHost *host = openHost(PurchasePrintKind::Requisition, u"Q13"_s);
    documents::PrintRows rows;
    print(host, PurchasePrintKind::Requisition, "prtbtn", [&](purchasing::pinput *p) { rows = p->lastTable(); });
    ASSERT_EQ(rows.rows.size(), 13u);
    EXPECT_EQ(rows.at(0, u"rem"_s).toString().trimmed(), u"行1"_s) << "in the order stored";
    EXPECT_EQ(rows.at(12, u"rem"_s).toString().trimmed(), u"行13"_s);
}

// The return's preview shows its header, supplier and lines; the variables are the return's; the print offers the
// return window's rights; nothing of the print stays in the document window's session, after a failed output
// neither.
TEST_F(PurchasePrints, TheReturnPreviewsItsVariablesAndLeavesNoCopyBehind)
{
    // The user may not export from the return window (rights flag 6 of its pad 1 and bar 3).
    runtime::Settings::instance().setMark(u'1', 40, 1, u"1"_s);
    runtime::env().setUr(1, 3, u"1111101111"_s);
    addDocument(PurchasePrintKind::Return, u"R1"_s, 2);
    PurchasingHost *host = openHost(PurchasePrintKind::Return, u"R1"_s, {1, 3});
    const QStringList aliases = host->session()->aliases();
    QString preview;
    QVariantMap values;
    whenOpen(u"rptview"_s, [&](stdforms *v) {
        // Fitted to the width as it opens: the amount columns at the page's right show without scrolling.
        EXPECT_EQ(v->findChild<framework::PageView *>(u"pageview"_s)->preview()->zoomMode(),
                  QPrintPreviewWidget::FitToWidth);
        for (const report::Page &page : v->findChild<framework::PageView *>(u"pageview"_s)->document().pages)
            for (const report::PageItem &item : page.items)
                if (item.kind == report::PageItem::Text)
                    preview += item.text + u'\n';
        v->findChild<QPushButton *>(u"exitbtn"_s)->click();
    });
    print(host, PurchasePrintKind::Return, "prvbtn", [&](purchasing::pinput *p) {
        values = p->lastValues();
        EXPECT_TRUE(p->printBar()->button(u"exportbtn"_s)->isHidden()) << "the return window's rights, not all";
        EXPECT_FALSE(p->printBar()->button(u"prvbtn"_s)->isHidden());
        EXPECT_EQ(p->caption(), u"進退單列印"_s);
        EXPECT_EQ(p->lastLayout(), u"rpibpfmt"_s);
    });
    EXPECT_EQ(values.value(u"cTradeno"_s).toString().trimmed(), u"R1"_s);
    EXPECT_EQ(values.value(u"cSupname"_s).toString().trimmed(), u"大成五金"_s);
    EXPECT_EQ(values.value(u"cTel"_s).toString().trimmed(), u"04-1234567"_s);
    EXPECT_EQ(values.value(u"cOtradeno"_s).toString().trimmed(), u"P100"_s);
    EXPECT_EQ(values.value(u"cPono"_s).toString().trimmed(), u"O7"_s);
    EXPECT_EQ(values.value(u"cCapprice"_s).toString(), runtime::capprice(engine::Decimal::fromInt(1296)));
    EXPECT_FALSE(values.contains(u"cPayment"_s));
    for (const QString &shown : {u"R1"_s, u"大成五金"_s, u"螺絲"_s, u"螺帽"_s, u"***以下空白***"_s, u"P100"_s,
                                 runtime::capprice(engine::Decimal::fromInt(1296))})
        EXPECT_TRUE(preview.contains(shown)) << shown.toStdString() << "\n" << preview.toStdString();
    EXPECT_EQ(host->session()->aliases(), aliases);

    // A layout that is not there fails the output; the copy goes all the same.
    runtime::Settings::instance().setMark(u'2', 165, 1, u"1"_s);
    QFile::remove(m_program.filePath(u"rpt/rpibpfmta5.json"_s));
    ui.reset();
    print(host, PurchasePrintKind::Return, "prtbtn");
    EXPECT_FALSE(ui.texts().isEmpty());
    EXPECT_EQ(host->session()->aliases(), aliases);
    EXPECT_TRUE(QDir(m_program.filePath(u"tmp"_s)).entryList(QDir::Files).isEmpty())
        << QDir(m_program.filePath(u"tmp"_s)).entryList(QDir::Files).join(u' ').toStdString();
}

// The layout by 2/164 and 2/165: "0" the standard, "1" the A5, any other value the 300 form; the document
// windows' adjustment windows open the same layout.
TEST_F(PurchasePrints, TheLayoutFollowsTheSettingAndTheAdjusterOpensTheSame)
{
    struct Case
    {
        const char *value;
        QString purchase, returned;
    };
    const Case cases[] = {
        {"0", u"rpinpfmt2"_s, u"rpibpfmt"_s},
        {"1", u"rpinpfmta5"_s, u"rpibpfmta5"_s},
        {"2", u"rpinpfmt300"_s, u"rpibpfmt300"_s},
        {"9", u"rpinpfmt300"_s, u"rpibpfmt300"_s},
    };
    auto *input = openNamed(u"scr_input"_s), *inpback = openNamed(u"scr_inpback"_s), *prepo = openNamed(u"scr_prepo"_s);
    ASSERT_TRUE(input && inpback && prepo);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        runtime::Settings::instance().setMark(u'2', 164, 1, QString::fromLatin1(c.value));
        runtime::Settings::instance().setMark(u'2', 165, 1, QString::fromLatin1(c.value));
        EXPECT_EQ(purchasing::purchasePrintLayout(PurchasePrintKind::Purchase), c.purchase);
        EXPECT_EQ(purchasing::purchasePrintLayout(PurchasePrintKind::Return), c.returned);
        m_edited.clear();
        ui.reset();
        input->confirmButton()->click();
        inpback->confirmButton()->click();
        prepo->confirmButton()->click();
        EXPECT_EQ(m_edited, (QStringList{c.purchase + u".json"_s, c.returned + u".json"_s, u"rpprepo.json"_s}));
        EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(u' ').toStdString(); // each loads without a fault
    }
}

// The six adjusters: captions, items and the choice at opening; a missing program is named and not created.
TEST_F(PurchasePrints, TheAdjustersOfferTheirItemsAndReportAMissingProgram)
{
    const QString screen = u"欄位名稱調整(Screen)"_s, exportItem = u"匯出程式調整(Export)"_s;
    struct Case
    {
        QString name, caption;
        QStringList items;
        int initial;
        QString program; // edited by the second item ("(Export)" first for the prints)
        QString missing;
    };
    const Case cases[] = {
        {u"scr_prepo"_s,
         u"請購單管理調整劃面"_s,
         {u"請購單格式調整(Report)"_s, screen},
         1,
         u"scr_prepo"_s,
         u"S欄位名稱調整檔("_s},
        {u"scr_input"_s,
         u"進貨單管理調整劃面"_s,
         {u"進貨單格式調整(Report)"_s, screen},
         1,
         u"scr_input"_s,
         u"S欄位名稱調整檔("_s},
        {u"scr_inpback"_s,
         u"進退單管理調整劃面"_s,
         {u"進退單格式調整(Report)"_s, screen},
         1,
         u"scr_inpback"_s,
         u"S欄位名稱調整檔("_s},
        {u"scr_pprepo"_s, u"調整劃面"_s, {exportItem, screen}, 2, u"ex_pprepo"_s, u"S匯出檔("_s},
        {u"scr_pinput"_s, u"調整劃面"_s, {exportItem, screen}, 2, u"ex_pinput"_s, u"S匯出檔("_s},
        {u"scr_pinpback"_s, u"調整劃面"_s, {exportItem, screen}, 2, u"ex_pinpback"_s, u"S匯出檔("_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        auto *w = openNamed(c.name, {u"pinpback"_s});
        ASSERT_TRUE(w);
        EXPECT_EQ(w->caption(), c.caption);
        QStringList items;
        for (int i = 1; i <= w->items()->buttonCount(); ++i)
            items << w->items()->button(i)->text();
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(w->items()->value(), c.initial);
        w->items()->button(c.program.startsWith(u"ex_"_s) ? 1 : 2)->click();
        m_edited.clear();
        ui.reset();
        w->confirmButton()->click();
        const QString path = QDir(m_program.filePath(u"prg"_s)).filePath(c.program + u".js"_s);
        EXPECT_EQ(ui.texts(), QStringList{c.missing + path + u"),不存在"_s});
        EXPECT_TRUE(m_edited.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(path));

        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("var caption = 1;\n");
        f.close();
        ui.reset();
        w->confirmButton()->click();
        EXPECT_EQ(m_edited, QStringList{c.program + u".js"_s});
        EXPECT_EQ(ui.texts(), QStringList{u"S請按確定鈕開始編譯程式!"_s});
        w->closeButton()->click();
    }
}

// Every shipped layout loads; each of the purchase and return layouts holds exactly ten rows a page (ten rows make
// one page, eleven two, twenty two); the requisition's prints a number not stored with empty variables.
TEST_F(PurchasePrints, EachLayoutLoadsAndHoldsTenRowsAPage)
{
    addDocument(PurchasePrintKind::Purchase, u"P1"_s, 20);
    PurchasingHost *host = openHost(PurchasePrintKind::Purchase, u"P1"_s);
    engine::DataSession &s = *host->session();
    documents::PrintRows all =
        purchasing::purchasePrintRows(db(), PurchasePrintKind::Purchase, *s.cursor(u"ipitem_v"_s));
    addDocument(PurchasePrintKind::Return, u"R1"_s, 1);
    // Each layout's variables: the purchase's, the return's, the requisition's of a number not stored (every header
    // variable empty).
    std::map<QString, QVariantMap> values;
    for (PurchasePrintKind kind :
         {PurchasePrintKind::Requisition, PurchasePrintKind::Purchase, PurchasePrintKind::Return})
        for (const QString &name : purchasing::purchasePrintLayouts(kind))
            values[name] = purchasing::purchasePrintValues(db(), kind,
                                                           kind == PurchasePrintKind::Purchase
                                                               ? purchasing::headerValues(*s.cursor(u"inp_v"_s))
                                                               : purchasing::storedHeaderValues(db(), kind, u"R1"_s));
    for (const QString &name : allLayouts()) {
        const auto layout = framework::openLayout(name);
        ASSERT_TRUE(layout) << name.toStdString() << ui.texts().join(u' ').toStdString();
        const bool filled = name != u"rpprepo"_s;
        for (const auto &[rows, pages] : std::vector<std::pair<size_t, size_t>>{{10, 1}, {11, 2}, {20, 2}}) {
            SCOPED_TRACE(name.toStdString() + " " + std::to_string(rows));
            documents::PrintRows t = all;
            t.rows.resize(rows);
            framework::ReportCall call;
            call.form = host;
            call.session = &s;
            call.values = values[name];
            call.alias = documents::makePrintTable(s, t, nullptr);
            ASSERT_FALSE(call.alias.isEmpty());
            const auto doc = framework::runLayout(call, *layout);
            ASSERT_TRUE(doc) << ui.texts().join(u'|').toStdString();
            if (filled)
                EXPECT_EQ(doc->pages.size(), pages);
            else
                EXPECT_EQ(doc->pages.size(), 1u);
            documents::dropPrintTable(s, call.alias);
        }
    }
    EXPECT_TRUE(ui.texts().isEmpty()) << ui.texts().join(u'|').toStdString();
}

} // namespace
