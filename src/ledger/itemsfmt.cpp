/*
 * Finds accounts by the beginning of their code and hands the result back through a session
 * variable. The first window stores the typed text, counts the matches and opens a list when there
 * are several. That list works in the same session and overwrites the variable on a choice, so the
 * text must be stored before the list opens.
 */
#include "ledger/itemsfmt.h"

#include "engine/big5.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/keyboxes.h"
#include "framework/sgrid.h"
#include "framework/showgrid.h"
#include "ledger/accountboxes.h"
#include "ledger/chart.h"
#include "masters/gridcolumns.h"
#include "masters/seekwindows.h"
#include "runtime/msgbox.h"

#include <QVBoxLayout>

#include <tuple>

using namespace Qt::StringLiterals;

namespace ledger {

namespace {

const QString kItemno = QString::fromUtf16(kItemnoVariable);

// The accounts whose code begins with the search text, for the list (the text read from the session).
engine::ViewDef accountsBeginning()
{
    engine::ViewDef v;
    // Comparing with substr takes the text literally, so a typed % or _ is no wildcard as it would
    // be with LIKE. The text "11" matches "1101" but not "2110". It fills both placeholders, so
    // its variable is named twice below.
    v.sql = u"SELECT ITEMS.itemno, ITEMS.itemname FROM ITEMS WHERE substr(ITEMS.itemno, 1, length(?)) = ? "
            "ORDER BY ITEMS.itemno, ITEMS.recno"_s;
    v.parameters << u"cItemsearch"_s << u"cItemsearch"_s;
    return v;
}

} // namespace

void listAccountsBeginning(framework::stdforms *opener, const QString &text)
{
    engine::DataSession *s = opener->session();
    const QString alias = u"itemsfmt_list"_s;
    // The query takes its parameters from this variable, so it is set before the query is opened.
    s->setVariable(u"cItemsearch"_s, text);
    if (s->useQuery(accountsBeginning(), alias)) {
        framework::callDialog(u"lookitems"_s, {alias}, opener);
        // Closed only after the dialog has returned, as the list reads from this cursor while it
        // is shown.
        s->close(alias);
    }
}

itemsfmt::itemsfmt() : stdforms(u"itemsfmt"_s)
{
    prepareDialog(*this, u"科目代號查詢視窗"_s);
    auto *layout = new QVBoxLayout(this);
    m_code = new framework::fgetkey(this);
    m_code->setObjectName(u"fgetkey1"_s);
    m_code->setCaption(u"科目代號"_s);
    // The first characters of a code are a search text too.
    bindAccountBox(*m_code, m_code->text1(), true);
    layout->addWidget(m_code);
    std::tie(m_ok, m_quit) = framework::addConfirmQuitRow(this, layout, u"okbtn"_s, u"quitbtn"_s);
    m_ok->setDefault(true); // Enter in the box searches
    connect(m_ok, &QPushButton::clicked, this, &itemsfmt::ok);
    connect(m_quit, &QPushButton::clicked, this, &itemsfmt::quit);
}

bool itemsfmt::Init(const QVariantList &)
{
    setPcondflag(framework::CondEditing);
    m_code->setValue(QString());
    m_code->text1()->setFocus(Qt::OtherFocusReason);
    return session() != nullptr;
}

void itemsfmt::ok()
{
    engine::DataSession *s = session();
    const QString text = m_code->value().trimmed();
    s->setVariable(kItemno, text);
    const qint64 found = countAccountsBeginning(s->database(), text);
    if (found == 0) {
        runtime::msgbox(u"S無此查詢資料"_s);
        return;
    }
    // The window is released after the list has closed, so the caller goes on only when the
    // variable holds its final value.
    if (found > 1)
        listAccountsBeginning(this, text);
    release();
}

void itemsfmt::quit()
{
    // items::search tests for this beginning and then leaves the current row alone.
    session()->setVariable(kItemno, u"NOSHOW  "_s);
    release();
}

lookitems::lookitems() : stdforms(u"lookitems"_s)
{
    prepareDialog(*this, u"會計科目資料瀏覽視窗"_s);
    auto *layout = new QVBoxLayout(this);
    m_list = new framework::showgrid(this);
    m_list->setColumns(
        {masters::listColumn(u"itemno"_s, u"科目代號"_s, 90), masters::listColumn(u"itemname"_s, u"科目名稱"_s, 260)});
    layout->addWidget(m_list, 1);
    m_list->chooseHandler = [this] {
        // The grid reports a negative row when no cell is active; the model's current row is used
        // instead.
        const int row =
            m_list->grid1()->activeRow() >= 0 ? m_list->grid1()->activeRow() : m_list->model()->currentRow();
        if (row >= 0)
            session()->setVariable(kItemno, engine::big5::pad(m_list->keyValue(row), 8));
        release();
    };
    m_list->quitHandler = [this] { release(); };
    resize(420, 380);
}

bool lookitems::Init(const QVariantList &args)
{
    const QString alias = args.value(0).toString().trimmed();
    engine::Cursor *c = session() && !alias.isEmpty() ? session()->cursor(alias) : nullptr;
    if (!c)
        return false;
    // The list is shown from the cursor's current row, so the cursor has to stand on the first one
    // beforehand.
    c->first();
    m_list->setRecordSource(alias);
    masters::showListFromCurrentRow(m_list);
    return true;
}

} // namespace ledger
