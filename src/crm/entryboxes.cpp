#include "crm/entryboxes.h"

#include "engine/session.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "masters/masterform.h"
#include "runtime/msgbox.h"

using namespace Qt::StringLiterals;

namespace crm {

void EntryNumbering::preview(masters::MasterForm &form) const
{
    const runtime::NumberResult r = runtime::documentNumber(*form.session(), kind, style, runtime::NumberMode::Preview,
                                                            form.field(u"tradedate"_s).toDate());
    if (r.ok() && !r.typed) {
        form.setField(u"tradeno"_s, r.number);
        framework::refreshForm(&form); // the number box is bound through the framework, not by the window
    }
}

bool EntryNumbering::leaveDate(masters::MasterForm &form) const
{
    if (form.pcondflag() != framework::CondAdding || !automatic() || style.style == runtime::NumberStyle::Continuous)
        return true;
    if (!form.field(u"tradedate"_s).toDate().isValid())
        return runtime::msgbox(noDate) != runtime::AnswerOk;
    preview(form);
    return true;
}

bool EntryNumbering::take(masters::MasterForm &form) const
{
    if (form.pcondflag() != framework::CondAdding || !automatic())
        return true;
    // A date style needs the date before a number is drawn.
    if (style.style != runtime::NumberStyle::Continuous && !form.field(u"tradedate"_s).toDate().isValid()) {
        runtime::msgbox(noDate);
        return false;
    }
    const runtime::NumberResult r = runtime::documentNumber(*form.session(), kind, style, runtime::NumberMode::Take,
                                                            form.field(u"tradedate"_s).toDate());
    if (!r.ok() || r.number.isEmpty())
        return false;
    form.setField(u"tradeno"_s, r.number);
    return true;
}

void fillCaller(masters::MasterForm &form, CallerSide side, const QString &code)
{
    if (!framework::acceptsInput(form.pcondflag()))
        return;
    const std::optional<CallerDetails> d = callerDetails(*form.session(), side, code);
    if (!d)
        return;
    const QString values[] = {d->name, d->address, d->tel, d->fax, d->attention, d->email};
    for (size_t i = 0; i < std::size(values); ++i)
        form.setField(QString::fromUtf16(kCallerFields[i]), values[i]);
}

std::pair<framework::fgetkey *, framework::fgetkey *> callerCodeBoxes(masters::MasterForm &form, const QString &alias)
{
    const auto make = [&](CallerSide side, const QString &field, const QString &caption, const QString &seek,
                          const QString &table, const QString &tag) {
        auto *box = new framework::fgetkey(&form);
        box->setObjectName(field);
        box->setCaption(caption);
        box->setPshowform(seek);
        box->setPshowselect(table);
        box->setPshoworder(tag);
        box->setPshowkey(field);
        box->setControlSource(alias + u"."_s + field);
        box->core()->afterValid = [&form, side, box] {
            fillCaller(form, side, box->value());
            return true;
        };
        return box;
    };
    return {make(CallerSide::Customer, u"ctmno"_s, u"客戶代號"_s, u"seekctm"_s, u"CTM"_s, u"ctmn"_s),
            make(CallerSide::Supplier, u"supno"_s, u"廠商代號"_s, u"seeksup"_s, u"SUP"_s, u"supn"_s)};
}

void queryCustomer(masters::MasterForm &form, framework::fgetkey *box)
{
    if (!framework::acceptsInput(form.pcondflag()))
        return;
    engine::DataSession *s = form.session();
    s->setVariable(u"cCtmno"_s, QString(10, u' '));
    const std::optional<QString> chosen = framework::callDialog(u"ctmsfmt"_s, {}, &form);
    const QString code = s->variable(u"cCtmno"_s).toString().trimmed();
    const QString picked = code.isEmpty() ? chosen.value_or(QString()).trimmed() : code;
    if (!picked.isEmpty() && picked != u"NOSHOW"_s) {
        box->setValue(picked);
        form.setField(u"ctmno"_s, picked);
    }
    box->text1()->setFocus(Qt::OtherFocusReason);
}

} // namespace crm
