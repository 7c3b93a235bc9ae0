// The partner message entry `addmsg` and the list of a partner's messages `looksvev1`.

#include "crm/addmsg.h"

#include "crm/callrecords.h"
#include "engine/big5.h"
#include "engine/catalogue.h"
#include "engine/database.h"
#include "engine/session.h"
#include "framework/basiccontrols.h"
#include "framework/cursormodel.h"
#include "framework/inputboxes.h"
#include "framework/showgrid.h"
#include "runtime/env.h"
#include "runtime/msgbox.h"
#include "runtime/tables.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace crm {

namespace {

// The session variable that carries the partner code into the history query; the same name goes
// into the query's parameter list and into setVariable.
constexpr const char16_t *kHistoryParameter = u"__addmsg_code";

// Turns the kind text into a customer or supplier side. Any other kind gives no side, and each
// caller handles that differently: leaveMessage writes without a partner code, history does
// nothing, and sms opens with an empty number.
std::optional<CallerSide> sideOf(const QString &kind)
{
    switch (callerKindOf(kind)) {
    case CallerKind::Customer:
        return CallerSide::Customer;
    case CallerKind::Supplier:
        return CallerSide::Supplier;
    default:
        return std::nullopt;
    }
}

} // namespace

addmsg::addmsg() : stdforms(u"addmsg"_s)
{
    setCaption(u"留言記錄視窗"_s);
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    setPcondflag(framework::CondEditing);
    setWindowModality(Qt::ApplicationModal);
    auto *grid = new QGridLayout(this);
    int r = 0;
    // Adds one captioned box on the next grid row and advances `r`, so the order of the calls is
    // the order on screen. It returns the inner line edit, not the box. A box not meant for input
    // is read-only and also takes no focus, so tabbing passes it by.
    const auto line = [&](const QString &caption, const QString &name, bool input) {
        auto *box = new framework::getkey(caption, this);
        box->setObjectName(name);
        if (!input) {
            box->text1()->setReadOnly(true);
            box->text1()->setFocusPolicy(Qt::NoFocus);
        }
        grid->addWidget(box, r++, 0, 1, 2);
        return box->text1();
    };
    m_kind = line(u"類別"_s, u"getkind"_s, false);
    m_code = line(u"代        號"_s, u"getcode"_s, false);
    m_name = line(u"名　　稱"_s, u"getname"_s, true);
    m_name->setMaxLength(50);
    // The three boxes above took rows 0 to 2, so the message entry starts at row 3.
    m_entry = MessageEntry::build(this, grid, r);
    auto *buttons = new QHBoxLayout;
    const std::pair<QString, std::function<void()>> actions[] = {{u"留言"_s, [this] { leaveMessage(); }},
                                                                 {u"歷史"_s, [this] { history(); }},
                                                                 {u"傳郵件"_s, [this] { mail(); }},
                                                                 {u"傳簡訊"_s, [this] { sms(); }},
                                                                 {u"離開"_s, [this] { release(); }}};
    // Matched to `actions` by index: a new button needs an entry at the same place in both arrays
    // and a higher loop bound.
    const char16_t *names[] = {u"msgbtn", u"historybtn", u"mailbtn", u"smsbtn", u"exitbtn"};
    for (int i = 0; i < 5; ++i) {
        auto *b = new framework::scmdbtn(actions[i].first, this);
        b->setObjectName(QString::fromUtf16(names[i]));
        connect(b, &QPushButton::clicked, this, actions[i].second);
        buttons->addWidget(b);
    }
    grid->addLayout(buttons, r, 0, 1, 2);
}

bool addmsg::Init(const QVariantList &args)
{
    engine::DataSession *s = session();
    // Refuses to open without a session; the button handlers rely on this and use session()
    // unchecked.
    if (!s)
        return false;
    MessageEntry::openSales(s);
    // Kind and code are shown as handed over, blanks included, so the methods that look a partner
    // up trim the code themselves.
    m_kind->setText(s->variable(u"cTtype"_s).toString());
    m_code->setText(s->variable(u"cTno"_s).toString());
    m_name->setText(s->variable(u"cTname"_s).toString().trimmed());
    // A missing or blank argument leaves the message number empty, and the message is then written
    // as a new one.
    if (!args.value(0).toString().trimmed().isEmpty())
        m_pmsgtno = args.value(0).toString();
    m_name->setFocus();
    return true;
}

