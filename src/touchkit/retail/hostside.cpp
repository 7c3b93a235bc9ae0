/*
 * Connects the click to a real tshost: it copies the open order from the cursors outp_v and
 * opitem_v into a Sale, writes the changed Sale back, and passes pickers, hooks and displays on to
 * the host. readSale and writeSale belong together, because each line remembers the row it was
 * read from and is found again by that row. The rows of opitem_v must therefore not move between
 * the two calls. Boxes are looked up by object name, and one the host does not have is passed
 * over, so hosts with different sets of boxes can share this code.
 */
#include "touchkit/retail/hostside.h"

#include "touchkit/retail/processpicker.h"

#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "engine/value.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/xbrowse.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"
#include "touchkit/display/displayport.h"
#include "touchkit/display/secondscreen.h"
#include "touchkit/host/tshost.h"
#include "touchkit/menubook/dishorderwindows.h"
#include "touchkit/tables/touchdata.h"
#include "touchkit/totals/ordertotals.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace touchkit::retail {

HostSide::HostSide(tshost &host) : m_host(host) {}

// A host that implements RetailHooks gets the calls itself; for any other, m_none stands in, so
// callers need no null check.
RetailHooks &HostSide::hooks()
{
    auto *h = dynamic_cast<RetailHooks *>(&m_host);
    return h ? *h : m_none;
}

TouchData &HostSide::data()
{
    return m_host.data();
}

// The session pointer is dereferenced unchecked, so the host must have its session before a touch
// starts.
engine::DataSession &HostSide::session()
{
    return *m_host.session();
}

namespace {

// Blank or unreadable text counts as zero, so an empty box does not stop the click.
Decimal figure(const QString &text)
{
    return Decimal::parse(text.trimmed()).value_or(Decimal());
}

Decimal decimalOf(const QVariant &v)
{
    return engine::toDecimal(v).value_or(Decimal());
}

// The fields of a line the click reads and writes, by name.
struct LineFields
{
    // The indexes are looked up once per cursor, so that reading many lines does not search the
    // cursor's field names for every value.
    explicit LineFields(const engine::ViewCursor &c)
    {
        for (auto &[name, index] : fields)
            index = c.fieldIndex(QString::fromLatin1(name));
    }
    // Gives -1 for a name that is not in the list below, even if the cursor has such a field.
    int at(const char *name) const
    {
        for (const auto &[n, index] : fields)
            if (qstrcmp(n, name) == 0)
                return index;
        return -1;
    }
    // A field has to be listed here before at() can find it, and the array size has to grow with
    // the list.
    std::pair<const char *, int> fields[22] = {
        {"line_no", -1},   {"goodno", -1},     {"goodname2", -1}, {"okind", -1},    {"rem", -1},     {"prodno", -1},
        {"gnote15", -1},   {"gnote2", -1},     {"pklist1", -1},   {"pklist2", -1},  {"pklist3", -1}, {"tradeqty", -1},
        {"saleprice", -1}, {"saleprice2", -1}, {"cost", -1},      {"discrate", -1}, {"stax", -1},    {"gamount", -1},
        {"pointqty", -1},  {"pkno", -1},       {"bpkno", -1},     {"peopleqty", -1}};
};

} // namespace

// A box that is not found leaves its member at the default from HostBoxes.
HostBoxes HostSide::boxes()
{
    HostBoxes b;
    if (auto *c = m_host.findChild<framework::fgetkey *>(u"fgetkey2"_s))
        b.customer = c->value();
    if (auto *t = m_host.findChild<framework::getkey *>(u"getkey7"_s))
        b.tax = figure(t->value());
    if (auto *k = m_host.findChild<framework::getkey *>(u"getkey11"_s))
        b.taxKind = k->value();
    return b;
}

