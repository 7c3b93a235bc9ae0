// The voucher windows' shared frame: the header, the numbering, the search and browse answers and the save in its
// order. The line grid's aids are in voucherlines.cpp.

#include "ledger/voucherwindow.h"

#include "database/rules/ledger.h"
#include "documents/headerboxes.h"
#include "documents/windowparts.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/cmdmenu.h"
#include "framework/fpointer.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "ledger/accountboxes.h"
#include "runtime/chkline.h"
#include "runtime/dates.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/numbering.h"
#include "runtime/settings.h"

#include <QDebug>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using engine::Decimal;
namespace rules = database::rules;

namespace ledger {

namespace {

constexpr int kNumberWidth = 10;

// Holds what the voucher windows have in common, the key and date fields and the number variable;
// the views, the print name and the find kind come from the caller.
documents::DocumentWindow::Kind voucherKind(const QString &header, const QString &lines, const QString &print,
                                            documents::DocKind find)
{
    documents::DocumentWindow::Kind k;
    k.findKind = find;
    k.header = header;
    k.lines = lines;
    k.keyField = u"accno"_s;
    k.dateField = u"accdate"_s;
    k.numberVariable = u"cAccno"_s;
    k.print = print;
    return k;
}

} // namespace

VoucherWindow::VoucherWindow(const QString &setName, const QString &caption, const QString &header,
                             const QString &lines, const QString &print, VoucherKind voucher)
    : DocumentWindow(setName, caption, voucherKind(header, lines, print, voucher.find)), m_voucher(std::move(voucher))
{
    // A dated numbering's switch is read once, as the window opens: a change of the settings holds for windows
    // opened afterwards.
    const QString format = runtime::getNmark(u'3', 243, 1);
    // With one of these values the number is made from the voucher's date. With another value, an
    // empty one included, the user types it.
    m_dated = format == u"0"_s || format == u"2"_s || format == u"3"_s;
}

bool VoucherWindow::canEnter() const
{
    return framework::acceptsInput(pcondflag());
}

// --- building ---------------------------------------------------------------------------------------------

void VoucherWindow::buildWindow(const QList<QWidget *> &ownHeader, const QList<QWidget *> &buttons)
{
    auto *layout = new QVBoxLayout(this);
    m_header = new QGridLayout;
    layout->addLayout(m_header);

    const documents::DocSpec &spec = documents::docSpec(m_voucher.find);
    // The box writes an accepted number into the header, so the header row and the box stay in
    // step.
    m_number = documents::documentNumberBox(this, u"傳票編號"_s, spec.seekWindow, spec.table, u"accno"_s,
                                            [this](const QString &n) { writeBox(u"accno"_s, n); });
    m_number->setPshoworder(spec.keyTag);
    // A new voucher's number is free in both voucher tables: the box looks in its own, this in the other.
    m_number->core()->afterValid = [this] {
        // The check is made for a new voucher with a number typed in. If the lookup itself fails,
        // value_or(true) counts the number as free, so a read error does not hold the user in the
        // box.
        const QString n = m_number->value();
        if (pcondflag() == framework::CondAdding && !n.trimmed().isEmpty() &&
            !rules::voucherNumberFree(session()->database(), n, nullptr).value_or(true)) {
            framework::messageWindow(u"此編號已存在檔內"_s, runtime::MessageIcon::Stop);
            return false;
        }
        writeBox(u"accno"_s, n);
        return true;
    };
    m_date = documents::documentDateBox(
        this, u"傳票日期"_s, u"accdate"_s, [this] { return dateLeft(); }, this);
    // The entry date plays no part in the numbering, so leaving it just stores the value, while
    // the voucher date goes through dateLeft.
    m_indate = documents::documentDateBox(
        this, u"登錄日期"_s, u"indate"_s,
        [this] {
            writeBox(u"indate"_s, m_indate->value());
            return true;
        },
        this);
    auto calendar = [this](const QString &name, const QString &field) {
        // field is captured by value because the click comes long after this helper has returned.
        auto *b = aidButton(name, u"萬年曆"_s, QString(), [this, field] { pickDate(field); });
        return b;
    };
    m_pno = textBox(u"憑證張數"_s, u"pno"_s, false, 0);
    m_memo = textBox(m_voucher.memoCaption, u"memo"_s, true);
    m_header->addWidget(m_number, 0, 0);
    m_header->addWidget(m_date, 0, 1);
    m_header->addWidget(calendar(u"calendarbtn1"_s, u"accdate"_s), 0, 2);
    m_header->addWidget(m_indate, 0, 3);
    m_header->addWidget(calendar(u"calendarbtn2"_s, u"indate"_s), 0, 4);
    // The window's own boxes fill the second row from the left and the count box follows them:
    // after two of them it stands in column 2.
    int col = 0;
    for (QWidget *w : ownHeader)
        m_header->addWidget(w, 1, col++);
    m_header->addWidget(m_pno, 1, col);
    m_header->addWidget(m_memo, 2, 0, 1, 5);

    // makes m_grid, so it has to run before the grid is added to the layout.
    buildGrid();
    layout->addWidget(m_grid, 1);

    auto *bottom = new QHBoxLayout;
    for (QWidget *b : buttons)
        bottom->addWidget(b);
    bottom->addStretch(1);
    addTotals(this, bottom, u"總計"_s, &m_totalA, &m_totalB);
    layout->addLayout(bottom);
    addBottomBar(layout);
    resize(960, 640);
}

void VoucherWindow::load()
{
    const QString headerAlias = m_kind.header, lineAlias = m_kind.lines;
    const QString headerView = headerAlias.toUpper(), lineView = lineAlias.toUpper();
    const documents::DocSpec &spec = documents::docSpec(m_voucher.find);
    const bool readOnly = m_voucher.readOnly;
    engine::DataSession *s = openDocumentSession(
        [&](engine::DataSession &s) {
            QString error;
            const auto open = [&](const QString &view, const QString &alias, engine::Buffering buffering) {
                // A read-only window opens its views as plain queries without buffering. Otherwise
                // the header is buffered by row and the lines by table, since many lines change
                // before one save.
                if (!readOnly)
                    return s.useView(view, alias, buffering, false, &error) != nullptr;
                const engine::ViewDef *def = s.database().view(view);
                return def && s.useQuery(*def, alias, false, &error) != nullptr;
            };
            if (!open(headerView, headerAlias, engine::Buffering::Row) ||
                !open(lineView, lineAlias, engine::Buffering::Table))
                qWarning().noquote() << objectName() << "cannot open the voucher views" << error;
        },
        {{u"ITEMS"_s, u"items"_s, u"itemsn"_s},
         {spec.table, spec.table, spec.keyTag},
         {u"ACITEM"_s, u"acitem"_s, u"accitemn"_s}});
    if (!s)
        return;
    // The ledger's own numbering: a dated style for the kit's New (the number box closed, the date first).
    m_numbering.style = m_dated ? runtime::NumberStyle::YearMonth : runtime::NumberStyle::Typed;
    // The number variable starts as a blank of full width before the header is placed and the
    // lines are fetched.
    s->setVariable(u"cAccno"_s, QString(kNumberWidth, u' '));
    header()->first();
    lines()->requery();
    fitBoxes({{m_date->text1(), u"accdate"_s}, {m_indate->text1(), u"indate"_s}});
}

// --- the header -------------------------------------------------------------------------------------------

void VoucherWindow::showOwnBoxes(engine::ViewCursor &header, bool row)
{
    m_indate->setValue(row ? runtime::dtoc(header.date(u"indate"_s)) : QString());
    const int d = rules::ledgerAmountDecimals();
    // During entry the totals are added up from the lines, because the header's stored totals are
    // set only at save. When browsing, the stored ones are shown, or nothing when there is no row.
    if (canEnter()) {
        recompute();
    } else {
        m_totalA->setText(row ? header.number(u"tpricea"_s).toString(d) : QString());
        m_totalB->setText(row ? header.number(u"tpriceb"_s).toString(d) : QString());
    }
}

void VoucherWindow::writeOwnBoxes()
{
    writeBox(u"indate"_s, m_indate->value());
}

// Both dates are set from the start, so a number can be previewed even if the user leaves the
// voucher date untouched.
void VoucherWindow::startDocument(engine::ViewCursor &header)
{
    const QDate today = runtime::env()._xtoday;
    header.setValue(u"accdate"_s, today);
    header.setValue(u"indate"_s, today);
}

// Shows the number the voucher would get for its date, without taking it. saveDocument takes the
// real one, which may differ from the number seen here.
void VoucherWindow::previewNumber()
{
    engine::ViewCursor *h = header();
    if (!h || h->eof())
        return;
    const runtime::NumberResult r =
        runtime::ledgerVoucherNumber(*session(), runtime::NumberMode::Preview, h->date(u"accdate"_s));
    // On a failure, or when numbers are typed, the header and the box keep what they have.
    if (!r.ok() || r.typed)
        return;
    h->setValue(u"accno"_s, r.number);
    m_number->setValue(r.number);
}

// Stores the date and, for a new voucher with dated numbering, previews its number and opens the
// rest of the window. Returning false sends the user back to the date.
bool VoucherWindow::dateLeft()
{
    writeBox(u"accdate"_s, m_date->value());
    // An edited voucher keeps its number when its date changes, so nothing more is done for it.
    if (pcondflag() != framework::CondAdding || !m_dated)
        return true;
    engine::ViewCursor *h = header();
    if (!h || h->eof())
        return true;
    if (!h->date(u"accdate"_s).isValid()) {
        // OK goes back to the date; Cancel goes on without a number, which the save then refuses.
        if (runtime::msgbox(u"X傳票日期未輸入"_s) == runtime::AnswerOk)
            return false;
        h->setValue(u"accno"_s, QString());
        m_number->setValue(QString());
    } else {
        previewNumber();
    }
    // Reached with a valid date and also after Cancel, so the lines can be entered in both cases.
    waitForDate(false);
    return true;
}

// Locks or opens what must wait for the voucher date. The number box follows a different rule:
// while a voucher with dated numbering is being added it is closed whichever value is passed.
void VoucherWindow::waitForDate(bool waiting)
{
    if (pcondflag() == framework::CondAdding && m_dated)
        m_number->text1()->setEnabled(false);
    m_grid->setEnabled(!waiting);
    m_pno->setEnabled(!waiting);
    m_toolbar->setEnabled(!waiting);
}

void VoucherWindow::pickDate(const QString &field)
{
    if (!canEnter())
        return;
    // The typed entries go into the header first; otherwise showHeader below would refill the
    // boxes from the header and lose them.
    writeBoxes();
    if (documents::pickDocumentDate(*this, m_kind.header, field)) {
        // A picked voucher date has the same effect as one typed and left: the number is previewed
        // and the locked controls open.
        if (field == u"accdate"_s && pcondflag() == framework::CondAdding && m_dated) {
            previewNumber();
            waitForDate(false);
        }
        showHeader();
    }
}

// --- the toolbar ------------------------------------------------------------------------------------------

void VoucherWindow::newDocument()
{
    DocumentWindow::newDocument();
    // The base class may not have started a new voucher, and then the totals, the lock and the
    // focus must be left alone.
    if (pcondflag() != framework::CondAdding)
        return;
    recompute();
    if (m_dated) {
        // Dated numbering starts at the date, with the grid, the count box and the toolbar locked
        // until it is left; typed numbering starts at the number.
        waitForDate(true);
        m_date->text1()->setFocus();
    } else {
        m_number->text1()->setFocus();
    }
}

void VoucherWindow::editDocument()
{
    DocumentWindow::editDocument();
    if (pcondflag() == framework::CondEditing)
        recompute();
}

void VoucherWindow::undoDocument()
{
    DocumentWindow::undoDocument();
    // Opens again what was locked for a missing date. It comes after the base class's undo, so the
    // state it tests is the one the undo left.
    waitForDate(false);
}

void VoucherWindow::afterUndo()
{
    showLines();
}

// Reads the lines in cursor order and leaves the cursor on the first one. A caller working on
// another row has to position it again. Without a line cursor the result is empty.
std::vector<rules::VoucherAmounts> VoucherWindow::lineAmounts() const
{
    std::vector<rules::VoucherAmounts> out;
    engine::ViewCursor *l = lines();
    if (!l)
        return out;
    for (bool more = l->first(); more; more = l->next())
        out.push_back({l->text(u"itemno"_s), l->text(u"memo"_s), l->number(u"pricea"_s), l->number(u"priceb"_s)});
    l->first();
    return out;
}

std::optional<QString> VoucherWindow::memoOfLine(int n) const
{
    engine::ViewCursor *l = lines();
    if (!l || n < 1 || n > l->rowCount() || !l->goPosition(n - 1))
        return std::nullopt;
    return l->text(u"memo"_s);
}

void VoucherWindow::recompute()
{
    const rules::VoucherTotals t = rules::voucherTotals(lineAmounts());
    const int d = rules::ledgerAmountDecimals();
    m_totalA->setText(t.pricea.toString(d));
    m_totalB->setText(t.priceb.toString(d));
}

// Saves in a fixed order: commit the open cell, make the checks that need no cleaning, clean the
// lines, check what is left, take the number, copy it to the lines, store. Returns true only when
// the voucher was stored; by then a next voucher may already have been started.
bool VoucherWindow::saveDocument()
{
    engine::ViewCursor *h = header();
    engine::ViewCursor *l = lines();
    if (!canEnter() || !h || h->eof() || !l)
        return false;
    // Text still in an open cell editor is not in the cursor yet. Without this commit the last
    // amount typed would be missing from the checks, the totals and the stored lines.
    if (QWidget *editor = m_grid->grid1()->openEditor(); editor)
        m_grid->grid1()->commitOpenEditor();
    writeBoxes();
    const bool adding = pcondflag() == framework::CondAdding;
    // True when this save takes the number itself; the blank check below is then skipped, because
    // the box holds a preview at most.
    const bool drawn = adding && m_dated;
    auto toLines = [this] {
        m_grid->grid1()->setFocus();
        m_grid->grid1()->activateCell(0, ColLineNo);
    };
    // A blank number and an empty date are refused before anything is drawn.
    if (!drawn && engine::big5::rtrim(m_number->value()).isEmpty()) {
        runtime::msgbox(u"S 傳票編號無法為空白,故不可存檔"_s);
        m_number->text1()->setFocus();
        return false;
    }
    if (!h->date(u"accdate"_s).isValid()) {
        runtime::msgbox(u"W傳票日期未輸入"_s);
        m_date->text1()->setFocus();
        return false;
    }
    // Judges the lines as typed, before the cleaning can drop one of them; refusalAfterClean
    // judges what remains.
    if (const QString refusal = refusalBeforeClean(lineAmounts()); !refusal.isEmpty()) {
        runtime::msgbox(refusal);
        return false;
    }
    // The lines as the save keeps them: the mask's lone hyphen cleared, then the lines the setting drops.
    const QString rule = runtime::getNmark(u'3', 297, 1);
    for (int i = int(l->rowCount()) - 1; i >= 0; --i) {
        if (!l->goPosition(i))
            continue;
        const QString account = rules::cleanedVoucherAccount(l->text(u"itemno"_s));
        if (account != l->text(u"itemno"_s))
            l->setValue(u"itemno"_s, account);
        // The cleaned account is used here, so a line holding just the mask's hyphen is judged as
        // one without an account.
        if (rules::dropsVoucherLine(rule, {account, QString(), l->number(u"pricea"_s), l->number(u"priceb"_s)}))
            l->deleteRow();
    }
    reloadGrids();
    // The cleaned lines are in the grid by now. If one of the refusals below stops the save, the
    // dropped lines do not come back and the user goes on with what is shown.
    const std::vector<rules::VoucherAmounts> kept = lineAmounts();
    const rules::VoucherTotals totals = rules::voucherTotals(kept);
    recompute();
    bool focusLines = false;
    if (const QString refusal = refusalAfterClean(kept, &focusLines); !refusal.isEmpty()) {
        runtime::msgbox(refusal);
        if (focusLines)
            toLines();
        return false;
    }
    if (const QString tooMany = rules::lineCountRefusal(int(kept.size()), m_voucher.cash); !tooMany.isEmpty()) {
        runtime::msgbox(tooMany);
        return false;
    }

    // Only now is the number taken: a refused save draws none. An edit keeps its number whatever its date.
    QString number = engine::big5::pad(m_number->value(), kNumberWidth);
    // The number is drawn for the date the header holds now and replaces the previewed one in the
    // header, the box and the lines.
    if (drawn) {
        const runtime::NumberResult r =
            runtime::ledgerVoucherNumber(*session(), runtime::NumberMode::Take, h->date(u"accdate"_s));
        if (!r.ok() || r.number.isEmpty())
            return false;
        number = r.number;
    }
    // The header and the lines get the number at the width used for storing, while the box shows
    // it without trailing blanks.
    h->setValue(u"accno"_s, number);
    m_number->setValue(engine::big5::rtrim(number));
    const QDate date = h->date(u"accdate"_s);
    // The lines carry their own copy of number and date, so a date changed in an edit has to be
    // written to them as well.
    for (bool more = l->first(); more; more = l->next()) {
        l->setValue(u"accno"_s, number);
        l->setValue(u"accdate"_s, date);
    }
    runtime::chkline(*session(), m_kind.lines, u"line_no"_s);
    fillHeader(*h, totals);
    // Set after fillHeader, so these two fields hold the totals of the kept lines whatever
    // fillHeader writes.
    h->setValue(u"tpricea"_s, QVariant::fromValue(totals.pricea));
    h->setValue(u"tpriceb"_s, QVariant::fromValue(totals.priceb));

    const framework::SaveResult saved = framework::saveDocument(m_toolbar->views(), saveHooks(adding, number));
    if (!saved.saved) {
        if (!saved.error.isEmpty())
            qInfo().noquote() << objectName() << "not saved:" << saved.code << saved.error;
        // Every entry stays for a second try; a number taken stays used.
        // The writer's refusals carry their kind letter; a table that could not be read or written does not.
        const QString &m = saved.hookMessage;
        const bool refusal = !m.isEmpty() && QStringView(u"WSXY").contains(m.at(0));
        if (!m.isEmpty() && !refusal)
            qInfo().noquote() << objectName() << "not saved:" << m;
        runtime::msgbox(refusal ? m : u"S存檔不成功,請重存!"_s);
        // The header row already holds the number and the totals of this attempt, so the boxes are
        // shown again from it.
        showHeader();
        return false;
    }
    m_number->text1()->setEnabled(true);
    waitForDate(false);
    // The question is asked after a new voucher, not after an edit. The state goes back to
    // browsing before newDocument, so the next voucher does not start from within the entry of the
    // last one.
    if (adding && runtime::msgbox(u"Y存檔完成,是否繼續"_s) == runtime::AnswerYes) {
        setPcondflag(framework::CondBrowsing);
        newDocument();
        return true;
    }
    // Reached after an edit, or when no further voucher is wanted: the window goes back to
    // browsing with the stored voucher shown.
    setPnewflag(false);
    setPupdmode(false);
    setPcondflag(framework::CondBrowsing);
    m_toolbar->onoffcmd(framework::cmdmenu::idleSet());
    m_toolbar->onoffpor({u"ALL"_s});
    setEntryAids(false);
    showLines();
    return true;
}

// --- finding ----------------------------------------------------------------------------------------------

void VoucherWindow::showAnswer(const std::optional<QString> &reply)
{
    if (!reply)
        return;
    // A blank reply stands for the number left in cAccno, while no reply at all means nothing is
    // shown. An answer starting with NOSHOW, from either source, also leaves the window where it
    // is.
    const QString answer = reply->trimmed().isEmpty() ? session()->variable(u"cAccno"_s).toString() : *reply;
    if (answer.startsWith(u"NOSHOW"_s))
        return;
    goTo(answer);
}

void VoucherWindow::searchDocument()
{
    // Cleared before the query window opens, because showAnswer falls back on this variable and
    // would otherwise go to the number of an earlier search when the reply is blank.
    session()->setVariable(u"cAccno"_s, m_voucher.cash ? QString() : QString(kNumberWidth, u' '));
    showAnswer(
        framework::callDialog(documents::docSpec(m_voucher.find).queryWindow, {QString(kNumberWidth, u' ')}, this));
}

} // namespace ledger