void addmsg::leaveMessage()
{
    // A refused entry ends here, with the window open and the typed text kept.
    if (m_entry.refused())
        return;
    const std::optional<CallerSide> side = sideOf(m_kind->text());
    const QString code = m_code->text().trimmed();
    // Testing `side` first keeps an empty optional from being dereferenced. When there are no
    // details, the five detail fields are still in the list below, as empty strings.
    const std::optional<CallerDetails> d = side ? callerDetails(*session(), *side, code) : std::nullopt;
    std::vector<FieldValue> fields{{u"salesno"_s, m_entry.salesno()},
                                   {u"svokdate"_s, m_entry.reply()},
                                   {u"askmemo"_s, m_entry.text()},
                                   {u"ctmname"_s, m_name->text()},
                                   {u"address"_s, d ? d->address : QString()},
                                   {u"tel"_s, d ? d->tel : QString()},
                                   {u"fax"_s, d ? d->fax : QString()},
                                   {u"attention"_s, d ? d->attention : QString()},
                                   {u"email"_s, d ? d->email : QString()}};
    // Only the code column of the partner's own side is added: a customer fills ctmno and a
    // supplier supno. Without a side neither column is in the list.
    if (side)
        fields.push_back({*side == CallerSide::Customer ? u"ctmno"_s : u"supno"_s, code});
    // A completed row keeps the moment of the call; a new one takes today's.
    const MessageWrite w = writeMessage(*session(), m_pmsgtno, fields, fields);
    // A failed write returns before anything is cleared or closed, so the clerk can try again with
    // the same text and message number.
    if (w.outcome == MessageWrite::Failed) {
        runtime::msgbox(u"W"_s + w.error);
        return;
    }
    // The message number is cleared with the text, so it cannot direct a later message to the row
    // just written. An outcome that is neither failed nor written skips this block and closes the
    // window in silence.
    if (w.written()) {
        runtime::msgbox(u"S 留言完成!"_s);
        m_name->clear();
        m_entry.clear();
        m_pmsgtno.clear();
    }
    release();
}

void addmsg::history()
{
    const std::optional<CallerSide> side = sideOf(m_kind->text());
    if (!side)
        return;
    engine::DataSession *s = session();
    const bool customer = *side == CallerSide::Customer;
    engine::ViewDef v;
    v.kind = engine::ViewKind::Search;
    QStringList cols;
    // Lists the table's columns from the catalogue, each qualified and quoted, as in
    // SVEVENT."tradedate", so a field added there appears in the result with no change here.
    if (const engine::TableDef *def = s->database().table(u"SVEVENT"_s))
        for (const engine::FieldDef &f : def->fields)
            cols << u"SVEVENT.\"%1\""_s.arg(f.name);
    // Only fixed column names and the catalogue's list are put into the text; the partner code is
    // bound as ?1. Messages of one date follow each other by ascending recno.
    v.sql = u"SELECT %1 FROM SVEVENT WHERE SVEVENT.%2 = ?1 ORDER BY SVEVENT.tradedate DESC, SVEVENT.recno"_s.arg(
        cols.join(u", "_s), customer ? u"ctmno"_s : u"supno"_s);
    v.parameters << QString::fromUtf16(kHistoryParameter);
    // Has to be set before useQuery, since the query knows its parameter only by this variable's
    // name.
    s->setVariable(QString::fromUtf16(kHistoryParameter), m_code->text().trimmed());
    const QString alias = runtime::tempfile(u'C');
    engine::ViewCursor *c = s->useQuery(v, alias);
    // No cursor and an empty result both end in the message below, but only an opened cursor has
    // an alias to close.
    if (!c || !c->first()) {
        if (c)
            s->close(alias);
        runtime::msgbox(customer ? u"S 無此客戶留言記錄"_s : u"S 無此廠商留言記錄"_s);
        return;
    }
    // looksvev1 finds its rows through cSelectedAlias. The value is borrowed for the call and then
    // put back, so whoever set it before still finds their own alias.
    const QVariant before = s->variable(u"cSelectedAlias"_s);
    s->setVariable(u"cSelectedAlias"_s, alias);
    framework::callDialog(u"looksvev1"_s, {}, this);
    s->setVariable(u"cSelectedAlias"_s, before);
    // Closed only after the dialog has returned, because the list shows this cursor's rows while
    // it is open.
    s->close(alias);
}

