// After a document's save its line views hold exactly what views opened anew read, for every line view of the
// catalogue: the lines the save stored are kept where nothing else changed them, in the view's order with its ties.

#include "database/builders.h"
#include "engine/database.h"
#include "engine/decimal.h"
#include "engine/session.h"
#include "framework/savedelete.h"
#include "support/datafolder.h"
#include "support/viewrows.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using engine::Buffering;
using engine::FieldType;

namespace {

using viewrows::heldTexts;
using viewrows::keptFrom;
using viewrows::Rows;
using viewrows::rowsOf;

// The largest figure a numeric field holds.
QVariant widest(const engine::FieldDef &f)
{
    for (int digits = std::min(18, f.width); digits > 0; --digits) {
        qint64 units = 1;
        for (int i = 0; i < digits; ++i)
            units *= 10;
        const engine::Decimal d(units - 1, f.decimals);
        if (d.fits(f.width, f.decimals))
            return QVariant::fromValue(d);
    }
    return QVariant::fromValue(engine::Decimal(0, f.decimals));
}

// Minus one at the field's decimals where the field holds it, else zero.
QVariant minusOne(const engine::FieldDef &f)
{
    qint64 units = 1;
    for (int i = 0; i < f.decimals; ++i)
        units *= 10;
    const engine::Decimal d(-units, f.decimals);
    return QVariant::fromValue(d.fits(f.width, f.decimals) ? d : engine::Decimal(0, f.decimals));
}

// A value of every kind at its edges, by the line's place: a text of the field's full width in Chinese, a short one,
// a blank one, a code (each twice among eight lines, for the ties of the view's order); figures zero, negative, the
// widest, a fraction; dates, none, a NULL; flags; memos of two lines and empty; integers at their edges.
QVariant edgeValue(const engine::FieldDef &f, int line)
{
    const int k = line % 4;
    switch (f.type) {
    case FieldType::Char: {
        const QString full = QString(f.width / 2, u'貨') + (f.width % 2 ? u"X"_s : QString());
        return QVariantList{full, u"短"_s, QString(), u"A1"_s}.at(k);
    }
    case FieldType::Numeric:
        return QVariantList{QVariant::fromValue(engine::Decimal(0, 0)), minusOne(f), widest(f),
                            QVariant::fromValue(engine::Decimal(125, 1))}
            .at(k);
    case FieldType::Date:
        return QVariantList{QDate(2026, 12, 30), QDate(), QVariant(), QDate(1911, 1, 1)}.at(k);
    case FieldType::DateTime:
        return QVariantList{QDateTime(QDate(2026, 12, 30), QTime(10, 11, 12)), QDateTime(), QVariant(),
                            QDateTime(QDate(1911, 1, 1), QTime(0, 0))}
            .at(k);
    case FieldType::Logical:
        return QVariantList{true, false, QVariant(), true}.at(k);
    case FieldType::Integer:
        return QVariantList{INT32_MAX, 0, -7, INT32_MIN}.at(k);
    case FieldType::Memo:
        return QVariantList{u"備忘\n第二行"_s, QString(), QVariant(), u"x"_s}.at(k);
    }
    return {};
}

struct LineView
{
    QString name, header, link;
};

// The line views of every database: updatable, chosen by one header view's field of the same name as theirs.
std::vector<LineView> lineViews(engine::Database &db)
{
    std::vector<LineView> out;
    for (const QString &database : engine::Database::databaseNames())
        for (const engine::ViewDef &v : db.catalogue(database).views) {
            if (!v.sendUpdates || v.baseTable.isEmpty() || v.parameters.size() != 1)
                continue;
            const QStringList parts = v.parameters.front().split(u'.');
            const engine::ViewDef *header = parts.size() == 2 ? db.view(parts[0]) : nullptr;
            if (header && header->sendUpdates)
                out.push_back({v.name, header->name, parts[1]});
        }
    return out;
}

class SavedLines : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(database::createMissingDatabases(folder.db(), {}, &error)) << error.toStdString();
    }
    engine::Database &db() { return folder.db(); }

    // The line view's rows as a view opened anew reads them, the header on the document.
    Rows asOpenedAnew(const LineView &lv, const QString &number)
    {
        engine::DataSession fresh(db());
        engine::ViewCursor *h = fresh.useView(lv.header, lv.header, Buffering::Table);
        EXPECT_TRUE(h && h->locate(lv.link, number));
        return rowsOf(fresh.useView(lv.name, u"lines"_s, Buffering::Table));
    }

    // Sets every field of the current line (the link to the number; a key field to the line's own value where the field
    // holds it, its units digit where not).
    static void fill(engine::ViewCursor *lines, const engine::ViewDef &def, const QString &link, const QString &number,
                     int line)
    {
        for (const engine::FieldDef &f : lines->fields()) {
            // A figure too wide for a narrow field (a mark of one digit) takes the line's units digit instead.
            QVariantList values{edgeValue(f, line), line % 10};
            if (f.name.compare(link, Qt::CaseInsensitive) == 0) {
                values = {number};
            } else if (def.keyFields.contains(f.name, Qt::CaseInsensitive)) {
                switch (f.type) {
                case FieldType::Date:
                    values = {QDate(2026, 1, 1).addDays(line)};
                    break;
                case FieldType::DateTime:
                    values = {QDateTime(QDate(2026, 1, 1), QTime(0, 0)).addSecs(line)};
                    break;
                case FieldType::Numeric:
                case FieldType::Integer:
                    values = {line + 1, line % 10};
                    break;
                case FieldType::Logical:
                    values = {line % 2 == 1};
                    break;
                default:
                    values = {u"K%1"_s.arg(line)};
                }
            }
            QString error;
            bool set = false;
            for (const QVariant &value : values)
                if ((set = lines->setValue(f.name, value, &error)))
                    break;
            ASSERT_TRUE(set) << f.name.toStdString() << ": " << error.toStdString();
        }
    }

    testsupport::TempDataFolder folder;
};

} // namespace

