#pragma once

#include "engine/catalogue.h"

// The main database ST as catalogue data: one function per subject, each appending its tables (fields in
// stored order), tags and views to the database definition. stDatabase() puts them in build order.
namespace database::st {

// Customers, salespersons and postal addresses.
void addCustomers(engine::DatabaseDef &db);
// Document counters.
void addCounters(engine::DatabaseDef &db);
// Goods, goods kinds, warehouses and warehouse stock.
void addGoods(engine::DatabaseDef &db);
// Currencies, document footers, phrases, units and unit conversions.
void addCurrencies(engine::DatabaseDef &db);
// Quotations.
void addQuotations(engine::DatabaseDef &db);
// Sales orders and their lines.
void addSalesOrders(engine::DatabaseDef &db);
// Sales documents.
void addSales(engine::DatabaseDef &db);

// Sales returns.
void addSalesReturns(engine::DatabaseDef &db);
// Suppliers.
void addSuppliers(engine::DatabaseDef &db);
// Receipts and payments.
void addCash(engine::DatabaseDef &db);
// Purchase requisitions and purchases.
void addPurchases(engine::DatabaseDef &db);
// Purchase returns.
void addPurchaseReturns(engine::DatabaseDef &db);
// Users and their rights.
void addUsers(engine::DatabaseDef &db);
// Stock counts and transfers.
void addStockCounts(engine::DatabaseDef &db);

// Views only, over tables declared above.
void addPurchaseViews(engine::DatabaseDef &db);
void addPurchaseReturnViews(engine::DatabaseDef &db);
void addPaymentViews(engine::DatabaseDef &db);
void addMasterViews(engine::DatabaseDef &db); // editable goods/customer views (_UV)
void addUnitViews(engine::DatabaseDef &db);
void addUserViews(engine::DatabaseDef &db);
void addStockCountViews(engine::DatabaseDef &db);

} // namespace database::st
