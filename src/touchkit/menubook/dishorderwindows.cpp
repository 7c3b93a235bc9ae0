/*
 * Builds two modal pickers, one for a promotion's add-on quantity and one for ticking companion
 * rows, and connects them to a dish order. Data goes out and back in different forms: typed values
 * travel to a window as variant maps, while the answer returns as one text that the window leaves
 * as its key value. For each picker a static pair of functions does the packing and the reading
 * back, so the field names there and in Init have to agree. DialogPickers joins the steps of one
 * call (pack, open, unpack), and orderDish runs a whole tile touch with it.
 */
#include "touchkit/menubook/dishorderwindows.h"

#include "engine/value.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"
#include "touchkit/host/tshost.h"
#include "touchkit/menubook/tiles.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace touchkit {

namespace {

// Wraps the decimal itself rather than a double or a text, so no digits are lost on the way into
// the picker; decimalOf is the way back.
QVariant money(const engine::Decimal &d)
{
    return QVariant::fromValue(d);
}

// A value that cannot be read as a decimal counts as 0.
engine::Decimal decimalOf(const QVariant &v)
{
    return engine::toDecimal(v).value_or(engine::Decimal());
}

// The buttons every picker ends with: "確定(&O)" and "取消(&C)" (Esc and the close box press the latter).
void addButtons(framework::stdforms *form, QBoxLayout *column, const std::function<void()> &ok,
                const std::function<void()> &cancel)
{
    auto *row = new QHBoxLayout;
    auto *okButton = new framework::scmdbtn(u"確定(&O)"_s, form);
    okButton->setObjectName(u"okbtn"_s);
    auto *cancelButton = new framework::scmdbtn(u"取消(&C)"_s, form);
    cancelButton->setObjectName(u"exitbtn"_s);
    row->addStretch(1);
    row->addWidget(okButton);
    row->addWidget(cancelButton);
    column->addLayout(row);
    // The form is the context object of both connections, so they end with it and the captured
    // pointers are not used after it is gone.
    QObject::connect(okButton, &QPushButton::clicked, form, ok);
    QObject::connect(cancelButton, &QPushButton::clicked, form, cancel);
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_Escape), form), &QShortcut::activated, form, cancel);
}

// The reply's values by name ("name=value;…").
QHash<QString, QString> fieldsOf(const QString &reply)
{
    // Parts without a name before the "=" are dropped, and a repeated name keeps its last value.
    // "lnRet_gqty=2;lnRet_ok=1" gives two entries. A value may contain "=", since only the first
    // one splits, but not ";".
    QHash<QString, QString> out;
    for (const QString &part : reply.split(u';', Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(u'=');
        if (eq > 0)
            out.insert(part.left(eq), part.mid(eq + 1));
    }
    return out;
}

} // namespace

getitemg::getitemg(QWidget *parent)
    : stdforms(u"getitemg"_s, parent), m_offer(new QLabel(this)), m_qty(new framework::stextbox(this))
{
    setWindowModality(Qt::ApplicationModal);
    setCaption(u"促銷加購"_s);
    auto *column = new QVBoxLayout(this);
    m_offer->setObjectName(u"offer"_s);
    m_offer->setWordWrap(true);
    column->addWidget(m_offer);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(u"數量"_s, this));
    m_qty->setObjectName(u"text1"_s);
    m_qty->setAlignment(Qt::AlignRight);
    row->addWidget(m_qty, 1);
    column->addLayout(row);
    addButtons(
        this, column, [this] { confirm(); }, [this] { cancel(); });
    connect(m_qty, &QLineEdit::returnPressed, this, [this] { confirm(); });
}

// Init looks these keys up by the same spelling, and a misspelt one would silently read as 0 or
// blank.
QVariantMap getitemg::argumentOf(const promotions::AddOnOffer &offer)
{
    return {{u"lcMgoodname2"_s, offer.lcMgoodname2},      {u"lcRet_goodno"_s, offer.lcRet_goodno},
            {u"lcRet_goodname"_s, offer.lcRet_goodname},  {u"lnRet_listprice"_s, money(offer.lnRet_listprice)},
            {u"lnRet_gcost"_s, money(offer.lnRet_gcost)}, {u"lnRet_kpkno"_s, offer.lnRet_kpkno},
            {u"lnPromprice"_s, money(offer.lnPromprice)}, {u"lnPromdis"_s, money(offer.lnPromdis)},
            {u"lnSelqty"_s, money(offer.lnSelqty)},       {u"lnSelqty2"_s, money(offer.lnSelqty2)},
            {u"lnTot_tsqty"_s, money(offer.lnTot_tsqty)}, {u"lnMaxqty"_s, money(offer.lnMaxqty)}};
}

QString getitemg::replyOf(const promotions::AddOnAnswer &answer)
{
    return u"lnRet_gqty=%1;lnRet_ok=%2"_s.arg(answer.lnRet_gqty.toString()).arg(answer.lnRet_ok);
}

