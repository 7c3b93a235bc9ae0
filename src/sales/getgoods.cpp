/*
 * Finds a goods code for a caller that has only an item number, a barcode, a kind or part of a
 * name. queryGoods seeds two session variables, opens the criterion window and reads the choice
 * back from cSelgoodno, which carries the answer between the windows. On OK the criterion window
 * runs findGoods and answers by itself when one row is enough; otherwise it hands the cursor's
 * alias to the list window, which needs that cursor still open. Twenty blanks in the variable mean
 * that nothing was chosen.
 */
#include "sales/getgoods.h"

#include "documents/recentprice.h"
#include "engine/big5.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "engine/value.h"
#include "framework/basiccontrols.h"
#include "framework/inputboxes.h"
#include "framework/sgrid.h"
#include "framework/showgrid.h"
#include "masters/gridcolumns.h"
#include "runtime/env.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using framework::CursorModel;

namespace sales {

namespace {

const QString kNoGoods(20, u' ');

// Cuts first and pads second, so a long text is shortened and a short one filled up to the same
// width. An empty code comes out as blanks, which queryGoods reads as no choice.
QString fitted(const QString &text, int width)
{
    return engine::big5::pad(engine::big5::cut(text, width), width);
}

} // namespace

// The order of the tests is the precedence: with a barcode and a name both filled, the barcode
// wins and the name is ignored. A text of blanks counts as unfilled.
GoodsCriterion goodsCriterion(const GoodsQuery &q)
{
    if (!q.itemNo.trimmed().isEmpty())
        return GoodsCriterion::ItemNo;
    if (!q.barcode.trimmed().isEmpty())
        return GoodsCriterion::Barcode;
    if (!q.kind.trimmed().isEmpty())
        return GoodsCriterion::Kind;
    if (!q.name.trimmed().isEmpty())
        return GoodsCriterion::Name;
    return GoodsCriterion::None;
}

QString findGoods(engine::DataSession &session, const GoodsQuery &query, GoodsCriterion *used)
{
    const GoodsCriterion c = goodsCriterion(query);
    // Reported before the search, so the caller learns the criterion even when no cursor is
    // opened.
    if (used)
        *used = c;
    // The item number, barcode and kind are compared whole: a text wider than its field equals no stored value,
    // never the one its first bytes make.
    QString where, order = u"goodno, recno"_s, value;
    switch (c) {
    case GoodsCriterion::None:
        return QString();
    case GoodsCriterion::ItemNo:
        // The whole item number, never a prefix.
        where = u"sgoodno = ?1"_s;
        order = u"recno"_s;
        value = engine::big5::rtrim(query.itemNo);
        break;
    case GoodsCriterion::Barcode:
        where = u"gbarcode = ?1"_s;
        order = u"recno"_s;
        value = engine::big5::rtrim(query.barcode);
        break;
    case GoodsCriterion::Kind:
        where = u"kindno = ?1"_s;
        // The default order by goods code stands here, with recno deciding between equal codes.
        value = engine::big5::rtrim(query.kind);
        break;
    case GoodsCriterion::Name:
        // The stored name contains the text; the text is a value, never a pattern.
        where = u"instr(goodname, ?1) > 0"_s;
        order = u"goodname, recno"_s;
        value = query.name.trimmed();
        break;
    }
    const bool firstOnly = c == GoodsCriterion::ItemNo || c == GoodsCriterion::Barcode;
    engine::ViewDef q;
    q.kind = engine::ViewKind::Search;
    // Only the fixed condition and order are put into the text. The user's value stays behind ?1
    // and is fed from the session variable named in the parameters, so a quote or a percent sign
    // in it is plain data.
    q.sql = u"SELECT * FROM goods WHERE %1 ORDER BY %2"_s.arg(where, order);
    q.parameters = {u"__getgoods_value"_s};
    const QString alias = runtime::tempfile(u'C');
    // The value has to be in the session before requery runs the statement that uses it.
    session.setVariable(q.parameters.at(0), value);
    engine::ViewCursor *v = session.useQuery(q, alias, true);
    if (v) {
        // An item number or barcode needs one row only, the first in stored order; kind and name
        // pass 0 because their matches are listed.
        v->setFetchSize(firstOnly ? 1 : 0);
        if (!v->requery()) {
            // The caller will get an empty alias and have no name to close the cursor by, so a
            // failed query is closed here.
            session.close(alias);
            v = nullptr;
        }
    }
    // Cleared after success and failure alike, so the searched value does not linger in the
    // session.
    session.setVariable(q.parameters.at(0), QVariant());
    if (!v)
        return QString();
    v->first();
    // The cursor stays open and now belongs to the caller, who must close it by this alias as
    // getgoods::ok does.
    return alias;
}

std::optional<QString> queryGoods(framework::stdforms *opener, const QString &ctmno)
{
    // Without an opener, a session or a state that accepts input, no window opens and the session
    // variables stay untouched.
    if (!opener || !opener->session() || !framework::acceptsInput(opener->pcondflag()))
        return std::nullopt;
    engine::DataSession &s = *opener->session();
    s.setVariable(u"cSelctmno"_s, fitted(ctmno, 10));
    // Blanks go in first, so a window that closes without answering cannot leave the code of an
    // earlier query to be read below.
    s.setVariable(u"cSelgoodno"_s, kNoGoods);
    framework::callWindow(u"getgoods"_s, {}, opener);
    const QString code = engine::big5::rtrim(s.variable(u"cSelgoodno"_s).toString());
    if (code.trimmed().isEmpty())
        return std::nullopt;
    return code;
}

// --- getgoods ---------------------------------------------------------------------------------------------------

getgoods::getgoods() : stdforms(u"stdforms"_s)
{
    setCaption(u"貨品資料查詢選擇"_s);
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_itemNo = new framework::stextbox(this);
    m_itemNo->setObjectName(u"sgoodno"_s);
    m_itemNo->setMaxLength(30);
    m_barcode = new framework::stextbox(this);
    m_barcode->setObjectName(u"gbarcode"_s);
    m_kind = new framework::combo(this);
    m_kind->setObjectName(u"kindno"_s);
    // Editable, so a kind that is not in the list can still be typed and searched for.
    m_kind->setEditable(true);
    m_name = new framework::stextbox(this);
    m_name->setObjectName(u"goodname"_s);
    m_name->setMaxLength(50);
    form->addRow(u"原廠代號"_s, m_itemNo);
    form->addRow(u"條碼編號"_s, m_barcode);
    form->addRow(u"貨品類別"_s, m_kind);
    form->addRow(u"貨品名稱"_s, m_name);
    layout->addLayout(form);
    std::tie(m_ok, m_quit) = framework::addConfirmQuitRow(this, layout, u"okbtn"_s, u"quitbtn"_s);
    connect(m_ok, &QPushButton::clicked, this, &getgoods::ok);
    connect(m_quit, &QPushButton::clicked, this, &getgoods::quit);
    // The boxes share one slot that rereads them all, so it need not know which of them changed.
    for (QLineEdit *box :
         {static_cast<QLineEdit *>(m_itemNo), static_cast<QLineEdit *>(m_barcode), static_cast<QLineEdit *>(m_name)})
        connect(box, &QLineEdit::textChanged, this, &getgoods::oneCriterionAtATime);
    connect(m_kind, &QComboBox::currentTextChanged, this, &getgoods::oneCriterionAtATime);
    resize(420, 200);
}

bool getgoods::Init(const QVariantList &)
{
    // Input boxes take input while editing; no rights and no start-up query of its own.
    setPcondflag(framework::CondEditing);
    // The result text means no choice until ok or quit replaces it.
    setPkeyvalue(kNoGoods);
    engine::DataSession *s = session();
    if (!s)
        return false;
    m_kind->clear();
    // The empty entry is the one selected at the end of Init, so the window opens without a kind
    // criterion and with every box enabled.
    m_kind->addItem(QString());
    engine::Database &db = s->database();
    if (engine::Statement st = db.prepare(u"SELECT kindno FROM gkind ORDER BY recno"_s)) {
        engine::FieldDef kindno;
        kindno.name = u"kindno"_s;
        kindno.type = engine::FieldType::Char;
        kindno.width = 10;
        QStringList kinds;
        while (st.step())
            kinds << engine::readColumn(st.get(), 0, kindno).toString();
        for (const QString &k : std::as_const(kinds))
            if (!k.trimmed().isEmpty())
                m_kind->addItem(k.trimmed());
    }
    m_kind->setCurrentIndex(0);
    m_itemNo->setFocus(Qt::OtherFocusReason);
    return true;
}

// Lets one criterion be filled at a time. The first filled box stays enabled and the others are
// disabled: with only a kind typed, filled is 2 and just the third box can be edited. While all
// are blank, filled stays -1 and every box is enabled, so emptying the box in use frees the
// others.
void getgoods::oneCriterionAtATime()
{
    // The two lists run in parallel: position i must mean the same box in both.
    const QList<QWidget *> boxes{m_itemNo, m_barcode, m_kind, m_name};
    const QStringList texts{m_itemNo->text(), m_barcode->text(), m_kind->currentText(), m_name->text()};
    int filled = -1;
    for (int i = 0; i < texts.size(); ++i)
        if (!texts[i].trimmed().isEmpty()) {
            filled = i;
            break;
        }
    for (int i = 0; i < boxes.size(); ++i)
        boxes[i]->setEnabled(filled < 0 || i == filled);
}

// Stores the choice twice at the same width, in the session for the opener and as this window's
// own result text.
void getgoods::answer(const QString &code)
{
    const QString value = fitted(code, 20);
    session()->setVariable(u"cSelgoodno"_s, value);
    setPkeyvalue(value);
}

// Closes the window whether or not something was found. With no match nothing is written, so the
// blanks set by queryGoods and Init remain and count as no choice.
void getgoods::ok()
{
    engine::DataSession *s = session();
    if (!s)
        return;
    const GoodsQuery q{m_itemNo->text(), m_barcode->text(), m_kind->currentText(), m_name->text()};
    GoodsCriterion used = GoodsCriterion::None;
    const QString alias = findGoods(*s, q, &used);
    if (engine::ViewCursor *v = alias.isEmpty() ? nullptr : s->viewCursor(alias)) {
        const bool any = v->first();
        // Stepping to the next row is the test for a second match, and it moves the cursor; both
        // branches below therefore go back to the first row. An item number or barcode skips the
        // test and takes its first match.
        const bool several = any && (used == GoodsCriterion::Kind || used == GoodsCriterion::Name) && v->next();
        if (several) {
            v->first();
            // The list shows this very cursor, so the alias may be closed only after the call has
            // returned.
            framework::callWindow(u"lookgetg"_s, {alias}, this);
            // The list has already written its answer to the session; only this window's result
            // text still has to follow it.
            setPkeyvalue(s->variable(u"cSelgoodno"_s).toString());
        } else if (any) {
            v->first();
            answer(v->text(u"goodno"_s));
        }
        s->close(alias);
    }
    release();
}

void getgoods::quit()
{
    answer(QString());
    release();
}

// --- lookgetg ---------------------------------------------------------------------------------------------------

lookgetg::lookgetg() : stdforms(u"lookgetg"_s)
{
    setCaption(u"貨品資料瀏覽視窗"_s);
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    auto *layout = new QVBoxLayout(this);
    m_list = new framework::showgrid(this);
    CursorModel::Column qty = masters::listColumn(u"quantity"_s, u"目前庫存"_s, 100);
    m_list->setColumns(
        {masters::listColumn(u"goodno"_s, u"貨品代號"_s, 150), masters::listColumn(u"goodname"_s, u"貨品名稱"_s, 220),
         masters::listColumn(u"spec"_s, u"規     格"_s, 180), masters::listColumn(u"supno"_s, u"主供應商"_s, 90),
         masters::listColumn(u"sgoodno"_s, u"原廠貨號"_s, 150), masters::listColumn(u"gbarcode"_s, u"條碼編號"_s, 150),
         qty});
    // Uses the grid's active row, or the model's current row when the grid reports a negative one.
    // A row outside the model gives an empty code, which ends up as blanks, the same as quitting.
    m_list->chooseHandler = [this] {
        const int row =
            m_list->grid1()->activeRow() >= 0 ? m_list->grid1()->activeRow() : m_list->model()->currentRow();
        const QString code = row >= 0 && row < m_list->model()->rowCount()
                                 ? m_list->model()->value(row, u"goodno"_s).toString()
                                 : QString();
        const QString value = fitted(code, 20);
        session()->setVariable(u"cSelgoodno"_s, value);
        setPkeyvalue(value);
        release();
    };
    m_list->quitHandler = [this] {
        session()->setVariable(u"cSelgoodno"_s, kNoGoods);
        setPkeyvalue(kNoGoods);
        release();
    };
    layout->addWidget(m_list, 1);
    resize(820, 360);
}

bool lookgetg::Init(const QVariantList &args)
{
    setPkeyvalue(kNoGoods);
    // A missing argument gives an invalid variant and so an empty alias, which ends in the false
    // return below, as does an alias that names no open cursor.
    const QString alias = args.value(0).toString().trimmed();
    engine::Cursor *c = session() && !alias.isEmpty() ? session()->cursor(alias) : nullptr;
    if (!c)
        return false;
    c->first();
    documents::showPickList(m_list, alias);
    return true;
}

} // namespace sales
