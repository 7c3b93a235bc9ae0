#pragma once

#include "framework/stdforms.h"

#include <QList>
#include <QString>

#include <optional>

class QLineEdit;

namespace engine {
class DataSession;
}
namespace framework {
class combo;
class scmdbtn;
class showgrid;
class stextbox;
} // namespace framework

namespace sales {

// The goods query of a document line, for a user who does not know the goods code: by the supplier's item
// number, the barcode, the goods kind or a part of the goods name, in that precedence (only the first filled
// criterion counts).
struct GoodsQuery
{
    QString itemNo;  // GOODS.sgoodno, the whole item number (30 bytes; a wider text finds nothing)
    QString barcode; // GOODS.gbarcode, the whole barcode (25 bytes; a wider text finds nothing)
    QString kind;    // GOODS.kindno (10 bytes; a wider text finds nothing)
    QString name;    // a part of GOODS.goodname (blanks around removed)
};
enum class GoodsCriterion { None, ItemNo, Barcode, Kind, Name };
GoodsCriterion goodsCriterion(const GoodsQuery &query);

// Opens the matching goods (every GOODS field, read from the stored table) under a fresh cursor name and
// returns it (empty for no criterion or a failure): the item number and the barcode give the first match in
// stored order only; a kind lists its goods in code order, a name part in name order. Every value is bound.
QString findGoods(engine::DataSession &session, const GoodsQuery &query, GoodsCriterion *used = nullptr);

// The caller's whole right click on a goods-code cell: `cSelctmno` (the customer, 10 characters) and
// `cSelgoodno` (20 blanks) set, `getgoods` opened and waited for; the chosen goods code (trailing blanks
// removed), or nullopt when nothing was chosen (the cell keeps its value).
std::optional<QString> queryGoods(framework::stdforms *opener, const QString &ctmno);

// `getgoods` "貨品資料查詢選擇": four criterion boxes, one filled disables the others; OK searches and closes
// (a kind or name with several matches opens `lookgetg` first), quit closes with nothing chosen. The choice
// goes to the opener's `cSelgoodno` (20 characters, blanks for none) and is the window's result text.
class getgoods : public framework::stdforms
{
    Q_OBJECT
public:
    getgoods();
    framework::stextbox *itemNoBox() const { return m_itemNo; }
    framework::stextbox *barcodeBox() const { return m_barcode; }
    framework::combo *kindBox() const { return m_kind; }
    framework::stextbox *nameBox() const { return m_name; }
    framework::scmdbtn *okButton() const { return m_ok; }
    framework::scmdbtn *quitButton() const { return m_quit; }
    void ok();
    void quit();

protected:
    bool Init(const QVariantList &args) override;

private:
    void oneCriterionAtATime();
    void answer(const QString &code);

    framework::stextbox *m_itemNo;
    framework::stextbox *m_barcode;
    framework::combo *m_kind;
    framework::stextbox *m_name;
    framework::scmdbtn *m_ok;
    framework::scmdbtn *m_quit;
};

// `lookgetg` "貨品資料瀏覽視窗": the goods list of a kind or name that several goods match, opened with the
// alias of that list; a pick sets `cSelgoodno` to the row's goods code, quit to 20 blanks.
class lookgetg : public framework::stdforms
{
    Q_OBJECT
public:
    lookgetg();
    framework::showgrid *showgrid1() const { return m_list; }

protected:
    bool Init(const QVariantList &args) override;

private:
    framework::showgrid *m_list;
};

} // namespace sales
