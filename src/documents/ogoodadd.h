#pragma once

#include "documents/goodspicker.h"
#include "framework/stdforms.h"

#include <QList>

namespace framework {
class CursorModel;
class combo;
class fgetkey;
class getkey;
class pchoice_w;
class scmdbtn;
class sgrid;
} // namespace framework

namespace documents {

// The bulk goods picker `ogoodadd` ("貨品基本檔整批代入") of the warehouse transfer, the stock count and the
// consignment sale (documents/goodspicker.h holds the callers' side and the search). Opened with the work table's
// file name and alias, it works on the table the opener's `cOldaliasy` names: "資料代入" appends the goods of the
// ranges and filters, the user ticks rows and types quantities, OK keeps the list, quit empties it. It has no close
// box of its own: it closes by OK or quit.
class ogoodadd : public framework::stdforms
{
    Q_OBJECT
public:
    ogoodadd();

    framework::pchoice_w *goodsRange() const { return m_range; }
    framework::combo *kindFrom() const { return m_kindFrom; }
    framework::combo *kindTo() const { return m_kindTo; }
    framework::getkey *nameBox() const { return m_name; }
    framework::getkey *specBox() const { return m_spec; }
    framework::fgetkey *supplierBox() const { return m_supplier; }
    framework::getkey *itemNumberBox() const { return m_itemNumber; }
    framework::getkey *barcodeBox() const { return m_barcode; }
    framework::getkey *userFieldBox(int n) const { return m_userFields.value(n - 1); } // 1 … 5
    framework::sgrid *grid() const { return m_grid; }
    framework::CursorModel *model() const { return m_model; }
    framework::scmdbtn *fillButton() const { return m_fill; }
    framework::scmdbtn *userFieldsButton() const { return m_userButton; }
    framework::scmdbtn *tickAllButton() const { return m_tickAll; }
    framework::scmdbtn *untickAllButton() const { return m_untickAll; }
    framework::scmdbtn *okButton() const { return m_ok; }
    framework::scmdbtn *quitButton() const { return m_quit; }

    // "資料代入": false when a code box holds a code that is not on file (the box keeps the focus).
    bool fill();
    // "自訂欄位": the boxes of the user fields switched on.
    void showUserFields();
    void tickAll(bool ticked);
    void ok();
    void quit();

protected:
    bool Init(const QVariantList &args) override;
    void quitByClose() override;

private:
    void showColumns();
    void showList();

    QString m_list;
    framework::pchoice_w *m_range;
    framework::combo *m_kindFrom;
    framework::combo *m_kindTo;
    framework::getkey *m_name;
    framework::getkey *m_spec;
    framework::fgetkey *m_supplier;
    framework::getkey *m_itemNumber;
    framework::getkey *m_barcode;
    QList<framework::getkey *> m_userFields;
    framework::sgrid *m_grid;
    framework::CursorModel *m_model = nullptr;
    framework::scmdbtn *m_fill;
    framework::scmdbtn *m_userButton;
    framework::scmdbtn *m_tickAll;
    framework::scmdbtn *m_untickAll;
    framework::scmdbtn *m_ok;
    framework::scmdbtn *m_quit;
};

} // namespace documents
