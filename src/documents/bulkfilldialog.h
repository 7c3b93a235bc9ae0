#pragma once

#include "framework/stdforms.h"

namespace framework {
class CursorModel;
class opkey;
class pchoice_w;
class scmdbtn;
class sgrid;
class stextbox;
} // namespace framework

namespace documents {

// `opgoodadd` (sales: goods from the goods master or from the customer's earlier sales, a date range and a
// name part), `qtgoodadd` (quotations: the goods master only), `cagoodadd` (placements: the goods master, with
// "全選" and "取消" to tick or untick every row), `pogoodadd` (requisitions: the goods master) and `ipgoodadd`
// (purchases: the goods master and a name part) and `opgoodaddo` (sales returns: the goods master, the customer's
// sales or earlier returns and a date range; only the tick and the quantity take input), all "貨品基本檔整批代入".
// Opened with the
// temporary list's file name and open name, they work on the list named by the opener's `cOldaliasy`:
// "資料代入" appends goods to it, the user ticks rows and types quantities (unit and list price may be
// overtyped), OK leaves the list as it is, quit empties it.
class goodadd : public framework::stdforms
{
    Q_OBJECT
public:
    enum class Kind { Sales, Quotation, Placement, Requisition, Purchase, SalesReturn };
    explicit goodadd(Kind kind);
    explicit goodadd(bool sales) : goodadd(sales ? Kind::Sales : Kind::Quotation) {}
    bool salesDialog() const { return m_sales; }

    framework::opkey *sourceChoice() const { return m_source; }  // sales and sales returns only
    framework::stextbox *dateFrom() const { return m_dateFrom; } // sales and sales returns only
    framework::stextbox *dateTo() const { return m_dateTo; }     // sales and sales returns only
    framework::pchoice_w *goodsRange() const { return m_range; }
    framework::stextbox *namePart() const { return m_name; } // sales and purchases only
    framework::scmdbtn *fillButton() const { return m_fill; }
    framework::sgrid *grid() const { return m_grid; }
    framework::scmdbtn *selectAllButton() const { return m_selectAll; } // placements only
    framework::scmdbtn *clearButton() const { return m_clear; }         // placements only
    framework::scmdbtn *okButton() const { return m_ok; }
    framework::scmdbtn *quitButton() const { return m_quit; }

    // "資料代入": false when a range box names a goods code that is not on file (the box keeps the focus).
    bool fill();
    // Ticks (1) or unticks (0) every row, then the list stands on its first row.
    void tickAll(int tick);
    void ok();
    void quit();

protected:
    bool Init(const QVariantList &args) override;

private:
    Kind m_kind;
    bool m_sales;
    bool m_fromLines; // a choice of source with a date range: the customer's documents too
    QString m_list;
    framework::opkey *m_source = nullptr;
    framework::stextbox *m_dateFrom = nullptr;
    framework::stextbox *m_dateTo = nullptr;
    framework::pchoice_w *m_range;
    framework::stextbox *m_name = nullptr;
    framework::scmdbtn *m_fill;
    framework::scmdbtn *m_selectAll = nullptr;
    framework::scmdbtn *m_clear = nullptr;
    framework::sgrid *m_grid;
    framework::CursorModel *m_model = nullptr;
    framework::scmdbtn *m_ok;
    framework::scmdbtn *m_quit;
};

} // namespace documents
