// Every kind of document through the kit's four finding windows, opened by the kind's window names: a stored
// number as wide as the kind's key (10 characters, the stock count's 15) is listed whole by the search, the query's
// list and the browse grid, the query's number box takes it whole, and each hands it back whole (a kind whose
// DocSpec is narrower than its stored key would cut it).

#include "findfixture.h"

#include "database/builders.h"
#include "framework/keyboxes.h"
#include "framework/showgrid.h"
#include "masters/browsegrids.h"
#include "runtime/env.h"

#include <QLineEdit>

namespace {

using namespace Qt::StringLiterals;
using documents::DocKind;

// A text or an answer as the failure messages print it.
std::string text(const QString &s)
{
    return s.toStdString();
}
std::string text(const std::optional<QString> &s)
{
    return s ? '"' + s->toStdString() + '"' : std::string("(nothing)");
}

class FindingKinds : public findtest::FindTest, public ::testing::WithParamInterface<DocKind>
{
protected:
    void SetUp() override
    {
        FindTest::SetUp();
        QString error;
        ASSERT_TRUE(database::createMissingDatabases(db(), {}, &error)) << error.toStdString();
        for (DocKind kind : documents::allDocKinds())
            documents::registerDocumentSearchWindows(kind);
        add(u"CTM"_s, {{u"ctmno"_s, u"C001"_s}, {u"ctmname"_s, u"大同公司"_s}});
        add(u"SUP"_s, {{u"supno"_s, u"S001"_s}, {u"supname"_s, u"東元公司"_s}});
        add(u"STOCK"_s, {{u"stno"_s, u"W"_s}, {u"stname"_s, u"總倉"_s}});
        // A voucher names no partner.
        const documents::PartnerSpec &partner = documents::partnerSpec(GetParam());
        const QString code = partner.table == u"CTM" ? u"C001"_s : partner.table == u"SUP" ? u"S001"_s : u"W"_s;
        QVariantMap row{{spec().key, number()}};
        // A template has no date.
        if (!spec().dateField.isEmpty())
            row.insert(spec().dateField, QDate(2026, 3, 14));
        if (!partner.code.isEmpty())
            row.insert(partner.code, code);
        add(spec().table, row);
        // The receipts-and-payments documents are browsed by their lines.
        if (GetParam() == DocKind::ReceiptPayment)
            add(u"CASHI"_s, row);
    }
    static const documents::DocSpec &spec() { return documents::docSpec(GetParam()); }
    // The width of the stored number, as the catalogue has it.
    int keyWidth() { return db().table(spec().table)->field(spec().key)->width; }
    // A number that fills the stored key.
    QString number() { return u"N12345678901234"_s.left(keyWidth()); }
    QString blanks() { return QString(keyWidth(), u' '); }

    // The number the list of `w` shows in its first row, and the list's pick of it.
    std::optional<QString> shownAndPicked(const QString &window, const QVariantList &args, QString *shown)
    {
        return call(window, args, [shown](framework::stdforms *w) {
            framework::showgrid *list = listOf(w);
            ASSERT_TRUE(list);
            ASSERT_GE(list->model()->rowCount(), 1);
            *shown = list->model()->text(0, 0).trimmed();
            list->grid1()->activateCell(0, 0);
            list->command1()->click();
        });
    }
};

TEST_P(FindingKinds, TheNumberIsShownTypedAndHandedBackAsWideAsTheKindsKey)
{
    // The number search (the history vouchers have none yet, nor a query; a picker of the subsystem's own is not
    // the kit's).
    QString shown;
    std::optional<QString> got;
    if (!spec().seekWindow.isEmpty() && !spec().seekElsewhere) {
        got = shownAndPicked(spec().seekWindow, {QString(), 3, 5}, &shown);
        EXPECT_EQ(text(shown), text(number()));
        EXPECT_EQ(text(got.value_or(QString()).trimmed()), text(number()));
    }

    // The query: its number box as wide as the key, the number typed whole and handed back so.
    if (!spec().queryWindow.isEmpty()) {
        int width = 0;
        got = call(spec().queryWindow, {blanks()}, [&](framework::stdforms *w) {
            auto *q = static_cast<documents::docquery *>(w);
            width = q->numberBox()->text1()->maxLength();
            enter(q->numberBox()->text1(), number());
            q->okButton()->click();
        });
        EXPECT_EQ(width, keyWidth());
        EXPECT_EQ(text(got), text(std::optional(number())));
    }

    // The query's list, over the day's documents.
    if (!spec().listWindow.isEmpty()) {
        documents::DocumentQuery query;
        query.from = query.to = QDate(2026, 3, 14);
        const QString alias = runtime::tempfile(u'C');
        ASSERT_TRUE(documents::openDocumentQuery(session(), GetParam(), query, alias));
        shown.clear();
        got = shownAndPicked(spec().listWindow, {alias, blanks()}, &shown);
        session().close(alias);
        EXPECT_EQ(text(shown), text(number()));
        EXPECT_EQ(text(got), text(std::optional(number())));
    }

    // The browse grid over the browse copy.
    const QString table = documents::makeDocumentBrowseCursor(session(), GetParam());
    ASSERT_FALSE(table.isEmpty());
    shown.clear();
    got = shownAndPicked(spec().browseWindow, {table, blanks()}, &shown);
    masters::closeBrowseCursor(session(), table);
    EXPECT_EQ(text(shown), text(number()));
    EXPECT_EQ(text(got), text(std::optional(number())));
}

INSTANTIATE_TEST_SUITE_P(EveryKind, FindingKinds, ::testing::ValuesIn(documents::allDocKinds()),
                         [](const ::testing::TestParamInfo<DocKind> &info) {
                             const documents::DocSpec &spec = documents::docSpec(info.param);
                             return (spec.seekWindow.isEmpty() ? spec.browseWindow : spec.seekWindow).toStdString();
                         });

} // namespace