// Each line view takes a new document of eight lines and then an edit (a line changed, one deleted, two added), with
// values of every field type at their edges and equal values on several lines; after each save the view holds what a
// view opened anew reads, field by field and type by type, in the same order. The stock kinds' line views (the stock
// count, the counter count, the consignment sale, the counter return, the placement, the purchase and its return, the
// transfer, the sale and its return) keep the lines they stored.
TEST_F(SavedLines, EveryLineViewHoldsAfterASaveWhatAViewOpenedAnewReads)
{
    const QStringList stockKinds{u"SGITEM_V"_s, u"CGKITEM_V"_s, u"UPOITEM_V"_s, u"UPITEM_V"_s, u"CABITEM_V"_s,
                                 u"IPITEM_V"_s, u"IBITEM_V"_s,  u"TRITEM_V"_s,  u"OPITEM_V"_s, u"OBITEM_V"_s};
    QStringList covered, keptViews;
    int n = 0;
    for (const LineView &lv : lineViews(db())) {
        SCOPED_TRACE(lv.name.toStdString());
        const engine::ViewDef &def = *db().view(lv.name);
        engine::DataSession session(db());
        engine::ViewCursor *header = session.useView(lv.header, lv.header, Buffering::Table);
        engine::ViewCursor *lines = session.useView(lv.name, u"lines"_s, Buffering::Table);
        ASSERT_TRUE(header && lines);
        const engine::FieldDef *linkField = lines->field(lv.link);
        if (!linkField || !header->field(lv.link))
            continue;
        // A text field other than the link, to tell the lines held from lines read again: not a key where there is one.
        QString text;
        for (const bool key : {false, true})
            for (const engine::FieldDef &f : lines->fields())
                if (f.type == FieldType::Char && f.name.compare(lv.link, Qt::CaseInsensitive) != 0 &&
                    def.keyFields.contains(f.name, Qt::CaseInsensitive) == key && text.isEmpty())
                    text = f.name;
        const QString number = linkField->type == FieldType::Char ? u"D%1"_s.arg(++n) : QString::number(++n);
        header->appendRow();
        ASSERT_TRUE(header->setValue(lv.link, number));
        for (int line = 0; line < 8; ++line) {
            lines->appendRow();
            fill(lines, def, lv.link, number, line);
        }
        framework::DocumentViews views;
        views.session = &session;
        views.header = lv.header;
        views.details[0] = u"lines"_s;
        views.mainField = lv.link;
        views.potom = true;
        views.pviewdbf = true;
        bool keptBoth = !text.isEmpty();
        for (const char *round : {"new", "edit"}) {
            SCOPED_TRACE(round);
            if (std::string(round) == "edit") {
                ASSERT_TRUE(lines->first());
                fill(lines, def, lv.link, number, 13);
                ASSERT_TRUE(lines->next());
                ASSERT_TRUE(lines->deleteRow());
                for (int line = 8; line < 10; ++line) {
                    lines->appendRow();
                    fill(lines, def, lv.link, number, line);
                }
            }
            const std::vector<QString> before = text.isEmpty() ? std::vector<QString>{} : heldTexts(lines, text);
            const framework::SaveResult r = framework::saveDocument(views);
            ASSERT_TRUE(r.saved) << r.error.toStdString();
            EXPECT_EQ(viewrows::difference(rowsOf(lines), asOpenedAnew(lv, number), lines->fields()), "");
            EXPECT_FALSE(lines->isModified());
            keptBoth = keptBoth && keptFrom(lines, text, before);
        }
        covered << lv.name;
        if (keptBoth)
            keptViews << lv.name;
    }
    for (const QString &name : stockKinds) {
        EXPECT_TRUE(covered.contains(name)) << name.toStdString();
        EXPECT_TRUE(keptViews.contains(name)) << name.toStdString() << " read its lines again";
    }
}
