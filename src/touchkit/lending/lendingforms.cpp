/*
 * Runs the two dialogs that lend out a goods item and take it back. Init keeps the goods code and,
 * on the local road, opens the item's row; store() in the derived form collects the values and
 * write() saves them locally or on the server. Both actions are the same write: a member code
 * makes it a lending, blank values make it a return. The answer to the tile is pkeyvalue, preset
 * in the constructor to the unchanged state and switched by stored() after a successful save.
 */
#include "touchkit/lending/lendingforms.h"

#include "database/indexts.h"
#include "engine/cursor.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/boxmasks.h"
#include "framework/inputboxes.h"
#include "framework/savedelete.h"
#include "runtime/dates.h"
#include "runtime/msgbox.h"
#include "touchkit/tables/touchdata.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace touchkit {

namespace {

// Init opens the view under this name and write() finds the cursor again by it, so both must use
// the same one.
constexpr char16_t kView[] = u"tsgoods_v";

QString flag(bool value)
{
    return value ? u"T"_s : u"F"_s;
}

} // namespace

// borrowadd passes true and false: pkeyvalue starts as "T" (still free) and becomes "F" once lent.
// retboradd passes false and true, so "F" (still lent) becomes "T". A form given up therefore
// answers with the state the tile already had.
LendingForm::LendingForm(const QString &name, const QString &caption, bool reply, bool stored, int arguments)
    : stdforms(name), m_stored(stored), m_arguments(arguments)
{
    setWindowModality(Qt::ApplicationModal);
    setCaption(caption);
    setPtablename(QString::fromUtf16(kView));
    setPkeyvalue(flag(reply));
    auto *column = new QVBoxLayout(this);
    auto *buttons = new QHBoxLayout;
    // The return form is the one whose stored reply is true, so this flag also chooses the button
    // captions.
    const bool returning = stored;
    m_ok = new framework::scmdbtn(returning ? u"確定(&O)"_s : u"存檔(&S)"_s, this);
    m_ok->setObjectName(u"okbtn"_s);
    // The close box presses it.
    m_quit = new framework::scmdbtn(returning ? u"取消(&C)"_s : u"放棄(&U)"_s, this);
    m_quit->setObjectName(u"quitbtn"_s);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_quit);
    column->addStretch();
    column->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, [this] { store(); });
    connect(m_quit, &QPushButton::clicked, this, &stdforms::release);
}

framework::getkey *LendingForm::box(int n) const
{
    return n >= 1 && n <= m_boxes.size() ? m_boxes.at(n - 1) : nullptr;
}

framework::getkey *LendingForm::addBox(const QString &caption)
{
    auto *g = new framework::getkey(caption, this);
    g->setObjectName(u"getkey%1"_s.arg(m_boxes.size() + 1));
    auto *column = static_cast<QVBoxLayout *>(layout());
    // The stretch and the button row are already in the column, so a box goes in at the count of
    // boxes before it: the first at 0, the second at 1, above the stretch. The count must be taken
    // before the box is appended to m_boxes.
    column->insertWidget(m_boxes.size(), g);
    m_boxes << g;
    return g;
}

void LendingForm::load()
{
    usePrivateSession();
}

bool LendingForm::Init(const QVariantList &args)
{
    if (!stdforms::Init({}))
        return false;
    m_goodno = args.value(0).toString().trimmed();
    // The count of own arguments is also the index of the server mark: 2 for borrowadd, 3 for
    // retboradd. When the caller sends no mark, value() gives an empty variant, which reads as
    // false.
    m_server = args.value(m_arguments).toBool();
    // On the server road the form stores there alone: nothing local is opened.
    if (m_server) {
        setPcondflag(framework::CondEditing);
        return true;
    }
    engine::DataSession *s = session();
    // The goods code must be in the session before the view is opened for this item.
    s->setVariable(u"pgoodno"_s, m_goodno);
    QString error;
    engine::ViewCursor *row =
        s->useView(QString::fromUtf16(kView), QString::fromUtf16(kView), engine::Buffering::Row, false, &error);
    if (!row) {
        runtime::msgbox(u"W"_s + error);
        return false;
    }
    setPcondflag(framework::CondEditing);
    return true;
}

