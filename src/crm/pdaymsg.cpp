/*
 * Sets up the message list over a period: its conditions, its input boxes and the values passed
 * from one to the other. messageListMember() describes the list, and both the window and its
 * adjustment window are built from that description. The boxes are filled in by the user, the
 * hooks look up names for typed codes, and inputs() hands the values over under the condition
 * names. Those names must therefore be the same in messageListMember() and inputs().
 */
#include "crm/pdaymsg.h"

#include "documents/adjustwindows.h"
#include "engine/big5.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "runtime/lookups.h"

#include <QHBoxLayout>

using namespace Qt::StringLiterals;

namespace crm {

namespace {

using documents::ListCondition;

constexpr const char16_t *kAll = u"(空白表全部)";

// A text without its leading and trailing blanks, as the list compares names and codes (the SQL side trims the
// same blanks with trim()).
QString blanksTrimmed(const QString &text)
{
    // Only the plain blank is removed; a tab stays, which QString::trimmed() would take off. With
    // two blanks before "A B" and one after, `from` stops at 2 and `to` at 5, leaving the three
    // characters between. A text of blanks alone ends with both at its length and gives an empty
    // string.
    qsizetype from = 0, to = text.size();
    while (from < to && text.at(from) == u' ')
        ++from;
    while (to > from && text.at(to - 1) == u' ')
        --to;
    return text.mid(from, to - from);
}

// A row of inputs with the note that a blank means all.
QWidget *inputRow(QWidget *parent, std::initializer_list<QWidget *> inputs)
{
    auto *row = new QWidget(parent);
    auto *box = new QHBoxLayout(row);
    box->setContentsMargins(0, 0, 0, 0);
    // The inputs arrive without a parent; from here the row owns them, and `parent` owns the row.
    for (QWidget *w : inputs) {
        w->setParent(row);
        box->addWidget(w);
    }
    box->addWidget(new framework::slabel(QString::fromUtf16(kAll), row));
    box->addStretch(1);
    return row;
}

framework::fgetkey *codeBox(const QString &name, const QString &caption, const framework::KeyBoxSettings &settings)
{
    // Created without a parent, so the box belongs to nobody until inputRow() takes it in.
    auto *box = new framework::fgetkey;
    box->setObjectName(name);
    box->setCaption(caption);
    box->setSettings(settings);
    box->text1()->setMaxLength(10);
    return box;
}

framework::stextbox *textBox(const QString &name, int width, bool readOnly)
{
    auto *box = new framework::stextbox;
    box->setObjectName(name);
    box->setMaxLength(width);
    // Besides refusing typing, a read-only box is left out of the tab order.
    if (readOnly) {
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
    }
    return box;
}

// The name of `code` in a master of the window's session, blank when it is not on file.
QString nameOf(const framework::stdforms &form, const QString &code, const QString &alias, const QString &key,
               const QString &field)
{
    engine::DataSession *s = form.session();
    const QString trimmed = code.trimmed();
    // An empty code is answered here with a blank, without a lookup.
    if (!s || trimmed.isEmpty())
        return QString();
    return engine::big5::rtrim(runtime::getfldname(*s, trimmed, alias, key, field).toString());
}

} // namespace

documents::ListMember messageListMember()
{
    // Called once for the window and once for its adjustment window, so a change here reaches
    // both.
    documents::ListMember m;
    m.name = u"pdaymsg"_s;
    m.source = u"SVEVENT"_s;
    // The closed state as two conditions on the option: 結案 leaves out the messages marked 0, 未結 those marked 1.
    m.conditions = {documents::rangeCondition(u"date"_s, u"l.tradedate"_s),
                    {ListCondition::Equals, u"name"_s, u"trim(l.ctmname)"_s},
                    {ListCondition::Equals, u"sales"_s, u"trim(l.salesno)"_s},
                    {ListCondition::Equals, u"closed"_s, u"(CASE WHEN l.clsmark <> 0 THEN 'Y' ELSE 'N' END)"_s},
                    {ListCondition::Equals, u"open"_s, u"(CASE WHEN l.clsmark <> 1 THEN 'Y' ELSE 'N' END)"_s}};
    m.orders = {u"l.tradedate"_s};
    m.layouts = {u"rpdaymsg"_s};
    // The order matters: inputs() takes 1 as 結案 and 2 as 未結, and leaves both conditions blank for
    // the third.
    m.optionNames = {u"結案"_s, u"未結"_s, u"全部"_s};
    m.emptyMessage = u"S此期間內沒有資料"_s;
    return m;
}

// CTM and SALES are among the tables named here because nameOf() looks the names up under those
// aliases.
pdaymsg::pdaymsg()
    : PeriodListWindow(messageListMember(),
                       {u"期間留言明細表"_s,
                        {{u"CTM"_s, u"ctmn"_s}, {u"SALES"_s, u"salesn"_s}, {u"SVEVENT"_s, QString()}},
                        {documents::dateRange(u"查詢期間 從"_s, u"svevent"_s, u"tradedate"_s)},
                        u"資料型態"_s})
{
    m_customer =
        codeBox(u"fgetkey1"_s, u"客戶代號"_s, {u"seekctm"_s, u"ctm"_s, u"ctmn"_s, u"ctmno"_s, 5, 20, false, {}});
    // Any code, and none: leaving the box only puts that customer's name (or a blank) into "客戶名稱".
    m_customer->acceptMissingCodes(true);
    // m_name is created only further down; the hook reads the pointer when it runs, not when it is
    // set.
    m_customer->core()->afterValid = [this] {
        m_name->setText(nameOf(*this, m_customer->value(), u"ctm"_s, u"ctmno"_s, u"ctmname"_s));
        return true;
    };
    // This box can be typed into, unlike the salesperson's name, because its text is itself a
    // condition of the list.
    m_name = textBox(u"stextbox1"_s, 40, false);
    m_sales = codeBox(u"fgetkey2"_s, u"轉交人員"_s,
                      {u"seeksales"_s, u"sales"_s, u"salesn"_s, u"salesno"_s, 5, 20, false, {}});
    m_sales->core()->afterValid = [this] {
        m_salesName->setText(nameOf(*this, m_sales->value(), u"sales"_s, u"salesno"_s, u"salesname"_s));
        return true;
    };
    m_salesName = textBox(u"stextbox2"_s, 20, true);
    addInput(inputRow(this, {m_customer}));
    addInput(inputRow(this, {new framework::slabel(u"客戶名稱"_s), m_name}));
    addInput(inputRow(this, {m_sales, m_salesName}));
}

documents::ListInputs pdaymsg::inputs() const
{
    // The base class's values are kept and added to, so the date range stays among them.
    documents::ListInputs in = PeriodListWindow::inputs();
    // The customer is selected by name alone; the code box serves to fill the name in. Customers
    // with the same name are therefore listed together.
    in.values[u"name"_s] = {blanksTrimmed(m_name->text())};
    in.values[u"sales"_s] = {blanksTrimmed(m_sales->value())};
    // Without an option group the list is made as for 結案.
    const int option = options() ? options()->value() : 1;
    // At most one of the two conditions is set. Option 1 asks for Y in `closed`, which leaves out
    // mark 0; option 2 asks for Y in `open`, which leaves out mark 1; a mark of 2 would satisfy
    // either.
    in.values[u"closed"_s] = {option == 1 ? u"Y"_s : QString()};
    in.values[u"open"_s] = {option == 2 ? u"Y"_s : QString()};
    return in;
}

void registerMessageListWindows()
{
    framework::registerWindow(u"pdaymsg"_s, [] { return new pdaymsg; });
    const documents::AdjustMember adjust = documents::listAdjustMember(messageListMember());
    // The description is copied into the factory, which is called after this function has
    // returned.
    framework::registerWindow(adjust.name, [adjust] { return new documents::AdjustWindow(adjust); });
}

} // namespace crm