void addmsg::mail()
{
    engine::DataSession *s = session();
    // Hands over what the boxes show now, so a name edited here reaches the mail window. These are
    // the same variables Init read, and they keep the new values afterwards.
    s->setVariable(u"cTtype"_s, m_kind->text());
    s->setVariable(u"cTno"_s, m_code->text());
    s->setVariable(u"cTname"_s, m_name->text());
    // Emptied so that an address left in the variable by an earlier use does not appear in the
    // mail window.
    s->setVariable(u"cEmail"_s, QString());
    framework::callDialog(u"addmail"_s, {}, this);
}

void addmsg::sms()
{
    QString mobile;
    if (const std::optional<CallerSide> side = sideOf(m_kind->text())) {
        const bool customer = *side == CallerSide::Customer;
        // When several rows share the code, the one with the lowest recno decides. No row, or a
        // null number, gives an empty string, and the SMS window opens all the same.
        mobile =
            engine::big5::rtrim(session()
                                    ->database()
                                    .scalar(u"SELECT mobtel FROM %1 WHERE %2 = ? ORDER BY recno LIMIT 1"_s.arg(
                                                customer ? u"CTM"_s : u"SUP"_s, customer ? u"ctmno"_s : u"supno"_s),
                                            {m_code->text().trimmed()})
                                    .toString());
    }
    framework::callDialog(u"addmsg2"_s, {mobile}, this);
}

// --- looksvev1 ------------------------------------------------------------------------------------------------

namespace {

// Builds a list column whose cells show shortened text; the value in the cursor stays whole.
// Trimming comes before the cut, so leading blanks do not use up the 150 characters. The field
// name is captured by value because the function outlives this call.
framework::CursorModel::Column cutColumn(const QString &field, const QString &caption, int width)
{
    framework::CursorModel::Column c{field, caption, false, width};
    c.display = [field](const framework::CursorModel &model, int row) {
        return model.value(row, field).toString().trimmed().left(150);
    };
    return c;
}

} // namespace

looksvev1::looksvev1() : stdforms(u"stdforms"_s)
{
    setCaption(u"歷史客服記錄瀏覽視窗"_s);
    setPgetkey(QString());
    setPpointer(QString());
    setPcmdmenu(QString());
    setWindowModality(Qt::ApplicationModal);
    auto *layout = new QVBoxLayout(this);
    m_list = new framework::showgrid(this);
    m_list->setColumns({{u"tradedate"_s, u"留言日期"_s, false, 90},
                        {u"tradetime"_s, u"留言時間"_s, false, 70},
                        cutColumn(u"askmemo"_s, u"留言"_s, 300),
                        {u"svokdate"_s, u"回覆日期"_s, false, 90},
                        {u"salesno"_s, u"轉交人員"_s, false, 80},
                        cutColumn(u"wksos"_s, u"回覆"_s, 300)});
    m_list->command1()->setVisible(false);
    m_list->command1()->setEnabled(false);
    // Nothing is handed back: choosing a row only closes the list.
    m_list->chooseHandler = [this] { release(); };
    m_list->quitHandler = [this] { release(); };
    layout->addWidget(m_list, 1);
    resize(900, 360);
}

// Opens only when there is a session and the grid accepts the cursor named by the caller. The
// cursor remains the caller's, which closes it after this window has gone.
bool looksvev1::Init(const QVariantList &)
{
    engine::DataSession *s = session();
    return s && m_list->showCursor(s, s->variable(u"cSelectedAlias"_s).toString());
}

// Must run before either window is opened by name. history asks for `looksvev1` by this exact
// string, so the two must be changed together; each opening creates a new window.
void registerPartnerMessage()
{
    framework::registerWindow(u"addmsg"_s, [] { return new addmsg; });
    framework::registerWindow(u"looksvev1"_s, [] { return new looksvev1; });
}

} // namespace crm
