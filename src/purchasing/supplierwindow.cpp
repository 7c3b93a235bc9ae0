#include "purchasing/supplierwindow.h"

#include "documents/headerboxes.h"
#include "documents/qtycalculator.h"
#include "documents/qtycodec.h"
#include "documents/recentprice.h"
#include "documents/windowsave.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/cmdmenu.h"
#include "framework/cursormodel.h"
#include "framework/fhelp.h"
#include "framework/fpointer.h"
#include "framework/framebox.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/savedelete.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "masters/newmaster.h"
#include "purchasing/supplierdocument.h"
#include "runtime/dates.h"
#include "runtime/msgbox.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using engine::Decimal;

namespace purchasing {

void setUpSupplierDocumentForm(framework::stdforms &form, const QString &header, const QString &lines)
{
    form.setPtablename(header);
    form.setPitemtable(lines);
    form.setPmainfield(u"tradeno"_s);
    form.setPotom(true);
    form.setPviewdbf(true);
    form.setPdelask(false);
    form.setPxytype(2);
    form.setPfocus(5, u"form1.fgetkey1.text1"_s);
    form.setPfocus(6, u"form1.xbrowse1.grid1"_s);
    form.setPfocus(7, u"form1.tradedate.text1"_s);
}

framework::cmdmenu *addDocumentToolbar(framework::stdforms &form, QVBoxLayout *layout, const QString &helpTopic,
                                       const DocumentButtons &buttons)
{
    auto *bottom = new QHBoxLayout;
    auto *pointer = new framework::fpointer(&form);
    pointer->setObjectName(u"fpointer1"_s);
    pointer->takeViewsFrom(form);
    pointer->setPmainkey(u"tradeno"_s);
    pointer->setPgridname(1, u"form1.xbrowse1"_s);
    auto *toolbar = new framework::cmdmenu(&form);
    toolbar->setObjectName(u"cmdmenu1"_s);
    auto *help = new framework::fhelp(&form);
    help->ptopic = helpTopic;
    bottom->addWidget(pointer);
    bottom->addWidget(toolbar);
    bottom->addStretch(1);
    bottom->addWidget(help);
    layout->addLayout(bottom);

    using framework::cmdmenu;
    toolbar->setClickHandler(cmdmenu::New, buttons.add);
    toolbar->setClickHandler(cmdmenu::Edit, buttons.edit);
    toolbar->setClickHandler(cmdmenu::Undo, buttons.undo);
    toolbar->setClickHandler(cmdmenu::Save, buttons.save);
    toolbar->setClickHandler(cmdmenu::Delete, buttons.remove);
    toolbar->setClickHandler(cmdmenu::Search, buttons.search);
    toolbar->setClickHandler(cmdmenu::Print, buttons.print);
    pointer->setClickHandler(framework::fpointer::Browse, buttons.browse);
    return toolbar;
}

documents::DocumentWindowSave supplierWindowSave(framework::stdforms *form, framework::cmdmenu *toolbar,
                                                 const QString &header, const QString &lines,
                                                 framework::fgetkey *number, framework::getkey *date,
                                                 framework::fgetkey *supplier)
{
    documents::DocumentWindowSave w;
    w.form = form;
    w.toolbar = toolbar;
    w.header = header;
    w.lines = lines;
    w.typedNumber = number->value();
    w.partnerTable = u"SUP"_s;
    w.partnerKey = u"supno"_s;
    w.showNumber = [number](const QString &n) { number->setValue(n); };
    w.focus = [date, supplier](documents::SaveFocus f) {
        if (f == documents::SaveFocus::Date)
            date->text1()->setFocus();
        else if (f == documents::SaveFocus::Partner)
            supplier->text1()->setFocus();
    };
    w.saved = [number] { number->text1()->setEnabled(true); };
    w.failureText = supplierDocumentSaveFailure;
    return w;
}

void setUpLineGrid(framework::stdforms &form, framework::xbrowse *grid, LineGridColumns columns,
                   std::function<void(int row)> searchGoods, std::function<void(int row)> latestPrice)
{
    framework::sgrid *g = grid->grid1();
    g->keyHandler = [&form, grid, g, columns, searchGoods](QKeyEvent *e) {
        const QModelIndex at = g->currentIndex();
        if (!at.isValid())
            return false;
        if (e->key() == Qt::Key_F2 && at.column() == columns.goods) {
            searchGoods(at.row());
            return true;
        }
        if (e->key() == Qt::Key_F5 && at.column() == columns.lineNo) {
            if (QWidget *box = form.control(u"form1.monthsec.text1"_s))
                box->setFocus();
            return true;
        }
        if ((e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) || at.column() != columns.total ||
            !framework::acceptsInput(form.pcondflag()))
            return false;
        const bool added = at.row() + 1 >= grid->model()->rowCount();
        if (added && !grid->appendRow())
            return true;
        g->setCurrentIndex(grid->model()->index(at.row() + 1, added ? columns.goods : columns.total));
        return true;
    };
    QObject::connect(g, &QAbstractItemView::doubleClicked, &form,
                     [columns, searchGoods, latestPrice](const QModelIndex &at) {
                         if (at.column() == columns.goods)
                             searchGoods(at.row());
                         else if (at.column() == columns.price)
                             latestPrice(at.row());
                     });
}

bool dateLeftUnderNumbering(framework::stdforms &form, const QString &header, runtime::NumberStyle style,
                            framework::getkey *date, framework::fgetkey *number, const std::function<void()> &preview)
{
    if (form.pcondflag() != framework::CondAdding || !documents::numbersByDate(style))
        return true;
    // OK goes back to the date; Cancel goes on with the empty date, which numbers nothing: the box stays empty and
    // the save refuses the date.
    if (!runtime::ctod(date->value()).isValid()) {
        if (runtime::msgbox(u"X進貨日期未輸入"_s) == runtime::AnswerOk)
            return false;
        if (engine::ViewCursor *h = form.session()->viewCursor(header); h && !h->eof())
            h->setValue(u"tradeno"_s, QString());
        number->setValue(QString());
        number->text1()->setEnabled(false);
        return true;
    }
    if (preview)
        preview();
    return true;
}

bool acceptLineGoods(framework::stdforms *form, framework::xbrowse *grid, engine::ViewCursor &lines, int row,
                     masters::QuickBox box, int goodsColumn)
{
    if (!framework::acceptsInput(form->pcondflag()) || !lines.goPosition(row))
        return false;
    const QString typed = lines.text(u"goodno"_s);
    if (typed.trimmed().isEmpty())
        return true;
    const masters::QuickResult found = masters::offerQuickCreation(box, typed, form);
    lines.goPosition(row);
    if (!found.accepted()) {
        lines.setValue(u"goodno"_s, QString());
        grid->model()->reload();
        grid->model()->setCurrentRow(row);
        grid->grid1()->keepCell(row, goodsColumn);
        return false;
    }
    lines.setValue(u"goodno"_s, engine::big5::key(found.code, 20));
    takeGoodsUnits(form->session()->database(), lines);
    return true;
}

void offerLinePrice(engine::Database &db, const engine::Cursor &header, engine::ViewCursor &lines, int row,
                    DefaultPrice price, int priceDecimals)
{
    if (header.eof() || header.bof() || !lines.goPosition(row) || lines.text(u"goodno"_s).trimmed().isEmpty() ||
        !lines.number(u"saleprice"_s).isZero())
        return;
    const Decimal offered =
        price(db, lines.text(u"goodno"_s), header.text(u"supno"_s), header.number(u"exrate"_s), priceDecimals);
    lines.goPosition(row);
    lines.setValue(u"saleprice"_s, QVariant::fromValue(priceAfterOffer(lines.number(u"saleprice"_s), offered)));
}

bool searchLineGoods(framework::stdforms *form, engine::ViewCursor &lines, int row)
{
    if (!framework::acceptsInput(form->pcondflag()) || !lines.goPosition(row))
        return false;
    const QString chosen = documents::chooseGoods(lines.text(u"goodno"_s), form);
    if (chosen.isEmpty() || !lines.goPosition(row))
        return false;
    lines.setValue(u"goodno"_s, engine::big5::key(chosen, 20));
    return true;
}

QString pickSupplierGoodsCode(framework::stdforms *form, const engine::Cursor &header)
{
    engine::DataSession *s = form->session();
    s->setVariable(u"cSelgoodno"_s, QString(20, u' '));
    s->setVariable(u"cSelsupno"_s, engine::big5::pad(engine::big5::cut(header.text(u"supno"_s), 10), 10));
    framework::callDialog(u"getgoods1"_s, {}, form);
    return s->variable(u"cSelgoodno"_s).toString().trimmed().isEmpty() ? QString()
                                                                       : s->variable(u"cSelgoodno"_s).toString();
}

bool takeLineQuantity(framework::stdforms *form, const QString &dialog, engine::ViewCursor &lines, int row)
{
    if (!lines.goPosition(row))
        return false;
    const std::optional<documents::QtyReply> reply =
        documents::askLineQuantity(dialog, documents::lineQtyRequest(lines, form->pcondflag()), form);
    if (!reply || !framework::acceptsInput(form->pcondflag()) || !lines.goPosition(row))
        return false;
    QString error;
    if (!documents::storeQtyReply(lines, *reply, &error)) {
        // The calculator refuses what the line cannot hold, so this is a fault of the buffer itself.
        qWarning().noquote() << "quantity not taken into the line:" << error;
        return false;
    }
    return true;
}

std::optional<Decimal> pickLatestPrice(framework::stdforms *form, const engine::Cursor &header,
                                       engine::ViewCursor &lines, int row)
{
    if (!lines.goPosition(row))
        return std::nullopt;
    const documents::RecentPricePick pick = documents::pickRecentPrice(
        form, documents::PriceHistory::Purchases, header.text(u"supno"_s), lines.text(u"goodno"_s));
    if (!pick.chosen || !lines.goPosition(row) || !lines.number(u"saleprice"_s).isZero())
        return std::nullopt;
    return priceAfterOffer(lines.number(u"saleprice"_s), pick.price);
}

void backToLineCell(framework::xbrowse *grid, int row, int column)
{
    grid->model()->reload();
    framework::sgrid *g = grid->grid1();
    g->setCurrentIndex(grid->model()->index(row, column));
    g->setFocus(Qt::OtherFocusReason);
}

void deleteSupplierDocument(framework::stdforms &form, framework::cmdmenu *toolbar, const QString &lines,
                            const QString &refusal, const documents::DocumentKindRules &kind)
{
    if (!refusal.isEmpty()) {
        runtime::msgbox(refusal);
        return;
    }
    if (runtime::msgbox(u"Y確定刪除本筆資料"_s) != runtime::AnswerYes)
        return;
    const documents::DocumentDeleteResult result = documents::deleteStockDocument(toolbar->views(), kind);
    framework::DeleteResult del = result.del;
    if (!result.refusal.isEmpty())
        del.hookMessage = result.refusal;
    else if (!del.deleted && del.hookMessage.isEmpty())
        del.hookMessage = u"S存檔不成功,請重存!"_s;
    toolbar->endDelete(del);
    form.setPcondflag(framework::CondBrowsing);
    if (engine::ViewCursor *d = form.session()->viewCursor(lines))
        d->requery();
    framework::refreshForm(&form);
}

} // namespace purchasing
