/*
 * Three print windows share one class, and the kind given at construction picks the captions, the
 * layouts and the source of the rows. Init settles which number the box shows; the print bar's
 * hook then calls run, which gathers rows and header values and hands them to output. A
 * requisition is read from the database by the number in the box, while the other two kinds print
 * what the opener's cursors hold. The rest builds and registers the adjustment windows from a
 * small table and a list of names.
 */
#include "purchasing/pinput.h"

#include "documents/adjustwindows.h"
#include "engine/cursor.h"
#include "engine/session.h"
#include "framework/keyboxes.h"
#include "framework/reportwindows.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace purchasing {

// The window name is looked up from the parameter, not from m_kind, because the base class is
// constructed before any member is set.
pinput::pinput(PurchasePrintKind kind, QWidget *parent)
    : DocumentPrintWindow(purchasePrintSpec(kind).window, parent), m_kind(kind)
{
    const PurchasePrintSpec &spec = purchasePrintSpec(kind);
    setCaption(spec.caption);
    auto *layout = new QVBoxLayout(this);
    m_number = new framework::fgetkey(this);
    m_number->setObjectName(u"fgetkey1"_s);
    m_number->setCaption(spec.numberCaption);
    // It only shows the number: the document printed is always the document window's.
    m_number->setEnabled(false);
    layout->addWidget(m_number);
    m_bar = new framework::prtseter(this);
    m_bar->setObjectName(u"prtseter1"_s);
    m_bar->setLayouts(purchasePrintLayouts(kind));
    m_bar->setRunHook(
        [this](int mode, int first, int last, const QString &program) { run(mode, first, last, program); });
    layout->addWidget(m_bar);
}

bool pinput::Init(const QVariantList &args)
{
    takeOpenerRights();
    // A text argument wins over the session variable. An empty text still counts as given, so the
    // variable is then skipped and only the header row below can supply a number.
    QString number;
    if (!args.isEmpty() && args.first().typeId() == QMetaType::QString)
        number = args.first().toString();
    else if (session())
        number = session()->variable(m_kind == PurchasePrintKind::Requisition ? u"lcPono"_s : u"cTradeno"_s).toString();
    const PurchasePrintSpec &spec = purchasePrintSpec(m_kind);
    if (number.trimmed().isEmpty() && session() && !spec.headerAlias.isEmpty())
        if (engine::Cursor *header = session()->cursor(spec.headerAlias); header && !header->eof())
            number = header->value(spec.keyField).toString();
    // The box takes at most ten characters: a text of twelve loses its last two.
    m_number->setValue(number.left(10));
    return true;
}

void pinput::run(int mode, int first, int last, const QString &exportProgram)
{
    engine::DataSession *s = session();
    if (!s)
        return;
    engine::Database &db = s->database();
    // Rows and header values are both looked up by the one number in the box, so they belong to
    // the same requisition, and no cursor of the opener is needed.
    if (m_kind == PurchasePrintKind::Requisition) {
        const QString number = m_number->value();
        output(requisitionPrintRows(db, number),
               purchasePrintValues(db, m_kind, storedHeaderValues(db, m_kind, number)), purchasePrintLayout(m_kind),
               mode, first, last, exportProgram);
        return;
    }
    const PurchasePrintSpec &spec = purchasePrintSpec(m_kind);
    engine::Cursor *header = s->cursor(spec.headerAlias);
    engine::Cursor *lines = s->cursor(spec.linesAlias);
    if (!header || !lines || header->eof())
        return;
    // The box plays no part here. The header row the opener stands on decides what is printed.
    output(purchasePrintRows(db, m_kind, *lines), purchasePrintValues(db, m_kind, headerValues(*header)),
           purchasePrintLayout(m_kind), mode, first, last, exportProgram);
}

namespace {

QList<documents::AdjustMember> adjustMembers()
{
    const QString screen = u"欄位名稱調整(Screen)"_s;
    const QString exportItem = u"匯出程式調整(Export)"_s;
    using documents::AdjustMember;
    using I = documents::AdjustItem;
    // The returned function holds its kind by value, so it still works after this function has
    // returned, and the layout is fetched when asked for, not at registration.
    auto layoutOf = [](PurchasePrintKind kind) { return [kind](int) { return purchasePrintLayout(kind); }; };
    QList<AdjustMember> out;
    const struct
    {
        const char16_t *window, *caption, *report;
        PurchasePrintKind kind;
    } documentWindows[] = {
        {u"prepo", u"請購單管理調整劃面", u"請購單格式調整(Report)", PurchasePrintKind::Requisition},
        {u"input", u"進貨單管理調整劃面", u"進貨單格式調整(Report)", PurchasePrintKind::Purchase},
        {u"inpback", u"進退單管理調整劃面", u"進退單格式調整(Report)", PurchasePrintKind::Return},
    };
    // Items and their captions are parallel lists: the report caption must stay first, as
    // I::Report is. The name prepo becomes scr_prepo.
    for (const auto &w : documentWindows)
        out << AdjustMember{u"scr_"_s + QString::fromUtf16(w.window),
                            QString::fromUtf16(w.caption),
                            {I::Report, I::Screen},
                            {QString::fromUtf16(w.report), screen},
                            1,
                            QString(),
                            layoutOf(w.kind),
                            {}};
    for (const char16_t *print : {u"pprepo", u"pinput", u"pinpback"}) {
        const QString name = QString::fromUtf16(print);
        out << AdjustMember{
            u"scr_"_s + name, u"調整劃面"_s, {I::Export, I::Screen}, {exportItem, screen}, 2, name, {}, {}};
    }
    return out;
}

} // namespace

void registerPrintWindows()
{
    for (PurchasePrintKind kind :
         {PurchasePrintKind::Requisition, PurchasePrintKind::Purchase, PurchasePrintKind::Return})
        framework::registerWindow(purchasePrintSpec(kind).window, [kind] { return new pinput(kind); });
    // Each factory keeps its own copy of the member, because the list lives only as long as this
    // loop while the window may be opened much later.
    for (const documents::AdjustMember &m : adjustMembers())
        framework::registerWindow(m.name, [m] { return new documents::AdjustWindow(m); });
}

} // namespace purchasing
