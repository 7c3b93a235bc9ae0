/*
 * Edits posting templates as a header with a grid of lines. load() opens both views and reads the
 * amount sources, which then serve as the choices of the two code columns and as the names beside
 * them. A new template shows a previewed code that saveDocument() replaces with one really taken
 * from the counter. That save settles the grid, the header and the lines in the views first and
 * only then hands them to the framework to be stored.
 */
#include "posting/model.h"

#include "documents/headerboxes.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "engine/value.h"
#include "framework/cmdmenu.h"
#include "framework/inputboxes.h"
#include "framework/keyboxes.h"
#include "framework/savedelete.h"
#include "framework/sgrid.h"
#include "framework/xbrowse.h"
#include "posting/codecells.h"
#include "runtime/numbering.h"

#include <QDebug>
#include <QGridLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using framework::CursorModel;

namespace posting {

namespace {

// Used both as the number width of the window's kind and to pad the code at Save, so the two stay
// equal.
constexpr int kCodeWidth = 5;

documents::DocumentWindow::Kind templateKind()
{
    documents::DocumentWindow::Kind k;
    k.header = u"model_v"_s;
    k.lines = u"modeli_v"_s;
    k.keyField = u"modelno"_s;
    k.dateField = QString();
    k.numberWidth = kCodeWidth;
    k.findKind = documents::DocKind::Template;
    k.numberVariable = u"cModelno"_s;
    k.print = u"pmodel"_s;
    k.printReadsVariable = false;
    k.helpTopic = u"CH32"_s;
    // The toolbar's delete: "是否確定刪除?", the template and its lines in one transaction.
    k.ownDelete = false;
    return k;
}

} // namespace

// A refused number comes back as an empty string, which saveDocument() tests before it goes on.
QString templateCode(engine::DataSession &session, bool take)
{
    const runtime::NumberResult r = runtime::getmno(
        session, u"TSEQNO"_s, u"modelno"_s, take ? runtime::NumberMode::Take : runtime::NumberMode::Preview, QString());
    return r.ok() ? r.number : QString();
}

model::model() : DocumentWindow(u"model"_s, u"傳票分錄管理系統"_s, templateKind())
{
    auto *layout = new QVBoxLayout(this);
    auto *header = new QGridLayout;
    layout->addLayout(header);
    m_number = documents::documentNumberBox(this, u"分錄代號"_s, u"seekmodel"_s, u"model"_s, u"modelno"_s,
                                            [this](const QString &n) { writeBox(u"modelno"_s, n); });
    m_number->setPshoworder(u"modeln"_s);
    m_name = textBox(u"用途名稱"_s, u"mname"_s, true);
    header->addWidget(m_number, 0, 0);
    header->addWidget(m_name, 0, 1);

    makeLineGrid();
    // Builds a read-only column that stores nothing: its text is looked up from the code in the
    // given field of the same row, so it follows the code when that changes. One builder serves
    // the debit and the credit side.
    auto source = [this](const QString &field) {
        CursorModel::Column c;
        c.caption = u"名 稱"_s;
        c.editable = false;
        c.width = 140;
        c.display = [this, field](const CursorModel &m, int row) { return sourceName(m.value(row, field)); };
        return c;
    };
    CursorModel::Column smark = editColumn(u"smark"_s, u"參照"_s, 40);
    smark.checkBox = true;
    // The columns stand in the order of the Column enum. ColAccount, ColDebit, ColCredit and
    // ColLineNo are used as grid positions elsewhere, so a column added or moved here must be
    // moved in the enum too.
    m_grid->setColumns({editColumn(u"line_no"_s, u"項次"_s, 50), editColumn(u"itemno"_s, u"科目代號"_s, 90),
                        masterNameColumn(u"科 目 名 稱"_s, u"itemno"_s, u"ITEMS"_s, u"itemno"_s, u"itemname"_s, 160),
                        editColumn(u"dbno1"_s, u"借方來源"_s, 70), source(u"dbno1"_s),
                        editColumn(u"dbno2"_s, u"貸方來源"_s, 70), source(u"dbno2"_s), smark,
                        editColumn(u"remark"_s, u"備註"_s, 100)});
    // One character for each of the nine columns; the zeros fall on the three name columns, which
    // are looked up and not typed.
    m_grid->setPbrowmark(u"110101011"_s);
    watchCodeCells(m_grid, {{ColAccount, u"itemno"_s, u"ITEMS"_s, u"itemno"_s, kAccountWidth, u"seekitem"_s}});
    connect(m_grid->grid1(), &framework::sgrid::afterRowColChange, this, &model::enterCell);
    layout->addWidget(m_grid, 1);
    addBottomBar(layout);
    resize(900, 560);
}

void model::load()
{
    // The header is buffered by row and the lines by table, so edits to several lines can wait
    // together until Save.
    engine::DataSession *s = openDocumentSession(
        [](engine::DataSession &s) {
            QString error;
            if (!s.useView(u"MODEL_V"_s, u"model_v"_s, engine::Buffering::Row, false, &error) ||
                !s.useView(u"MODELI_V"_s, u"modeli_v"_s, engine::Buffering::Table, false, &error))
                qWarning().noquote() << "model: cannot open the template views" << error;
        },
        {{u"ITEMS"_s, u"items"_s, u"itemsn"_s}, {u"DBSOURCE"_s, u"dbsource"_s, QString()}});
    if (!s)
        return;
    // The code comes from the template counter, never from the documents' numbering.
    m_numbering.style = runtime::NumberStyle::Typed;
    // The amount sources the two lists offer, as the installation's data names them.
    QStringList codes;
    if (engine::Cursor *d = s->cursor(u"dbsource"_s))
        for (bool more = d->first(); more; more = d->next()) {
            const int code = int(d->number(u"dbno"_s).unitsAt(0));
            m_sources.insert(code, engine::big5::rtrim(d->text(u"sname"_s)));
            codes << QString::number(code);
        }
    m_grid->model()->setColumnChoices(ColDebit, codes);
    m_grid->model()->setColumnChoices(ColCredit, codes);
    header()->first();
    lines()->requery();
    fitBoxes({});
}

// A value that is no number and a code not on file both give an empty name.
QString model::sourceName(const QVariant &code) const
{
    const std::optional<engine::Decimal> d = engine::toDecimal(code);
    return d ? m_sources.value(int(d->unitsAt(0))) : QString();
}

// Writes the code to the header view and to the box, so that the two agree while the template is
// being added.
void model::previewNumber()
{
    engine::ViewCursor *h = header();
    if (!h || h->eof() || !session())
        return;
    const QString code = templateCode(*session(), false);
    h->setValue(u"modelno"_s, code);
    m_number->setValue(code);
}

void model::newDocument()
{
    DocumentWindow::newDocument();
    // The base class may leave the window in another state than adding; then no code is previewed
    // and the boxes stay as they are.
    if (pcondflag() != framework::CondAdding)
        return;
    // The new template's code is the counter's next one, shown in the closed box until Save takes it.
    previewNumber();
    m_number->text1()->setEnabled(false);
    m_name->text1()->setFocus();
}

// Numbers a line when its number cell is entered. Row positions count from 0, so entering the
// third row, position 2, gives it 3; a line whose number is not zero is left alone.
void model::enterCell(int row, int column)
{
    if (m_starting || row < 0 || column != ColLineNo)
        return;
    engine::ViewCursor *l = enteredLines(row);
    if (!l || l->eof() || !l->number(u"line_no"_s).isZero())
        return;
    // A new line takes its place in the grid as its number; a numbered one keeps it.
    l->setValue(u"line_no"_s, QVariant::fromValue(engine::Decimal::fromInt(row + 1)));
    // The value was set in the cursor behind the grid, so the model has to read it again to show
    // it.
    m_grid->model()->reload();
}

bool model::saveDocument()
{
    engine::ViewCursor *h = header();
    engine::ViewCursor *l = lines();
    if (!framework::acceptsInput(pcondflag()) || !h || h->eof() || !l)
        return false;
    // Text in an open cell editor has not reached the lines yet. Without this commit an account
    // just typed would be missing and its row could be dropped below as empty.
    if (m_grid->grid1()->openEditor())
        m_grid->grid1()->commitOpenEditor();
    writeBoxes();
    // For an existing template the code in the box is kept, padded to five; only an added one goes
    // to the counter.
    QString code = engine::big5::pad(m_number->value(), kCodeWidth);
    if (pcondflag() == framework::CondAdding) {
        // Taken now: a template another workstation saved since the preview has the previewed code.
        code = templateCode(*session(), true);
        // Leaves before lines are dropped or stored, and the window stays in its adding state.
        if (code.isEmpty())
            return false;
        m_number->setValue(code);
    }
    h->setValue(u"modelno"_s, code);
    // Goes from the last row to the first, so that a deletion cannot shift the rows still to be
    // visited.
    for (int i = int(l->rowCount()) - 1; i >= 0; --i)
        if (l->goPosition(i) && engine::big5::rtrim(l->text(u"itemno"_s)).isEmpty())
            l->deleteRow();
    // Runs after the code is final and the empty rows are gone, so the lines kept carry the same
    // code as the header.
    for (bool more = l->first(); more; more = l->next())
        l->setValue(u"modelno"_s, code);
    l->first();
    framework::SaveHooks hooks;
    hooks.writes = {u"SG"_s};
    const framework::SaveResult saved = framework::saveDocument(m_toolbar->views(), hooks);
    m_toolbar->endSave(saved);
    // newDocument() closed the code box; it opens again only once the window is back to browsing,
    // so a save that leaves the window in its adding state keeps it closed.
    if (pcondflag() == framework::CondBrowsing)
        m_number->text1()->setEnabled(true);
    reloadGrids();
    return saved.saved;
}

} // namespace posting
