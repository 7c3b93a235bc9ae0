#pragma once

// The sales window's tests of its extra buttons: the window's fixture with readers of its boxes and lines.

#include "outputfixture.h"

#include "engine/session.h"
#include "support/whenopen.h"

#include <QPushButton>

#include <functional>

namespace outputtest {

// Runs `action` on the first open window of class W once one is open (windows that keep the framework's
// form-set name are found by their class); true when it ran, read after the opening call returned.
template <typename W> std::shared_ptr<bool> whenClassOpen(std::function<void(W *)> action)
{
    auto ran = std::make_shared<bool>(false);
    testsupport::whenClassShown<W>([=](W *w) {
        *ran = true;
        action(w);
    });
    return ran;
}

template <typename W> bool classOpen()
{
    for (framework::stdforms *f : framework::stdforms::openWindows())
        if (qobject_cast<W *>(f))
            return true;
    return false;
}

class OutputExtrasTest : public OutputTest
{
protected:
    static framework::getkey *box(sales::output *w, const QString &name)
    {
        return w->findChild<framework::getkey *>(name);
    }
    static QPushButton *button(sales::output *w, const QString &name) { return w->findChild<QPushButton *>(name); }
    static engine::ViewCursor *lineView(sales::output *w) { return w->session()->viewCursor(u"opitem_v"_s); }
    static engine::ViewCursor *header(sales::output *w) { return w->session()->viewCursor(u"outp_v"_s); }
    // One field of every line, numbers at `decimals`.
    static QStringList column(sales::output *w, const QString &field, int decimals = 0)
    {
        QStringList out;
        engine::ViewCursor *d = lineView(w);
        for (bool more = d->first(); more; more = d->next())
            out << (d->field(field)->type == engine::FieldType::Char ? d->text(field).trimmed()
                                                                     : d->number(field).toString(decimals));
        return out;
    }
    // Opened by its menu name, New, and the customer when one is given.
    sales::output *newSale(const QString &customer = u"C1"_s)
    {
        sales::output *w = openOutput();
        if (w) {
            click(w, framework::cmdmenu::New);
            if (!customer.isEmpty())
                chooseCustomer(w, customer);
        }
        return w;
    }
};

} // namespace outputtest
