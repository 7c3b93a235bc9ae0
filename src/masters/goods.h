#pragma once

#include "masters/partner.h"

class QLabel;
class QPlainTextEdit;

namespace framework {
class getimage;
class showgrid;
} // namespace framework

namespace masters {

// `goods`: the goods master window over GOODS, with its second page `goodsn`, the detailed specification
// `editdesc`, the picture `goodspg` and the stock per warehouse `looksqty`.
class GoodsWindow : public MasterForm
{
    Q_OBJECT
public:
    explicit GoodsWindow(QWidget *parent = nullptr);

    QLineEdit *box(const QString &field) const;
    QLineEdit *supplierName() const { return m_supName; }
    framework::fgetkey *supplierBox() const { return m_supplier; }

    // The window's own buttons (also for the tests).
    void copy();
    // The unit conversion pick beside the large (1) or middle (2) unit.
    void pickUnit(int which);
    void warehouseStock();
    void search();
    void browse();
    void more();
    void openPicture();
    // The detailed specification of page 1 (desc12) or 2 (desc11).
    void detailedSpec(int page);
    // Puts a picture path into the row; a path longer than the field is refused and the old one kept.
    bool setPicturePath(const QString &path);

protected:
    bool Init(const QVariantList &args) override;
    void openTables() override;
    void afterShow() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    framework::fgetkey *makeSupplierBox();
    bool leaveSupplier();
    void showSupplierName();

    framework::fgetkey *m_supplier = nullptr;
    QLineEdit *m_supName = nullptr;
    framework::getimage *m_picture = nullptr;
};

// `editdesc`: the detailed specification text of a goods, opened with (state, text, code); OK returns the
// text, editable only when the state is adding or editing.
class DescriptionEditor : public framework::stdforms
{
    Q_OBJECT
public:
    explicit DescriptionEditor(QWidget *parent = nullptr);
    QPlainTextEdit *editor() const { return m_text; }

protected:
    bool Init(const QVariantList &args) override;

private:
    QPlainTextEdit *m_text = nullptr;
};

// `goodspg`: the goods' picture shown larger, with its own path box and pick button.
class PictureWindow : public framework::stdforms
{
    Q_OBJECT
public:
    explicit PictureWindow(QWidget *parent = nullptr);
    framework::getimage *picture() const { return m_picture; }

protected:
    bool Init(const QVariantList &args) override;

private:
    framework::getimage *m_picture = nullptr;
};

// `looksqty`: the stock per warehouse of the list its opener names in the session variable `cSelectAlias`
// (columns `stno` and `quantity`). Changes nothing.
class WarehouseStockList : public framework::stdforms
{
    Q_OBJECT
public:
    explicit WarehouseStockList(QWidget *parent = nullptr);
    framework::showgrid *list() const { return m_list; }

protected:
    bool Init(const QVariantList &args) override;

private:
    framework::showgrid *m_list = nullptr;
};

// `goodadd`: asks for a new goods code; OK returns it at 20 characters, quit an empty text.
class NewGoodsCode : public framework::stdforms
{
    Q_OBJECT
public:
    explicit NewGoodsCode(QWidget *parent = nullptr);
    framework::fgetkey *codeBox() const { return m_code; }
    void ok();
    void quit();

protected:
    void load() override;
    bool Init(const QVariantList &args) override;

private:
    framework::fgetkey *m_code = nullptr;
};

RowPage *makeGoodsMore();

// Opens `GKIND` (alias "gkind") in the session and lists its kinds in the combo.
void fillKindList(engine::DataSession *session, framework::combo *box);

} // namespace masters
