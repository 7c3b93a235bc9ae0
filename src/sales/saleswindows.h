#pragma once

namespace sales {

// Registers every window of the sales layer under the name the menus, launchers and other windows open it by.
void registerWindows();

// The groups of windows, each registered by the file that builds them.
void registerOutputWindows();         // the sales windows
void registerCashWindows();           // the cash dialog of cash taken on the spot
void registerDocumentSearchWindows(); // number searches, query windows, browse grids of sales and quotations
void registerSalesPrintWindows();     // the sales document prints and the batch print
void registerLineAidWindows();        // quantity calculators, tax-rate, price, cost and remark dialogs
void registerGoodsPickWindows();      // recent prices, the goods query and the bulk fill of lines
void registerQuotationWindows();      // the quotation window and its print
void registerAdjustWindows();         // the adjustment windows of the sales prints

} // namespace sales
