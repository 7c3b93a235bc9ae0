// The pieces of the customer window that the quick customer dialog shares, working on any master form's row:
// the address keys and pad, the short name filled from the name, and the salespeople's list and names.

#include "masters/partner.h"

#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "masters/getaddr.h"
#include "runtime/tables.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace masters {

bool applyAddressKey(MasterForm &form, const QStringList &fields, int index, int fkey)
{
    if (!framework::acceptsInput(form.pcondflag()) || index < 0 || index >= fields.size())
        return false;
    const QString own = form.text(fields.at(index));
    if (fkey == 4) {
        // Invoice, company and the first delivery (or factory) address, where blank.
        for (int i = 0; i < 3 && i < fields.size(); ++i)
            if (form.text(fields.at(i)).trimmed().isEmpty())
                form.setField(fields.at(i), own);
        return true;
    }
    const int source = fkey - 5;
    if (source < 0 || source >= fields.size())
        return false;
    form.setField(fields.at(index), form.text(fields.at(source)));
    return true;
}

void applyAddressPad(MasterForm &form, const QStringList &fields, QLineEdit *box, int index)
{
    if (!box || index < 0 || index >= fields.size() || !framework::acceptsInput(form.pcondflag()))
        return;
    const QString result = framework::callWindow(u"getaddr"_s, {}, &form).value_or(QString());
    const QString f = fields.at(index);
    if (index == 1) {
        const QString postal = postalCodeOf(result);
        if (form.text(u"areano"_s).trimmed().isEmpty() && !postal.isEmpty())
            form.setField(u"areano"_s, postal);
    }
    form.setField(f, form.text(f).trimmed() + result);
    box->setFocus();
    box->end(false);
}

void fillShortName(MasterForm &form, const QString &nameField)
{
    if (!framework::acceptsInput(form.pcondflag()))
        return;
    if (form.text(u"shortname"_s).trimmed().isEmpty()) {
        // Eight bytes of the name in the stored code page: a Chinese name gives four characters.
        form.setField(u"shortname"_s, engine::big5::cut(form.text(nameField), 8));
    }
}

void fillSalesList(engine::DataSession *session, framework::combo *box)
{
    engine::TableCursor *sales = session ? session->useTable(u"SALES"_s, u"sales"_s) : nullptr;
    if (!sales || !box)
        return;
    sales->setOrder(u"salesn"_s);
    for (bool more = sales->first(); more; more = sales->next())
        box->addItem(sales->text(u"salesno"_s), sales->text(u"salesname"_s));
    box->setCurrentIndex(-1);
}

QString salesNameOf(engine::DataSession *session, const QString &code)
{
    engine::TableCursor *sales = session ? session->tableCursor(u"sales"_s) : nullptr;
    if (!sales || code.trimmed().isEmpty() || !sales->setOrder(u"salesn"_s) || !sales->seek({code}))
        return QString();
    return sales->text(u"salesname"_s);
}

} // namespace masters
