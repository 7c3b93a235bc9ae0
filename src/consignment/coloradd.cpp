/*
 * Shows a palette view as a grid of ten colour slots a row and gathers the double-clicked colours
 * in two parallel lists, one of names and one of codes. Init opens the view under an alias of its
 * own and hangs a read-only model on the grid. addColour extends both lists and mirrors them in
 * the boxes, and ok or quit leaves the outcome in session variables and the key value before
 * releasing the window. unload closes the view.
 */
#include "consignment/coloradd.h"

#include "documents/qtyboxes.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/cursormodel.h"
#include "framework/inputboxes.h"
#include "framework/sgrid.h"

#include <QHeaderView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace consignment {

namespace {

// Matches the numbered fields capno1 to capno10 and capname1 to capname10: Init makes one column
// for each, and addColour refuses a column beyond them.
constexpr int kSlots = 10;
// Limits the text in the two boxes only. The lists handed back by ok come from m_nameList and
// m_codeList, which this width does not cut.
constexpr int kListWidth = 250;

framework::getkey *chosenBox(QWidget *parent, const QString &name)
{
    auto *box = new framework::getkey(u"已選顏色"_s, parent);
    box->setObjectName(name);
    box->text1()->setReadOnly(true);
    box->text1()->setMaxLength(kListWidth);
    return box;
}

} // namespace

coloradd::coloradd() : stdforms(u"coloradd"_s)
{
    documents::prepareLineDialog(this, u"顏色選擇視窗"_s);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    auto *layout = new QVBoxLayout(this);
    m_grid = new framework::sgrid(this);
    m_grid->setObjectName(u"Grid1"_s);
    m_grid->horizontalHeader()->hide();
    layout->addWidget(m_grid, 1);
    m_names = chosenBox(this, u"getkey1"_s);
    m_codes = chosenBox(this, u"getkey2"_s);
    layout->addWidget(m_names);
    layout->addWidget(m_codes);
    std::tie(m_ok, m_quit) = framework::addConfirmQuitRow(this, layout, u"okbtn"_s, u"quitbtn"_s);
    connect(m_ok, &QPushButton::clicked, this, &coloradd::ok);
    connect(m_quit, &QPushButton::clicked, this, &coloradd::quit);
    connect(m_grid, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &at) { addColour(at.row(), at.column()); });
    resize(900, 420);
}

bool coloradd::Init(const QVariantList &)
{
    setPuserright(opener() ? opener()->puserright() : u"1111111111"_s);
    engine::DataSession *s = session();
    if (!s)
        return false;
    m_alias = u"ct_capcr10_sv"_s;
    // Looks for an alias the session does not use yet, so that a palette already open there is
    // left alone: if ct_capcr10_sv is taken, ct_capcr10_sv2 is tried, then ct_capcr10_sv3.
    for (int i = 2; s->isUsed(m_alias); ++i)
        m_alias = u"ct_capcr10_sv%1"_s.arg(i);
    if (!s->useView(u"CT_CAPCR10_SV"_s, m_alias, engine::Buffering::Row))
        return false;
    auto *model = new framework::CursorModel(s, m_alias, this);
    QList<framework::CursorModel::Column> columns;
    for (int k = 1; k <= kSlots; ++k) {
        framework::CursorModel::Column c{QString(), QString(), false, 84};
        // k is captured by value because the function runs long after the loop has ended. A slot
        // with code 01 and name Red reads "01.Red", and an empty slot shows just the dot.
        c.display = [k](const framework::CursorModel &m, int row) {
            return m.value(row, u"capno%1"_s.arg(k)).toString().trimmed() + u'.' +
                   m.value(row, u"capname%1"_s.arg(k)).toString().trimmed();
        };
        columns << c;
    }
    model->setColumns(columns);
    model->setReadOnly(true);
    m_grid->setCursorModel(model);
    m_grid->reloadRows();
    return true;
}

void coloradd::unload()
{
    // m_alias is set before the view is opened, so after a failed Init it may name a view that was
    // never opened; isUsed covers that case.
    if (session() && !m_alias.isEmpty() && session()->isUsed(m_alias))
        session()->close(m_alias);
}

// Grid columns count from 0 and the fields from 1, so column 2 reads capno3 and capname3. Both
// lists grow by one entry together, which keeps the entry at a given place in one list paired with
// the same place in the other.
void coloradd::addColour(int row, int column)
{
    auto *model = qobject_cast<framework::CursorModel *>(m_grid->model());
    if (!model || row < 0 || row >= model->rowCount() || column < 0 || column >= kSlots)
        return;
    // An empty slot adds an empty entry, as the lists record every double click.
    m_nameList += model->value(row, u"capname%1"_s.arg(column + 1)).toString().trimmed() + u',';
    m_codeList += model->value(row, u"capno%1"_s.arg(column + 1)).toString().trimmed() + u',';
    m_names->setValue(m_nameList);
    m_codes->setValue(m_codeList);
}

// Confirming with nothing picked still sets nColorchk to 1, with both lists empty, so that
// variable is what tells it from a cancel.
void coloradd::ok()
{
    if (engine::DataSession *s = session()) {
        s->setVariable(u"nColorchk"_s, 1);
        s->setVariable(u"cColornolist"_s, m_codeList);
        s->setVariable(u"cColorlist"_s, m_nameList);
    }
    setPkeyvalue(m_codeList);
    release();
}

void coloradd::quit()
{
    m_nameList.clear();
    m_codeList.clear();
    if (engine::DataSession *s = session()) {
        s->setVariable(u"nColorchk"_s, 0);
        s->setVariable(u"cColornolist"_s, QString());
        s->setVariable(u"cColorlist"_s, QString());
    }
    setPkeyvalue(QString());
    release();
}

} // namespace consignment
