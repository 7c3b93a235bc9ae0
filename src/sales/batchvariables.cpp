/*
 * Keeps one map of layout variables for a whole batch and, for each document, rewrites the entries
 * whose source changed. The constructor lays out one slot per name, saying whether its value is a
 * constant, a header field, the amount in words or a field of a looked-up row. A call of of()
 * first marks the changed slots by comparing stored forms and row addresses, then writes them
 * through saved map iterators. Because rows are known by address, forget() must run before a call
 * that passes rows read anew.
 */
#include "sales/batchvariables.h"

#include "documents/storedrows.h"
#include "engine/decimal.h"
#include "engine/value.h"
#include "runtime/masks.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace sales {

// Comparing stored bytes or integers avoids making a value for an unchanged field. A fresh form
// holds empty bytes and 0, so a first field that is empty or 0 reports no change; of() covers that
// case with its own flag for the first document.
bool BatchVariables::StoredForm::take(const documents::StoredRows &rows, size_t row)
{
    if (field < 0)
        return false;
    if (text) {
        const QByteArrayView b = rows.text(row, field);
        if (b == QByteArrayView(bytes.data(), qsizetype(bytes.size())))
            return false;
        bytes.assign(b.data(), size_t(b.size()));
        return true;
    }
    const qint64 n = rows.number(row, field);
    if (n == number)
        return false;
    number = n;
    return true;
}

BatchVariables::StoredForm BatchVariables::formOf(const std::vector<engine::FieldDef> &fields, const QString &name)
{
    StoredForm f;
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0) {
            f.field = int(i);
            f.text = engine::storedAsText(fields[i].type);
            break;
        }
    return f;
}

// The values documentVariables lists for PrintKind::Batch, each name once (of two the later holds), each with where
// its value comes from.
BatchVariables::BatchVariables(const std::vector<engine::FieldDef> &fields, const PrintSettings &settings,
                               bool noPrices)
    : m_map(baseVariables(PrintKind::Batch))
{
    const auto set = [this](Slot slot) {
        const auto same =
            std::find_if(m_slots.begin(), m_slots.end(), [&slot](const Slot &s) { return s.name == slot.name; });
        // A later slot replaces an earlier one of the same name, so under noPrices the constants
        // set below take the place of any nAmount, nTax and cCapprice slots made before them.
        if (same != m_slots.end())
            *same = std::move(slot);
        else
            m_slots.push_back(std::move(slot));
    };
    const auto constant = [](const QString &name, const QVariant &value) {
        Slot s;
        s.name = name;
        s.value = value;
        return s;
    };
    for (const FieldVariable &h : headerVariables(PrintKind::Batch)) {
        Slot s = constant(h.name, QVariant()); // a field the header lacks is a null value
        s.header = formOf(fields, h.field);
        if (s.header.field >= 0)
            s.source = Source::Header;
        set(std::move(s));
    }
    Slot words = constant(u"cCapprice"_s, QVariant());
    words.source = Source::Words;
    set(std::move(words));
    if (noPrices) {
        set(constant(u"nAmount"_s, QVariant::fromValue(engine::Decimal())));
        set(constant(u"nTax"_s, QVariant::fromValue(engine::Decimal())));
        set(constant(u"cCapprice"_s, QString()));
    } else {
        m_words = true;
        m_amount = formOf(fields, u"amount"_s);
        m_tax = formOf(fields, u"tax"_s);
    }
    // A looked-up row's fields; without the row, the base's blanks stay.
    const auto rowFields = [&](Source source, const QString &name, const QString &field) {
        Slot s = constant(name, m_map.value(name));
        s.source = source;
        s.rowField = field;
        // The order of Source gives the index: Customer 3, Salesperson 4 and Footer 5 become 0, 1
        // and 2, the order of the rows in of().
        std::vector<QString> &taken = m_rowFields[size_t(source) - size_t(Source::Customer)];
        s.rowAt = taken.size();
        taken.push_back(field);
        set(std::move(s));
    };
    if (settings.format != u'0')
        for (const FieldVariable &l : footerVariables())
            rowFields(Source::Footer, l.name, l.field);
    rowFields(Source::Salesperson, u"cSalesname"_s, u"salesname"_s);
    for (const FieldVariable &c : customerVariables())
        rowFields(Source::Customer, c.name, c.field);
    // Their places in the map, found once.
    for (const Slot &s : m_slots)
        m_map.insert(s.name, s.value);
    // Counted after the loop above has inserted all the names, since a name new to the map would
    // shift the places behind it.
    for (Slot &s : m_slots)
        s.at = std::distance(m_map.cbegin(), m_map.constFind(s.name));
    // Map order lets of() reach the slots' entries in one forward walk.
    std::sort(m_slots.begin(), m_slots.end(), [](const Slot &a, const Slot &b) { return a.at < b.at; });
}

