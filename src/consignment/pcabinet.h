#pragma once

#include "documents/printoutput.h"

namespace framework {
class chkbox;
class fgetkey;
class prtseter;
} // namespace framework

namespace consignment {

// The print windows of the consignment documents: `pcabinet` and `pcabcolor` ("寄櫃單列印"), `pupob` and
// `pupobcolor` ("貨品退回列印"), the consignment sale's and the counter count's prints. Each works in its opener's
// session, offers the print bar with the rights of the document window that opened it, and builds a fresh print
// table at every output request, erased again when the output is done.
class ConsignmentPrint : public documents::DocumentPrintWindow
{
    Q_OBJECT
public:
    framework::fgetkey *numberBox() const { return m_number; }
    framework::prtseter *printBar() const { return m_bar; }

    // The print bar's run hook.
    void run(int mode, int first, int last, const QString &exportProgram);

protected:
    ConsignmentPrint(const QString &name, const QString &caption, const QString &numberCaption);
    bool Init(const QVariantList &args) override;
    // The table, the variables and the layout of one run; false when there is nothing to print.
    virtual bool build(documents::PrintRows &table, QVariantMap &values, QString &layout) = 0;
    // Finishes the bar once the subclass has added its own rows.
    void addPrintBar(const QStringList &layouts);

    framework::fgetkey *m_number;
    framework::prtseter *m_bar = nullptr;
};

// The placement's lines as the placement window holds them; "不印單價" prints with `rpcabinet2`, "依項次排序"
// orders the rows by line number.
class pcabinet : public ConsignmentPrint
{
    Q_OBJECT
public:
    pcabinet();
    framework::chkbox *noPriceBox() const { return m_noPrice; }
    framework::chkbox *byLineBox() const { return m_byLine; }

protected:
    bool build(documents::PrintRows &table, QVariantMap &values, QString &layout) override;

private:
    framework::chkbox *m_noPrice;
    framework::chkbox *m_byLine;
};

// The stored lines of the placement as a size matrix (`rpcabcolor`).
class pcabcolor : public ConsignmentPrint
{
    Q_OBJECT
public:
    pcabcolor();

protected:
    bool build(documents::PrintRows &table, QVariantMap &values, QString &layout) override;
};

// The stored lines of the return, filled up to tens with "***以下空白***" (`rpupob`), or as a size matrix
// (`pupobcolor`, `rpupobcolor`), where another return number may be typed or picked.
class pupob : public ConsignmentPrint
{
    Q_OBJECT
public:
    explicit pupob(bool matrix = false);

protected:
    bool build(documents::PrintRows &table, QVariantMap &values, QString &layout) override;

private:
    bool m_matrix;
};

// The consignment sale prints "寄售銷貨單列印": the stored lines of the sale that the sale window shows with goods
// name and unit (`pupoi`, `rpupoi`), or as a size matrix split by the separator of getNmark('8',160,1)
// (`pupoicolor`, `rpupoicolor`).
class pupoi : public ConsignmentPrint
{
    Q_OBJECT
public:
    explicit pupoi(bool matrix = false);

protected:
    bool build(documents::PrintRows &table, QVariantMap &values, QString &layout) override;

private:
    bool m_matrix;
};

// Registers the print windows.
void registerPrintWindows();

} // namespace consignment