// Returns true only through stored(), that is after a successful save. A refusal on either road
// leaves the form open with its entries, and the user can try again.
bool LendingForm::write(const QString &ctmno, const QString &tradeno, const QDate &bedate)
{
    // A lending (a member given) refuses an item another workstation lent meanwhile, read under the save's lock.
    const bool lending = !ctmno.isEmpty();
    if (m_server) {
        TouchData data(session()->database());
        data.setServerRoad(true);
        QString error;
        if (!data.storeLending({m_goodno, ctmno, tradeno, bedate}, lending, &error))
            return queryFailed(error);
        return stored();
    }
    engine::ViewCursor *row = session()->viewCursor(QString::fromUtf16(kView));
    if (!row)
        return false;
    QString error;
    // A goods item without a lending row gets one here, keyed by the goods code; the lending
    // fields follow below as for an existing row.
    if (row->eof()) {
        row->appendRow();
        row->setValue(row->fieldIndex(u"goodno"_s), m_goodno, &error);
    }
    const std::pair<const char16_t *, QVariant> values[] = {
        {u"ctmno", ctmno}, {u"btradeno", tradeno}, {u"bedate", bedate}};
    // Every attempt sets the three fields again, so a value left in the row by a refused attempt
    // is overwritten by the next one.
    for (const auto &[field, value] : values) {
        if (!row->setValue(row->fieldIndex(QString::fromUtf16(field)), value, &error)) {
            runtime::msgbox(u"W欄位 %1 的值不合:%2"_s.arg(QString::fromUtf16(field), error));
            return false;
        }
    }
    framework::SaveHooks hooks;
    // Only a lending gets the check. A return expects the item to be lent, so the same check would
    // refuse it.
    if (lending) {
        engine::Database &db = session()->database();
        // The goods code is copied into the hook, while the database is held by reference and must
        // outlive the save.
        hooks.beforeWrites = [&db, code = m_goodno](QString *message) {
            QString error;
            const QString lentTo =
                db.scalar(u"SELECT ctmno FROM TSGOODS WHERE goodno = ? ORDER BY recno LIMIT 1"_s, {code}, &error)
                    .toString()
                    .trimmed();
            if (!error.isEmpty()) {
                *message = u"W"_s + error;
                return false;
            }
            // A blank ctmno, or no row at all, means the item is free and the save goes on. If the
            // field holds "A01", the save is refused with that code in the message.
            if (!lentTo.isEmpty()) {
                *message = u"W此物品已借給會員 %1,請重新整理"_s.arg(lentTo);
                return false;
            }
            return true;
        };
    }
    hooks.writes = QStringList{u"TS"_s};
    const framework::SaveResult result = framework::saveDocument(framework::DocumentViews::of(*this), hooks);
    if (!result.saved) {
        runtime::msgbox(framework::saveFailureText(result));
        return false;
    }
    return stored();
}

bool LendingForm::stored()
{
    // The reply is set before the release, so that it already stands when the form closes and the
    // tile reads it.
    setPkeyvalue(flag(m_stored));
    release();
    return true;
}

// The order of the list gives the box numbers used in Init and store(): 1 member, 2 valid-until
// date, 3 document number.
borrowadd::borrowadd() : LendingForm(u"borrowadd"_s, u"物品借出"_s, true, false, 2)
{
    const engine::TableDef *goods = database::tsDatabase().table(u"TSGOODS"_s);
    // The member and the document take no more than their fields hold, on either road.
    for (const auto &[caption, field] :
         {std::pair{u"會員代號"_s, u"ctmno"_s}, {u"有效止日"_s, u"bedate"_s}, {u"單據號碼"_s, u"btradeno"_s}})
        framework::fitToField(addBox(caption)->text1(), *goods->field(field));
}

bool borrowadd::Init(const QVariantList &args)
{
    if (!LendingForm::Init(args))
        return false;
    box(1)->setValue(args.value(1).toString().trimmed());
    // The date box starts with the text of an empty date, in the dtoc form that store() turns back
    // with ctod.
    box(2)->setValue(runtime::dtoc(QDate()));
    box(1)->text1()->setFocus();
    return true;
}

bool borrowadd::store()
{
    // The member is required here because write() would take a blank one as a return and empty the
    // lending fields.
    const QString ctmno = box(1)->value().trimmed();
    if (ctmno.isEmpty()) {
        runtime::msgbox(u"S請輸入會員代號"_s);
        box(1)->text1()->setFocus();
        return false;
    }
    // The date text is checked before ctod converts it below; a refused date stores nothing and
    // keeps the form open.
    if (!framework::checkBoxDate(box(2)->text1()))
        return false;
    // Another workstation may have lent the item since the board showed it free.
    return write(ctmno, box(3)->value().trimmed(), runtime::ctod(box(2)->value()));
}

// The boxes are read-only because they just show what is being returned; store() does not read
// them.
retboradd::retboradd() : LendingForm(u"retboradd"_s, u"物品歸還"_s, false, true, 3)
{
    for (const QString &caption : {u"貨號"_s, u"會員代號"_s, u"單據號碼"_s}) {
        framework::getkey *g = addBox(caption);
        g->text1()->setReadOnly(true);
    }
}

bool retboradd::Init(const QVariantList &args)
{
    if (!LendingForm::Init(args))
        return false;
    // Arguments 0, 1 and 2 go to boxes 1, 2 and 3. A server mark at index 3 is not shown.
    for (int i = 0; i < 3; ++i)
        box(i + 1)->setValue(args.value(i).toString().trimmed());
    okButton()->setFocus();
    return true;
}

// Three blank values make write() treat this as a return; the row is found by the goods code kept
// in Init.
bool retboradd::store()
{
    return write(QString(), QString(), QDate());
}

} // namespace touchkit
