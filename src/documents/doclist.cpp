// The lists of a query's result (doclist): the cursor the query window passes, in its order.

#include "documents/docsearchwindows.h"

#include "documents/docsearchcolumns.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/sgrid.h"
#include "framework/showgrid.h"
#include "masters/browsegrids.h"
#include "masters/gridcolumns.h"
#include "masters/seekwindows.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using framework::CursorModel;

namespace documents {

doclist::doclist(DocKind kind, const QString &formSetName) : stdforms(formSetName), m_kind(kind)
{
    setCaption(docSpec(kind).listCaption);
    noToolbar(this);
    setPxytype(5);
    auto *layout = new QVBoxLayout(this);
    m_list = addList(this, layout, listColumns(kind));
    m_list->chooseHandler = [this] {
        const int row = m_list->model()->currentRow();
        setPkeyvalue(fittedNumber(m_kind, m_list->keyValue(row)));
        setPshowmark(true);
        release();
    };
    m_list->quitHandler = [this] {
        setPkeyvalue(docSpec(m_kind).listQuitReply.value_or(m_preset));
        release();
    };
    resize(760, 380);
}

bool doclist::Init(const QVariantList &args)
{
    const QString alias = args.value(0).toString().trimmed();
    // The lists of a query hand back ten blanks when quit; a list under a form-set name of its own (a document's
    // copy source) hands back empty text.
    const QString quitValue = formSetName() == u"stdforms"_s || formSetName() == docSpec(m_kind).listFormSet
                                  ? QString(docSpec(m_kind).keyWidth, u' ')
                                  : QString();
    m_preset = args.size() >= 2 ? args.at(1).toString() : quitValue;
    setPkeyvalue(m_preset);
    engine::Cursor *c = session() && !alias.isEmpty() ? session()->cursor(alias) : nullptr;
    if (!c)
        return false;
    c->first();
    m_list->setRecordSource(alias);
    masters::showListFromCurrentRow(m_list);
    return true;
}

} // namespace documents
