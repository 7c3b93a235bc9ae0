// The number search windows of the documents (docseek): the headers from a start value on, in number order.

#include "documents/docsearchwindows.h"

#include "documents/docsearchcolumns.h"
#include "engine/session.h"
#include "framework/sgrid.h"
#include "framework/showgrid.h"
#include "masters/browsegrids.h"
#include "masters/seekwindows.h"
#include "runtime/env.h"
#include "runtime/lookups.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using framework::CursorModel;

namespace documents {

docseek::docseek(DocKind kind) : stdforms(docSpec(kind).seekFormSet), m_kind(kind)
{
    const DocSpec &spec = docSpec(kind);
    setCaption(spec.seekCaption);
    noToolbar(this);
    if (spec.seekCentred)
        setPxytype(5);
    // Customers' names looked up in a CTM of the window's own leave the opener's cursors where they are.
    if (spec.seekOwnCustomers)
        m_customers = runtime::tempfile(u'C');
    auto *layout = new QVBoxLayout(this);
    m_list = addList(this, layout, seekColumns(kind, m_customers));
    m_list->chooseFromColumn(spec.pickFromColumn);
    resize(spec.seekSize);
}

bool docseek::Init(const QVariantList &args)
{
    const DocSpec &spec = docSpec(m_kind);
    const QString start = args.value(0).toString();
    setPkeyvalue(start);
    if (!spec.seekCentred && args.size() >= 3)
        move(cellsToPixels(args.at(1).toLongLong(), args.at(2).toLongLong()));
    engine::DataSession *s = session();
    if (!s)
        return false;
    if (!m_customers.isEmpty())
        s->useTable(u"CTM"_s, m_customers);
    m_alias = masters::showSearchView(*s, spec.searchView, start, m_list);
    return !m_alias.isEmpty();
}

void docseek::formInit()
{
    // A bare search has no window colour, no adjustment program, no entry row.
    if (!docSpec(m_kind).seekBare)
        stdforms::formInit();
}

void docseek::unload()
{
    if (session() && !m_alias.isEmpty())
        session()->close(m_alias);
    if (session() && !m_customers.isEmpty())
        session()->close(m_customers);
}

} // namespace documents