std::optional<Sale> HostSide::readSale()
{
    engine::ViewCursor *header = session().viewCursor(u"outp_v"_s);
    engine::ViewCursor *lines = session().viewCursor(u"opitem_v"_s);
    // A header at its end means no order is open. An order without lines is fine and gives a Sale
    // with an empty list.
    if (!header || !lines || header->eof()) {
        runtime::msgbox(u"W尚未開立點菜單,請先按新增"_s);
        return std::nullopt;
    }
    Sale sale;
    const auto head = [&](const char *f) { return header->value(header->fieldIndex(QString::fromLatin1(f))); };
    sale.imaxno = head("imaxno").toLongLong();
    sale.bmaxno = head("bmaxno").toLongLong();
    sale.taxrate = decimalOf(head("taxrate"));
    sale.taxamount = decimalOf(head("taxamount"));
    sale.taxamount0 = decimalOf(head("taxamount0"));
    const LineFields f(*lines);
    const qint64 n = lines->rowCount();
    // The extra 4 is only spare room for lines the touch adds; the vector grows past it if needed.
    sale.lines.reserve(size_t(n) + 4);
    // The lines read by walking them (the order's lines are held whole), the current line put back after.
    const int current = lines->position();
    int i = 0;
    for (bool more = lines->first(); more && !lines->eof(); more = lines->next(), ++i) {
        const auto v = [&](const char *name) { return lines->value(f.at(name)); };
        SaleLine l;
        // Counted from 0 at the first row, since writeSale hands this number to goPosition to find
        // the line again.
        l.row = i;
        l.lineNo = decimalOf(v("line_no"));
        l.goodno = v("goodno").toString();
        l.goodname2 = v("goodname2").toString();
        l.okind = v("okind").toString();
        l.rem = v("rem").toString();
        l.prodno = v("prodno").toString();
        l.gnote15 = v("gnote15").toString();
        l.gnote2 = v("gnote2").toString();
        // pklist2 and pklist3 are not read, so they are blank here for lines already in the order.
        // writeSale does not put them back on such lines, so the stored values stay as they are.
        l.pklist1 = v("pklist1").toString();
        l.tradeqty = decimalOf(v("tradeqty"));
        l.saleprice = decimalOf(v("saleprice"));
        l.saleprice2 = decimalOf(v("saleprice2"));
        l.cost = decimalOf(v("cost"));
        l.discrate = decimalOf(v("discrate"));
        l.stax = decimalOf(v("stax"));
        l.gamount = decimalOf(v("gamount"));
        l.pointqty = decimalOf(v("pointqty"));
        l.pkno = decimalOf(v("pkno")).unitsAt(0);
        l.bpkno = decimalOf(v("bpkno")).unitsAt(0);
        l.peopleqty = int(decimalOf(v("peopleqty")).unitsAt(0));
        sale.lines.push_back(std::move(l));
    }
    // Walking the lines moved the cursor; a negative position means there was no current line to
    // return to.
    if (current >= 0)
        lines->goPosition(current);
    return sale;
}

// The order of the parts matters: changed lines first, while the remembered rows still match; then
// removals, which shift rows; then new lines; then the header; and last the current line, whose
// position depends on all of these.
bool HostSide::writeSale(Sale &sale, int current)
{
    engine::ViewCursor *header = session().viewCursor(u"outp_v"_s);
    engine::ViewCursor *lines = session().viewCursor(u"opitem_v"_s);
    if (!header || !lines)
        return false;
    // The touch is written whole or not at all: every line it would number must fit the order.
    qint64 count = 0, highest = 0;
    for (const SaleLine &l : sale.lines)
        if (!l.removed) {
            ++count;
            if (l.isNew() || l.changed)
                highest = std::max<qint64>(highest, l.lineNo.unitsAt(0));
        }
    if (!tshost::linesFit(count, highest))
        return false;

    const LineFields f(*lines);
    QString error;
    const auto put = [&](const char *name, const QVariant &value) {
        return lines->setValue(f.at(name), value, &error);
    };
    for (const SaleLine &l : sale.lines) {
        // New lines have no row yet and removed ones are handled below, so neither is looked for
        // here.
        if (l.isNew() || !l.changed || l.removed || !lines->goPosition(l.row))
            continue;
        // Only these seven fields of an existing line are written back; a step that changes
        // another one needs it added here. The chain stops at the first field refused, so the
        // error shown belongs to that field.
        const bool ok =
            put("line_no", QVariant::fromValue(l.lineNo)) && put("tradeqty", QVariant::fromValue(l.tradeqty)) &&
            put("saleprice", QVariant::fromValue(l.saleprice)) &&
            put("saleprice2", QVariant::fromValue(l.saleprice2)) && put("discrate", QVariant::fromValue(l.discrate)) &&
            put("okind", l.okind) && put("gnote15", l.gnote15);
        if (!ok) {
            runtime::msgbox(u"W"_s + error);
            return false;
        }
    }
    // Removed lines last, from the bottom, so the rows before them keep their positions.
    for (size_t i = sale.lines.size(); i-- > 0;) {
        // With rows 1 and 3 to be removed, row 3 goes first and row 1 is still row 1; the other
        // way round, the old row 3 would already be row 2. A line both added and removed within
        // the touch was never in the cursor, so it is skipped here and in the appending below.
        const SaleLine &l = sale.lines[i];
        if (!l.isNew() && l.removed && lines->goPosition(l.row))
            lines->deleteRow(&error);
    }
    // The header's keys as they stood when the touch read them: the line-append routine takes each next key.
    for (SaleLine &l : sale.lines) {
        if (!l.isNew() || l.removed)
            continue;
        OrderLine o;
        o.goodno = l.goodno;
        o.goodname2 = l.goodname2;
        o.okind = l.okind;
        o.rem = l.rem;
        o.tradeqty = l.tradeqty;
        o.saleprice = l.saleprice;
        o.cost = l.cost;
        o.lineNo = int(l.lineNo.unitsAt(0));
        o.noGroup = l.noGroup;
        o.bpkno = int(l.bpkno);
        o.saleprice2 = l.saleprice2;
        o.gnote15 = l.gnote15;
        // Fields without a member of their own in OrderLine travel here by field name.
        o.more = {{u"discrate"_s, QVariant::fromValue(l.discrate)},
                  {u"stax"_s, QVariant::fromValue(l.stax)},
                  {u"gamount"_s, QVariant::fromValue(l.gamount)},
                  {u"pointqty"_s, QVariant::fromValue(l.pointqty)},
                  {u"prodno"_s, l.prodno},
                  {u"pklist1"_s, l.pklist1},
                  {u"pklist2"_s, l.pklist2},
                  {u"pklist3"_s, l.pklist3},
                  {u"peopleqty"_s, QVariant::fromValue(Decimal::fromInt(l.peopleqty))}};
        if (!m_host.appendLine(o))
            return false;
    }
    const auto setHead = [&](const char *name, const QVariant &value) {
        header->setValue(header->fieldIndex(QString::fromLatin1(name)), value, &error);
    };
    // Written after the appends, because the sale already holds the advanced keys; set any
    // earlier, the appended lines would start counting from those.
    setHead("imaxno", sale.imaxno);
    setHead("bmaxno", sale.bmaxno);
    setHead("taxamount", QVariant::fromValue(sale.taxamount));
    setHead("taxamount0", QVariant::fromValue(sale.taxamount0));
    // The current line's position among the lines that stay: the old ones first, then the new in order.
    int position = -1;
    for (int i = 0; i <= current && i < int(sale.lines.size()); ++i)
        if (!sale.lines[size_t(i)].removed)
            ++position;
    // With no staying line up to the current one the position is -1, and the cursor is left where
    // it is.
    if (position >= 0)
        lines->goPosition(position);
    return true;
}