// An answer counts as taken only with a readable quantity and lnRet_ok exactly "1"; everything
// else returns the default answer. The upper limit is not checked again here, as confirm() has
// already applied it.
promotions::AddOnAnswer getitemg::answerOf(const std::optional<QString> &reply)
{
    promotions::AddOnAnswer answer;
    if (!reply)
        return answer;
    const QHash<QString, QString> fields = fieldsOf(*reply);
    const std::optional<engine::Decimal> qty = engine::Decimal::parse(fields.value(u"lnRet_gqty"_s));
    if (!qty || fields.value(u"lnRet_ok"_s) != u"1"_s)
        return answer;
    answer.lnRet_gqty = *qty;
    answer.lnRet_ok = 1;
    return answer;
}

bool getitemg::Init(const QVariantList &args)
{
    if (!stdforms::Init({}))
        return false;
    const QVariantMap offer = args.isEmpty() ? QVariantMap() : args.front().toMap();
    // Without an offer the limit is 0, so confirm() refuses every quantity and only cancelling
    // leaves the picker.
    m_most = decimalOf(offer.value(u"lnMaxqty"_s));
    // A promotion price above 0 is taken as it is. Otherwise lnPromdis works as a percentage: list
    // price 120 with lnPromdis 80 gives 120 × 0.80 = 96, rounded to the price decimals.
    const engine::Decimal promprice = decimalOf(offer.value(u"lnPromprice"_s));
    // A blank or non-numeric setting reads as 0 decimals, and the clamp keeps the count within 0
    // to 9.
    const int priceDecimals = qBound(0, runtime::publicDecimals().cPridec.trimmed().toInt(), 9);
    // The price the add-on goes at: the row's price, else its share of the list price.
    const engine::Decimal price =
        promprice > engine::Decimal()
            ? promprice
            : decimalOf(offer.value(u"lnRet_listprice"_s))
                  .multiplied(decimalOf(offer.value(u"lnPromdis"_s)) * engine::Decimal(1, 2), priceDecimals);
    m_offer->setText(u"%1 加購 %2\n單價 %3  最多 %4"_s.arg(offer.value(u"lcMgoodname2"_s).toString().trimmed(),
                                                           offer.value(u"lcRet_goodname"_s).toString().trimmed(),
                                                           priceFigure(price), m_most.toString(0)));
    // The reply starts as "nothing taken", so only a successful confirm() can turn it into an
    // add-on.
    setPkeyvalue(replyOf({}));
    setPcondflag(framework::CondEditing);
    m_qty->setText(u"1"_s);
    m_qty->selectAll();
    m_qty->setFocus();
    return true;
}

// Returns false and leaves the reply untouched when the quantity is refused; the text is selected
// again so that typing replaces it.
bool getitemg::confirm()
{
    const std::optional<engine::Decimal> qty = engine::Decimal::parse(m_qty->text());
    if (!qty || *qty <= engine::Decimal() || *qty > m_most) {
        runtime::msgbox(u"S數量須為 1 到 %1"_s.arg(m_most.toString(0)));
        m_qty->setFocus();
        m_qty->selectAll();
        return false;
    }
    promotions::AddOnAnswer answer;
    answer.lnRet_gqty = *qty;
    answer.lnRet_ok = 1;
    setPkeyvalue(replyOf(answer));
    release();
    return true;
}

void getitemg::cancel()
{
    setPkeyvalue(replyOf({}));
    release();
}

gettsmenui2::gettsmenui2(QWidget *parent) : stdforms(u"gettsmenui2"_s, parent), m_rows(new QWidget(this))
{
    setWindowModality(Qt::ApplicationModal);
    setCaption(u"促銷搭配"_s);
    auto *column = new QVBoxLayout(this);
    m_rows->setObjectName(u"rows"_s);
    // Constructing the grid with m_rows as parent installs it as that widget's layout, which is
    // how Init finds it again.
    new QGridLayout(m_rows);
    column->addWidget(m_rows, 1);
    addButtons(
        this, column, [this] { confirm(); }, [this] { cancel(); });
}

// Rows count from 1, and the lookup goes by object name; a number without a row, or a call before
// Init, gives null.
QCheckBox *gettsmenui2::chkmark(int n) const
{
    return m_rows->findChild<QCheckBox *>(u"chkmark%1"_s.arg(n));
}

framework::stextbox *gettsmenui2::selqty(int n) const
{
    return m_rows->findChild<framework::stextbox *>(u"selqty%1"_s.arg(n));
}

QVariantList gettsmenui2::argumentOf(const std::vector<promotions::CompanionRow> &rows)
{
    QVariantList out;
    for (const promotions::CompanionRow &r : rows)
        out << QVariantMap{{u"goodname2"_s, r.goodname2},
                           {u"promprice"_s, money(r.promprice)},
                           {u"selqty"_s, money(r.selqty)},
                           {u"chkmark"_s, r.chkmark}};
    return out;
}

