// The browse grids of the documents (docbrowse): every document of a kind in one read-only grid, sorted by a
// chosen field, with a quick find.

#include "documents/docsearchwindows.h"

#include "documents/docsearchcolumns.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/sgrid.h"
#include "framework/showgrid.h"
#include "masters/browsegrids.h"
#include "masters/seekwindows.h"
#include "runtime/dates.h"
#include "runtime/lookups.h"
#include "runtime/settings.h"
#include "runtime/wording.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using framework::CursorModel;

namespace documents {

namespace {

// Header and cells of the sorted column, then the header of the columns that are not sorted.
const QColor kSortHeader(236, 236, 255), kSortCells(128, 255, 128), kPlainHeader(236, 233, 216);

} // namespace

// Wires the sort box, the find box and the list together. The table is not known until Init, so
// nothing is loaded or sorted here.
docbrowse::docbrowse(DocKind kind) : stdforms(u"stdforms"_s), m_kind(kind)
{
    const DocSpec &spec = docSpec(kind);
    setCaption(spec.browseCaption);
    noToolbar(this);
    setPxytype(5);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    m_sort = new framework::combo(this);
    m_sort->setObjectName(u"combo1"_s);
    if (!spec.plainSortBox) {
        m_sort->setEditable(true);
        // Typed text must not become an item, because the box's index is used directly as the
        // index into browseSorts.
        m_sort->setInsertPolicy(QComboBox::NoInsert);
    }
    for (const BrowseSort &s : browseSorts(kind))
        m_sort->addItem(s.caption, s.key);
    m_find = new framework::getkey(spec.quickFindCaption, this);
    m_find->setObjectName(u"getkey1"_s);
    top->addWidget(new framework::slabel(u"排序欄位"_s, this));
    top->addWidget(m_sort);
    top->addSpacing(20);
    top->addWidget(m_find, 1);
    layout->addLayout(top);
    m_list = addList(this, layout, browseColumns(kind));
    m_list->chooseHandler = [this] {
        const int row = m_list->model()->currentRow();
        // With no current row the preset goes back, as if the user had quit. The key is set before
        // release so that it is ready when the window closes.
        setPkeyvalue(row < 0 ? m_preset : fittedNumber(m_kind, m_list->keyValue(row)));
        const QString &variable = docSpec(m_kind).browseVariable();
        if (row >= 0 && session() && !variable.isEmpty())
            session()->setVariable(variable, pkeyvalue());
        release();
    };
    // Quitting hands back the value the window was opened with, not the row last visited.
    m_list->quitHandler = [this] {
        setPkeyvalue(m_preset);
        release();
    };
    m_list->chooseFromColumn(spec.pickFromColumn);
    // activated fires only on a user's choice, so the setCurrentIndex call in sortBy does not lead
    // back here.
    connect(m_sort, &QComboBox::activated, this, &docbrowse::sortBy);
    // A plain sort box has no line edit, so there is no typed text to follow.
    if (m_sort->lineEdit())
        connect(m_sort->lineEdit(), &QLineEdit::editingFinished, this, [this] { sortByText(m_sort->currentText()); });
    connect(m_find->text1(), &QLineEdit::editingFinished, this, &docbrowse::quickFind);
    resize(spec.browseSize);
}

bool docbrowse::Init(const QVariantList &args)
{
    m_table = args.value(0).toString().trimmed();
    // Without a second argument the preset is a blank key of full width, so a key width of 10
    // gives ten spaces.
    m_preset = args.size() >= 2 ? args.at(1).toString() : QString(docSpec(m_kind).keyWidth, u' ');
    setPkeyvalue(m_preset);
    setPcondflag(framework::CondEditing);
    if (!session() || m_table.isEmpty() || !session()->viewCursor(m_table))
        return false;
    if (!docSpec(m_kind).plainSortBox)
        m_list->model()->clearRowColors(); // the sorted column marks the grid, not the current row
    // Comes last because sorting needs the table name and the open view checked above.
    sortBy(0);
    return true;
}

// Closes the view whose name was passed in, so the opener cannot go on using it after this window.
void docbrowse::unload()
{
    if (session() && !m_table.isEmpty())
        session()->close(m_table);
}

void docbrowse::unmark()
{
    if (docSpec(m_kind).plainSortBox)
        return;
    CursorModel *model = m_list->model();
    for (const BrowseSort &s : browseSorts(m_kind))
        model->setColumnColors(s.column, QColor(Qt::white), kPlainHeader);
    // Records that no column is marked, which lets sortByText sort again even when the same
    // caption is entered.
    m_highlighted = -1;
}

void docbrowse::showFirst(int column)
{
    engine::ViewCursor *v = session() ? session()->viewCursor(m_table) : nullptr;
    if (v)
        v->first();
    CursorModel *model = m_list->model();
    model->reload();
    m_list->grid1()->reloadRows();
    // The column can be negative when the sort has none to show, so it is raised to 0. An empty
    // list has no cell to activate.
    if (model->rowCount() > 0)
        m_list->grid1()->activateCell(0, qMax(0, column));
    m_list->grid1()->setFocus(Qt::OtherFocusReason);
}

// Ignores a choice out of range. The old marks are removed before the new column is coloured, or
// two columns would appear sorted.
void docbrowse::sortBy(int choice)
{
    engine::DataSession *s = session();
    const QList<BrowseSort> sorts = browseSorts(m_kind);
    if (!s || choice < 0 || choice >= sorts.size())
        return;
    unmark();
    m_choice = choice;
    m_sort->setCurrentIndex(choice);
    const BrowseSort &sort = sorts[choice];
    // The document date as shown follows the date itself under most formats: its tag then serves the order.
    const DocSpec &spec = docSpec(m_kind);
    const QString mark = runtime::getmark(31, 1);
    // A blank setting falls back to the format 0. The format is kept because quickFind must read
    // typed dates in the same way.
    m_dateFormat = mark.isEmpty() ? QChar(u'0') : mark.at(0);
    // Remembered for quickFind, which has to search by the same kind of key the rows are sorted
    // on.
    m_byDate = sort.key == u"skey_date" &&
               masters::datesShowInTimeOrder(s->database(), spec.table, spec.dateField, m_dateFormat);
    // If sorting fails the marks are already gone, so the grid does not claim an order it lacks.
    if (!masters::sortBrowseCursor(*s, m_table, m_byDate ? spec.dateField : sort.key))
        return;
    m_list->setRecordSource(m_table);
    if (!spec.plainSortBox)
        m_list->model()->setColumnColors(sort.column, kSortCells, kSortHeader);
    m_highlighted = sort.column;
    showFirst(sort.column);
}

void docbrowse::sortByText(const QString &entry)
{
    const QList<BrowseSort> sorts = browseSorts(m_kind);
    for (int i = 0; i < sorts.size(); ++i)
        if (sorts[i].caption == entry.trimmed()) {
            // Picking an item has already sorted by it, so leaving the box afterwards must not
            // sort again and throw the user back to the first row.
            if (i != m_choice || m_highlighted < 0)
                sortBy(i);
            return;
        }
    // Text that matches no caption leaves the row order alone and just removes the marks. m_choice
    // stays too, so the quick find still searches the column chosen before.
    unmark();
    showFirst(0);
}

// Chooses how the typed text becomes a search key. When the rows follow the date field the text is
// turned into a date through the shown format, a date sort needs a complete valid date, and
// otherwise the key stays unset.
void docbrowse::quickFind()
{
    const QChar format = m_dateFormat;
    const BrowseSort sort = browseSorts(m_kind).value(m_choice);
    masters::SeekKey key;
    if (m_byDate)
        key = [format](const QString &text) { return masters::firstDateShownFrom(text, format); };
    else if (sort.dateKey)
        key = [format](const QString &text) -> std::optional<QVariant> {
            const QDate date = runtime::ctod(text, format);
            // An entry that is not a valid date gives no key instead of an invalid date to search
            // for.
            return date.isValid() ? std::optional<QVariant>(date) : std::nullopt;
        };
    masters::quickSeekList(m_list, m_find->value(), sort.column, key);
}

} // namespace documents
