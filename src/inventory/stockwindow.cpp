/*
 * Supplies what the stock document windows share: header boxes, grid buttons, the session and the
 * date check ahead of a save. Whatever differs between kinds comes from the fields and function
 * pointers of m_stockKind. The grid must exist before makeBulkFillButton() or addGridButtons() is
 * called, since both use m_grid.
 */
#include "inventory/stockwindow.h"

#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/cmdmenu.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/xbrowse.h"
#include "inventory/stocklines.h"
#include "runtime/masks.h"
#include "runtime/msgbox.h"
#include "runtime/settings.h"

#include <QHBoxLayout>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace inventory {

// The base is initialised before the member, so it receives `kind` while it is still whole; only
// then is it moved into m_stockKind.
StockDocumentWindow::StockDocumentWindow(const QString &setName, const QString &caption, Kind kind)
    : DocumentWindow(setName, caption, kind), m_stockKind(std::move(kind))
{
}

void StockDocumentWindow::makeHeaderEntries()
{
    m_stno = codeList(u"stno"_s, u"STOCK"_s, u"stno"_s, u"stname"_s);
    m_salesno = codeList(u"salesno"_s, u"SALES"_s, u"salesno"_s, u"salesname"_s);
    m_remark = memoBox(m_stockKind.remarkField);
}

void StockDocumentWindow::makeBulkFillButton(const std::function<void()> &fill)
{
    m_bulkFill = new framework::scmdbtn(u"..."_s, m_grid);
    m_bulkFill->setObjectName(u"bulkfill"_s);
    m_bulkFill->setToolTip(u"整批代入資料做代入"_s);
    connect(m_bulkFill, &QPushButton::clicked, this, fill);
}

void StockDocumentWindow::addGridButtons(std::initializer_list<framework::scmdbtn *> buttons)
{
    auto *row = new QHBoxLayout;
    for (framework::scmdbtn *b : buttons)
        row->addWidget(b);
    // The stretch takes the spare width and keeps the buttons together at the left.
    row->addStretch(1);
    if (auto *panel = qobject_cast<QBoxLayout *>(m_grid->layout()))
        panel->addLayout(row);
}

engine::DataSession *StockDocumentWindow::openSession()
{
    engine::DataSession *s = openDocumentSession([this](engine::DataSession &session) { m_stockKind.views(session); },
                                                 {{u"DGOODS"_s, u"dgoods"_s, QString()},
                                                  {u"GOODS"_s, u"goods"_s, QString()},
                                                  {u"STOCK"_s, u"stock"_s, QString()},
                                                  {u"SALES"_s, u"sales"_s, QString()}});
    // Null goes back to the caller unchanged, so a window tests the result before it uses the
    // session.
    if (s)
        runtime::refreshPublicDecimals();
    return s;
}

documents::DocumentKindRules StockDocumentWindow::kindRules(const framework::DocumentViews &views) const
{
    // Called without a null test, like `views` and `prepare`, so every kind has to set all three.
    return m_stockKind.rules(views);
}

void StockDocumentWindow::fillSave(documents::DocumentWindowSave &w, const framework::DocumentViews &views)
{
    // The hook runs after this method has returned, so it holds its own copy of `views`.
    w.prepare = [this, views] {
        // A document without a date is refused whatever the numbering, before any number is taken.
        engine::ViewCursor *h = header();
        // A missing header is refused like a missing date. Returning false here leaves the lines
        // untouched, as the kind's preparation comes only after this check.
        if (!h || !h->date(m_kind.dateField).isValid()) {
            runtime::msgbox(m_stockKind.noDate);
            m_date->text1()->setFocus();
            return false;
        }
        m_stockKind.prepare(views);
        return true;
    };
    w.setNumber = [views](const QString &number) { setDocumentNumber(views, number); };
}

} // namespace inventory
