#pragma once

#include "framework/stdforms.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

class QComboBox;
class QPushButton;

namespace engine {
class DataSession;
}

namespace framework {
class opkey;
class pchoice_p;
class pchoice_w;
class prtseter;
class stextbox;
struct ReportCall;
} // namespace framework

namespace masters {

// The master list prints: customers (`pctm`), goods (`pgoods`) and suppliers (`psup`). Each selects the rows
// of its master between two codes (both included) and by one filter into a report cursor holding every field,
// in code order, and hands it to the report output with the chosen layout.
enum class MasterList { Customers, Goods, Suppliers };

struct ListLayout
{
    QString caption; // the option's caption
    QString layout;  // in rpt
    QString title;   // cPtype (goods only)
    bool costs = false;
};

// The layouts a print offers (the goods print leaves the cost layouts out for a user who may not see costs).
QList<ListLayout> listLayouts(MasterList list, bool withCosts);

struct ListSelection
{
    QString from, to;
    QString filter; // address text (customers, suppliers) or goods kind
};

// Selects the rows into a new cursor of `session` and returns its alias ("" with `error`). Codes are cut (and
// for goods padded) to the key's width; the address filter is a case-sensitive "contains" on addressc; a goods
// kind, when not blank, must equal kindno. Cost fields of the goods are left blank when costs are hidden.
QString selectListRows(engine::DataSession &session, MasterList list, const ListSelection &selection, bool withCosts,
                       QString *error = nullptr);

// The eight-column description of the customer list for the spreadsheet writer.
QVariantMap customerSheetDescription(const QString &from, const QString &to);

class pctm : public framework::stdforms
{
    Q_OBJECT
public:
    explicit pctm(MasterList list = MasterList::Customers, QWidget *parent = nullptr);

    framework::pchoice_w *range() const { return m_range; }
    framework::stextbox *addressBox() const { return m_address; } // customers, suppliers
    QComboBox *kindBox() const { return m_kind; }                 // goods
    framework::opkey *layoutGroup() const { return m_layouts; }
    framework::prtseter *printBar() const { return m_bar; }
    framework::pchoice_p *outputPanel() const { return m_output; } // customers only
    // The layouts offered, in option order.
    QList<ListLayout> offered() const { return m_offered; }
    // The run hook of the print bar, and "確 定" of the output panel.
    void run(int mode, int first, int last, const QString &exportProgram);
    void runOutputPanel();
    // What the last run handed to the output (its values), for the window's own site programs and the tests.
    QVariantMap lastValues() const { return m_lastValues; }
    QString lastLayout() const { return m_lastLayout; }

protected:
    bool Init(const QVariantList &args) override;

private:
    // Selects the rows and fills the call; false when nothing is to be output.
    bool prepare(framework::ReportCall &call, QString *layout);

    MasterList m_list;
    framework::pchoice_w *m_range;
    framework::stextbox *m_address = nullptr;
    QComboBox *m_kind = nullptr;
    framework::opkey *m_layouts;
    framework::prtseter *m_bar;
    framework::pchoice_p *m_output = nullptr;
    QList<ListLayout> m_offered;
    QVariantMap m_lastValues;
    QString m_lastLayout;
};

// The adjustment window of a list print ("調整處理視窗"): the chosen layout opened in the layout editor and
// checked, or the print's opening program or export program edited and compiled.
class scr_pctm : public framework::stdforms
{
    Q_OBJECT
public:
    explicit scr_pctm(MasterList list = MasterList::Customers, QWidget *parent = nullptr);
    framework::opkey *itemGroup() const { return m_items; }
    framework::opkey *layoutGroup() const { return m_layouts; }
    void confirm();
    QPushButton *okButton() const { return m_ok; }
    QPushButton *quitButton() const { return m_quit; }

protected:
    bool Init(const QVariantList &args) override;

private:
    MasterList m_list;
    QString m_printName;
    framework::opkey *m_items;
    framework::opkey *m_layouts;
    QPushButton *m_ok;
    QPushButton *m_quit;
};

} // namespace masters
