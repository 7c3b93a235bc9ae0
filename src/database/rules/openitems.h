#pragma once

#include "database/rules/receipts.h"
#include "engine/database.h"
#include "engine/decimal.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace database::rules {

// The open items a receipt or payment loads for its partner.
struct OpenDocument
{
    QString tradeno;
    QDate tradedate;
    QString monthsec;
    QString curtype;
    engine::Decimal exrate;
    engine::Decimal tamount;
    engine::Decimal moneypay;
    engine::Decimal discount;
    engine::Decimal open; // tamount − moneypay − discount; for a return its whole tamount
};

struct OpenItems
{
    std::vector<OpenDocument> documents; // sales or purchases whose open amount is not 0
    std::vector<OpenDocument> returns;   // sales or purchase returns not set off (paymark other than 2)
};

// The partner's open items in document-number order: documents whose open amount is other than 0 and returns
// that are not set off, selected by the settlement's billing month (selectedByBillingMonth) and, when foreign
// currencies are used, by its currency (a blank code counting as the local currency).
std::optional<OpenItems> loadOpenItems(engine::Database &db, SettlementSide side, const QString &partner,
                                       const QString &monthsec, const QString &curtype, QString *error);

} // namespace database::rules