void BatchVariables::forget()
{
    // Clearing the kept values matters as much as the flag: a row read anew may lie at an old
    // row's address and would otherwise be given the old row's values.
    m_made = false;
    for (auto &values : m_rowValues)
        values.clear();
}

const std::vector<QVariant> &BatchVariables::valuesOf(size_t kind, const QVariantMap &row)
{
    auto [it, fresh] = m_rowValues[kind].try_emplace(&row);
    if (fresh) {
        it->second.reserve(m_rowFields[kind].size());
        for (const QString &field : m_rowFields[kind])
            it->second.push_back(row.value(field));
    }
    return it->second;
}

QVariantMap BatchVariables::of(const documents::StoredRows &headers, size_t row, const PartnerRows &partners)
{
    const bool every = !m_made;
    const QVariantMap *rows[3] = {partners.customer, partners.salesperson, partners.footer};
    bool rowChanged[3];
    for (size_t k = 0; k < 3; ++k) {
        rowChanged[k] = every || rows[k] != m_rows[k];
        m_rows[k] = rows[k];
    }
    // The amount in words, when what it is made of changed.
    QString words;
    bool wordsChanged = false;
    if (m_words) {
        // Both forms are taken before the results are joined; a short-circuit on the amount would
        // leave the previous document's tax held for the next comparison.
        const bool amount = m_amount.take(headers, row), tax = m_tax.take(headers, row);
        wordsChanged = every || amount || tax;
        if (wordsChanged) {
            const auto figure = [&](const StoredForm &f) {
                if (f.field < 0)
                    return engine::Decimal();
                QVariant v;
                headers.readInto(row, f.field, v);
                return engine::toDecimal(v).value_or(engine::Decimal());
            };
            words = runtime::capprice(figure(m_amount) + figure(m_tax));
        }
    }
    bool any = false;
    for (Slot &s : m_slots) {
        switch (s.source) {
        case Source::Header:
            // take() stands first so that it runs on the first document too and records the form
            // the next one is compared with.
            s.changed = s.header.take(headers, row) || every;
            break;
        case Source::Words:
            s.changed = wordsChanged;
            break;
        case Source::Constant:
            s.changed = every;
            break;
        case Source::Customer:
        case Source::Salesperson:
        case Source::Footer:
            s.changed = rowChanged[size_t(s.source) - size_t(Source::Customer)];
            break;
        }
        any = any || s.changed;
    }
    m_made = true;
    if (!any)
        return m_map;
    // The places stay while the map is the batch's own; a map the document before still holds is copied here, and
    // the places are found again in the copy.
    if (m_places.empty() || !m_map.isDetached()) {
        m_places.clear();
        // Writing through iterators of a shared map would change the variables an earlier caller
        // still holds. The non-const begin() detaches the map, and the walk goes by differences:
        // slots at places 2, 5 and 9 advance by 2, 3 and 4.
        auto it = m_map.begin();
        qsizetype at = 0;
        for (const Slot &s : m_slots) {
            std::advance(it, s.at - at);
            at = s.at;
            m_places.push_back(it);
        }
    }
    // A changed kind without a row keeps a null pointer here, so its slots go back to the base's
    // value below.
    const std::vector<QVariant> *values[3] = {};
    for (size_t k = 0; k < 3; ++k)
        if (rowChanged[k] && rows[k])
            values[k] = &valuesOf(k, *rows[k]);
    for (size_t i = 0; i < m_slots.size(); ++i) {
        const Slot &s = m_slots[i];
        if (!s.changed)
            continue;
        const QVariantMap::iterator it = m_places[i];
        switch (s.source) {
        case Source::Header:
            headers.readInto(row, s.header.field, it.value());
            break;
        case Source::Words:
            it.value() = words;
            break;
        case Source::Constant:
            it.value() = s.value;
            break;
        case Source::Customer:
        case Source::Salesperson:
        case Source::Footer: {
            const std::vector<QVariant> *from = values[size_t(s.source) - size_t(Source::Customer)];
            it.value() = from ? (*from)[s.rowAt] : s.value;
            break;
        }
        }
    }
    return m_map;
}

} // namespace sales