bool HostSide::showsPhoto() const
{
    const QVariant v = m_host.property("nPshowipicx");
    // A host without this property gives an invalid value and so shows no photo.
    return v.isValid() && v.toInt() == 1;
}

void HostSide::showPhoto(const QString &path)
{
    QWidget *gphoto = m_host.findChild<QWidget *>(u"gphoto"_s);
    auto *image = gphoto ? gphoto->findChild<QLabel *>(u"image3"_s) : nullptr;
    if (!image)
        return;
    // An empty path or a missing file shows emplogo.bmp instead, so the photo of the goods touched
    // before does not stay up.
    const QString file = !path.isEmpty() && QFileInfo::exists(path) ? path : u"emplogo.bmp"_s;
    image->setPixmap(QPixmap(file));
    // The label's pixmap does not keep its file name, so the name is stored beside it as a
    // property.
    image->setProperty("picture", file);
}

void HostSide::openPrice(SaleLine &line)
{
    hooks().openPrice(line);
}

promotions::AddOnAnswer HostSide::pickAddOn(const QString &, const promotions::AddOnOffer &offer)
{
    return DialogPickers(m_host).getitemg(offer);
}

void HostSide::pickProcesses(const QString &form, ProcessPick &pick)
{
    callProcessPicker(form, pick, m_host);
}

int HostSide::peopleCount()
{
    return callPeopleCount(m_host);
}

QString HostSide::secondScreenFile() const
{
    return touchkit::secondScreenFile(m_host.session()->database().dataFolder());
}

// Runs after writeSale, so the grid reload at the end picks up the lines just written.
void HostSide::show(const Shown &shown)
{
    const int ad = runtime::amountDecimals(), qd = runtime::quantityDecimals();
    totals::writeTotals(m_host, {shown.amount, shown.discount, shown.tax, shown.total}, ad);
    const auto text = [&](const char *name, const QString &value) {
        if (auto *box = m_host.findChild<framework::stextbox *>(QString::fromLatin1(name)))
            box->setText(value);
    };
    text("stextbox8", QString::number(shown.lineCount));
    text("stextbox9", shown.quantity.toString(qd));
    text("stextbox1", shown.name);
    // With no current line the number and quantity boxes are blanked instead of showing zeros; the
    // name is empty then too.
    text("stextbox2", shown.current >= 0 ? shown.lineNo.toString(1) : QString());
    text("stextbox10", shown.current >= 0 ? shown.lineQty.toString(qd) : QString());
    if (auto *grid = m_host.findChild<framework::xbrowse *>(u"xbrowse1"_s))
        grid->model()->reload();
}

void HostSide::pole(pole::Layout layout, const pole::Values &values)
{
    writeLayout(m_host.qvmscom(), m_host.pdispport, layout, values);
}

void HostSide::editLine()
{
    hooks().editLine();
}

} // namespace touchkit::retail