// Rows and reply lines are matched by position alone, so the rows must be in the order argumentOf
// received them. With "chkmark=1;selqty=2" on the first line and "chkmark=0;selqty=1" on the
// second, row 1 is ticked with quantity 2, while row 2 is unticked and keeps its own selqty.
void gettsmenui2::answerInto(const std::optional<QString> &reply, std::vector<promotions::CompanionRow> &rows)
{
    // Every tick is cleared first, so a preset tick does not survive a missing reply or a reply
    // with fewer lines than rows.
    for (promotions::CompanionRow &r : rows)
        r.chkmark = 0;
    if (!reply)
        return;
    // One "chkmark=…;selqty=…" per row, rows separated by a line feed.
    const QStringList parts = reply->split(u'\n');
    for (size_t i = 0; i < rows.size() && qsizetype(i) < parts.size(); ++i) {
        const QHash<QString, QString> fields = fieldsOf(parts.at(qsizetype(i)));
        const std::optional<engine::Decimal> qty = engine::Decimal::parse(fields.value(u"selqty"_s));
        if (fields.value(u"chkmark"_s) == u"1"_s && qty) {
            rows[i].chkmark = 1;
            rows[i].selqty = *qty;
        }
    }
}

// Meant to run once per form: rows are added to the grid without clearing it, and their object
// names must stay unique for chkmark() and selqty() to find them.
bool gettsmenui2::Init(const QVariantList &args)
{
    if (!stdforms::Init({}))
        return false;
    auto *grid = qobject_cast<QGridLayout *>(m_rows->layout());
    const QVariantList rows = args.isEmpty() ? QVariantList() : args.front().toList();
    m_count = int(rows.size());
    for (int i = 0; i < m_count; ++i) {
        const QVariantMap row = rows.at(i).toMap();
        auto *check = new QCheckBox(u"%1  %2"_s.arg(row.value(u"goodname2"_s).toString().trimmed(),
                                                    priceFigure(decimalOf(row.value(u"promprice"_s)))),
                                    m_rows);
        check->setObjectName(u"chkmark%1"_s.arg(i + 1));
        check->setChecked(row.value(u"chkmark"_s).toInt() == 1);
        auto *qty = new framework::stextbox(m_rows);
        qty->setObjectName(u"selqty%1"_s.arg(i + 1));
        qty->setAlignment(Qt::AlignRight);
        // The quantity is shown with the configured number of decimals, held within 0 to 4.
        qty->setText(decimalOf(row.value(u"selqty"_s))
                         .toString(qBound(0, runtime::publicDecimals().cQtydec.trimmed().toInt(), 4)));
        grid->addWidget(check, i, 0);
        grid->addWidget(qty, i, 1);
    }
    setPkeyvalue(QString());
    setPcondflag(framework::CondEditing);
    // With no rows there is no first check box to take the focus.
    if (QCheckBox *first = chkmark(1))
        first->setFocus();
    return true;
}

// Checks the rows from the top and stops at the first ticked one without a quantity above 0. The
// reply is set only after the loop, so a refusal leaves no partial answer behind.
bool gettsmenui2::confirm()
{
    QStringList parts;
    for (int n = 1; n <= m_count; ++n) {
        const bool ticked = chkmark(n)->isChecked();
        const std::optional<engine::Decimal> qty = engine::Decimal::parse(selqty(n)->text());
        if (ticked && (!qty || *qty <= engine::Decimal())) {
            runtime::msgbox(u"S數量須大於 0"_s);
            selqty(n)->setFocus();
            selqty(n)->selectAll();
            return false;
        }
        // Unticked rows are written too, since answerInto counts lines to find each row. An
        // unreadable quantity on an unticked row goes out as 0 and is ignored there.
        parts << u"chkmark=%1;selqty=%2"_s.arg(ticked ? 1 : 0).arg(qty ? qty->toString() : u"0"_s);
    }
    setPkeyvalue(parts.join(u'\n'));
    release();
    return true;
}

void gettsmenui2::cancel()
{
    setPkeyvalue(QString());
    release();
}

std::optional<ChoiceState> DialogPickers::choose(const QString &screen, const ChoiceScreenCall &call)
{
    return callChoiceScreen(screen, call, {}, &m_opener);
}

promotions::AddOnAnswer DialogPickers::getitemg(const promotions::AddOnOffer &offer)
{
    // The class needs its namespace here, because inside this member function the plain name means
    // the function itself.
    return touchkit::getitemg::answerOf(
        framework::callDialog(u"getitemg"_s, {touchkit::getitemg::argumentOf(offer)}, &m_opener));
}

std::vector<promotions::CompanionRow> DialogPickers::gettsmenui2(const std::vector<promotions::CompanionRow> &rows)
{
    // Working on a copy keeps the other fields of each row as the caller passed them; only chkmark
    // and selqty can change.
    std::vector<promotions::CompanionRow> out = rows;
    touchkit::gettsmenui2::answerInto(
        framework::callDialog(u"gettsmenui2"_s, {touchkit::gettsmenui2::argumentOf(rows)}, &m_opener), out);
    return out;
}

bool orderDish(tshost &host, const gmenubtn &tile)
{
    // One object serves as both the choice screens and the promotion pickers. DishOrder keeps
    // references to it, so it must be declared first and outlive the order.
    DialogPickers pickers(host);
    DishOrder order(host, pickers, pickers);
    return order.touch(DishTouch::of(tile));
}

} // namespace touchkit
